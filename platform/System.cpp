#include "System.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMimeData>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + QDir::separator() + name;
}

QString defaultEditorPath(const QStringList& searchPaths)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(searchPaths);
    QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    return windows + QStringLiteral("\\system32\\mspaint.exe");
#else
    for (const char* name : {"kolourpaint", "pinta", "mtpaint", "gimp", "krita", "xdg-open"}) {
        const QString found =
            QStandardPaths::findExecutable(QString::fromLatin1(name), searchPaths);
        if (!found.isEmpty())
            return found;
    }
    // Nothing found: the opener's usual place, which a failed start then names.
    return QStringLiteral("/usr/bin/xdg-open");
#endif
}

QString programFileFilter(const QString& windowsFilter, const QString& name)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(name);
    return windowsFilter;
#else
    Q_UNUSED(windowsFilter);
    return name + QStringLiteral("|*");
#endif
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

void openWebAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

void startWindowMove(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->startSystemMove();
}

void setWindowShape(QWidget* window, const QRegion& region)
{
    window->setMask(region);
    window->update();
}

QString droppedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return {};
    return QDir::toNativeSeparators(url.toLocalFile());
}

bool useQtTranslations(const QString& localeName)
{
    static QTranslator* current = nullptr;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    if (localeName.isEmpty() || localeName == QLatin1String("en"))
        return false;
    auto* translator = new QTranslator;
    if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

#if defined(Q_OS_UNIX)
namespace {
int terminationPipe[2] = {-1, -1};
}
#endif

void closeOnTermination(QWidget* window)
{
#if defined(Q_OS_UNIX)
    // A signal handler may only write to a file; the event loop reads it and closes.
    if (terminationPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(terminationPipe[0], &byte, 1);
    };
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        [[maybe_unused]] const auto n = ::read(terminationPipe[1], &byte, 1);
        window->close();
    });
#else
    Q_UNUSED(window);
#endif
}

QByteArray chooseQtPlatform(const QByteArray& chosenPlatform, const QByteArray& sessionType,
                            const QByteArray& waylandDisplay, const QByteArray& x11Display,
                            bool xcbPluginPresent)
{
    if (!chosenPlatform.isEmpty())
        return {};
    const bool wayland = sessionType == "wayland" || !waylandDisplay.isEmpty();
    if (wayland && !x11Display.isEmpty() && xcbPluginPresent)
        return QByteArrayLiteral("xcb");
    return {};
}

QByteArray chooseQtPlatform()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    const bool xcb = !platforms.entryList({QStringLiteral("*qxcb*")}, QDir::Files).isEmpty();
    return chooseQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                            qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), xcb);
}
