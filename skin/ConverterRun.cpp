#include "ConverterRun.h"

#include "FileError.h"
#include "Processes.h"
#include "ProgramPlaces.h"
#include "System.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw ConverterError(text);
}

// "bmconv.exe" also stands for our own "bmconv", which has no extension outside Windows.
QStringList programNames(const QString& name)
{
    QStringList names{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names << name.chopped(4);
    return names;
}

// The folder of the run first (beside the executable in a portable copy), as the
// system would search beside the running executable, then the install's own folder
// for helper programs, then the search path.
QString findConverter(const QString& programFolder, const QString& name, const QString& output)
{
    const QStringList names = programNames(name);
    QStringList folders{programFolder};
    for (const QString& f : converterFolders())
        if (!folders.contains(f)) folders << f;
    for (const QString& folder : folders) {
        for (const QString& n : names) {
            const QFileInfo beside(joinPath(folder, n));
            if (beside.isFile()) return beside.filePath();
        }
    }
    for (const QString& n : names) {
        const QString found = QStandardPaths::findExecutable(n);
        if (!found.isEmpty()) return found;
    }
    // The names go into a translated sentence too, so they are joined without words.
    const QString folderList = folders.join(QLatin1String(", "));
    throw FileError(FileFailure::ConverterMissing, output,
                    {names.join(QLatin1String(" / ")), folderList},
                    QStringLiteral("The converter %1, needed to write %2, was found neither in "
                                   "%3 nor on the search path")
                        .arg(names.join(QLatin1String(" or ")), output, folderList));
}

// The file the converter writes: after /u the picture (last name), otherwise
// the MBM file (first name).
QString outputName(const QStringList& args)
{
    if (args.isEmpty()) return {};
    if (args.first().compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0)
        return args.size() > 1 ? args.last() : QString();
    return args.first();
}

} // namespace

QString buildCommandLine(const QString& depthOption)
{
    return QStringLiteral("bmconv.exe temp.mbm ") + depthOption + QStringLiteral("temp.bmp");
}

void ConverterRun(const QString& programFolder, const QString& workFolder,
                  const QString& commandLine)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty()) fail(QStringLiteral("Empty converter command line"));
    const QString name = args.takeFirst();
    const QString output = outputName(args);
    const QString outputPath = output.isEmpty() ? QString() : joinPath(workFolder, output);
    const QString program = findConverter(programFolder, name, outputPath);
    if (!outputPath.isEmpty() && QFileInfo::exists(outputPath) && !QFile::remove(outputPath))
        fail(QStringLiteral("%1: an earlier converter file cannot be removed").arg(outputPath));
    QString complaint;
    // The program as it really ran: the command line's own name may be "bmconv.exe".
    const QString run = QStringList(QStringList{program} + args).join(QLatin1Char(' '));
    if (!runAndWait(program, args, workFolder, &complaint))
        fail(QStringLiteral("%1\nin %2: could not be started").arg(run, workFolder));
    if (!outputPath.isEmpty() && !QFileInfo::exists(outputPath)) {
        QString text =
            QStringLiteral("%1\nin %2: ended without writing %3").arg(run, workFolder, output);
        if (!complaint.isEmpty()) text += QStringLiteral("\n") + complaint;
        fail(text);
    }
}
