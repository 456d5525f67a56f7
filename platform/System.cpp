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
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <QWindow>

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
