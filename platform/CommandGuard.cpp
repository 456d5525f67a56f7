/*
 * Turns exceptions that escape a command or an event handler into error boxes, so the program goes
 * on. runCommand() and notify() share the same reporting, and a file failure is first offered to
 * the installed text function.
 */
#include "CommandGuard.h"

#include "FileError.h"
#include "Prompts.h"

#include <QWidget>
#include <exception>

namespace {

FileFailureText& fileFailureText()
{
    static FileFailureText text;
    return text;
}

void report(QWidget* owner, const QString& text, const QString& details = {})
{
    prompts().message(owner, QString::fromLatin1(ApplicationTitle), text, MessageIcon::Error,
                      details);
}

QString textOf(const FileError& e)
{
    // Calling an empty function object would throw from inside the error handling, so it is tested
    // first.
    const QString said = fileFailureText() ? fileFailureText()(e) : QString();
    return said.isEmpty() ? QString::fromUtf8(e.what()) : said;
}

} // namespace

void setFileFailureText(FileFailureText text)
{
    fileFailureText() = std::move(text);
}

void runCommand(QWidget* owner, const std::function<void()>& command)
{
    try {
        command();
    } catch (const FileError& e) {
        // FileError is caught ahead of std::exception, which keeps its details for the box.
        report(owner, textOf(e), e.details());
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
    } catch (const FileError& e) {
        report(activeWindow(), textOf(e), e.details());
    } catch (const std::exception& e) {
        report(activeWindow(), QString::fromUtf8(e.what()));
    } catch (...) {
        report(activeWindow(), QString());
    }
    // The event counts as not handled.
    return false;
}
