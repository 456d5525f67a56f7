/*
 * Picks the program that a BMP picture is opened with by default. Off Windows, defaultEditorPath
 * leads through findDefaultEditor to chooseDefaultEditor, which tries the known paint programs
 * first and turns to the desktop's default only if none is found. That default is a desktop file
 * name, which is looked up in the application folders and reduced to the program on its Exec line.
 * An empty string means "no editor" at each step, and nothing is cached between calls.
 */
#include "DefaultEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Well-known bitmap editors, most fitting first: small paint programs before the
// large image suites.
constexpr const char* KnownPaintPrograms[] = {"kolourpaint", "pinta",  "mtpaint", "drawing",
                                              "gnome-paint", "grafx2", "gimp",    "krita"};

QString findProgram(const QString& name, const QStringList& searchPaths)
{
    // An absolute name is tested as it stands and searchPaths plays no part; isFile keeps out
    // folders, which may carry the execute bit too.
    if (QDir::isAbsolutePath(name)) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name, searchPaths);
}

// The Exec value of the [Desktop Entry] group.
QString execLine(const QByteArray& desktopFile)
{
    bool inEntry = false;
    for (const QByteArray& raw : desktopFile.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Each header resets the flag, so an Exec line in a later group, such as a desktop
            // action, is not taken for the main one.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (inEntry && line.startsWith("Exec=")) return QString::fromUtf8(line.mid(5)).trimmed();
    }
    return {};
}

} // namespace

QString desktopFileProgram(const QByteArray& desktopFile, const QStringList& searchPaths)
{
    const QStringList words = QProcess::splitCommand(execLine(desktopFile));
    if (words.isEmpty()) return {};
    static const QStringList fileCodes = {QStringLiteral("%f"), QStringLiteral("%F"),
                                          QStringLiteral("%u"), QStringLiteral("%U")};
    // Starts at 1 to skip the program itself. "gimp %U" gives gimp, while "flatpak run some.app
    // %f" gives nothing, because "run" is no field code.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!fileCodes.contains(words[i])) return {};
    return findProgram(words.first(), searchPaths);
}

QString chooseDefaultEditor(const QStringList& searchPaths, const QString& desktopDefault,
                            const QStringList& applicationFolders)
{
    // The lambda selects the std::function overload; passing the string on would call this
    // function again.
    return chooseDefaultEditor(
        searchPaths, [&] { return desktopDefault; }, applicationFolders);
}

QString chooseDefaultEditor(const QStringList& searchPaths,
                            const std::function<QString()>& askDesktop,
                            const QStringList& applicationFolders)
{
    for (const char* name : KnownPaintPrograms) {
        const QString found = findProgram(QString::fromLatin1(name), searchPaths);
        if (!found.isEmpty()) return found;
    }
    const QString desktopDefault = askDesktop();
    // The answer must be a bare file name: with a slash in it, filePath could lead outside the
    // application folder.
    if (desktopDefault.isEmpty() || desktopDefault == QLatin1String(OwnDesktopFile) ||
        desktopDefault.contains(QLatin1Char('/')))
        return {};
    // The first folder whose file opens decides, even when its Exec line yields no program; later
    // folders serve only where the file cannot be opened.
    for (const QString& folder : applicationFolders) {
        QFile file(QDir(folder).filePath(desktopDefault));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString program = desktopFileProgram(file.readAll(), searchPaths);
        // Under another desktop file name this editor is still no paint program.
        if (QFileInfo(program).fileName() == QLatin1String("lumaplate-editor")) return {};
        return program;
    }
    return {};
}

QString desktopDefaultForBmp(const QStringList& searchPaths)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(searchPaths);
    return {};
#else
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"), searchPaths);
    if (query.isEmpty()) return {};
    QProcess process;
    // With the null device as input, a child that reads gets end of file at once instead of
    // waiting on an open pipe.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(
        query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("image/bmp")});
    // Also false when the program failed to start. After a timeout, the second wait lets the
    // killed child end before the QProcess is destroyed.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // The line break after the name must go, or the name would match neither OwnDesktopFile nor a
    // file on disk.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
#endif
}

QString findDefaultEditor(const QStringList& searchPaths, const QStringList& applicationFolders)
{
    return chooseDefaultEditor(
        searchPaths, [&] { return desktopDefaultForBmp(searchPaths); }, applicationFolders);
}

QString defaultEditorPath()
{
#if defined(Q_OS_WIN)
    const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    return windows + QStringLiteral("\\system32\\mspaint.exe");
#else
    return findDefaultEditor(
        {}, QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
#endif
}

bool isDesktopOpener(const QString& path)
{
    // Only the last part of the path counts, so "/usr/bin/xdg-open" and a plain "xdg-open" both
    // match, whether or not the file exists.
    return QFileInfo(path).fileName() == QLatin1String("xdg-open");
}
