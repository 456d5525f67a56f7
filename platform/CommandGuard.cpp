#include "CommandGuard.h"

#include "Prompts.h"

#include <QWidget>
#include <exception>

namespace {

void report(QWidget* owner, const QString& text)
{
    prompts().message(owner, QString::fromLatin1(ApplicationTitle), text, MessageIcon::Error);
}

} // namespace

void runCommand(QWidget* owner, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        report(owner, QString::fromUtf8(e.what()));
    } catch (...) {
        report(owner, QString());
    }
}

bool LumaplateApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(activeWindow(), QString::fromUtf8(e.what()));
    } catch (...) {
        report(activeWindow(), QString());
    }
    return false;
}
