#include "System.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + QDir::separator() + name;
}

QString defaultEditorPath()
{
#if defined(Q_OS_WIN)
    QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    return windows + QStringLiteral("\\system32\\mspaint.exe");
#else
    for (const char* name : {"kolourpaint", "pinta", "mtpaint", "gimp", "krita"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QStringLiteral("/usr/bin/kolourpaint");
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
