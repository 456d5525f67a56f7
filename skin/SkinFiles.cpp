#include "SkinFiles.h"

#include "ConverterRun.h"
#include "FileError.h"
#include "StripLayout.h"
#include "System.h"
#include "WorkFolder.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

const QString TempMbm = QStringLiteral("temp.mbm");
const QString TempBmp = QStringLiteral("temp.bmp");
const QString SavePrefix = QStringLiteral("lumplat_");

// Copies without destroying an earlier target on failure.
void copyFileOver(const QString& from, const QString& to)
{
    writeFileWhole(to, readFileWhole(from));
}

// The same file on disk, whatever the names: both must exist, and a link or a
// second name of one file counts as that file.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(QFileInfo(a).filesystemFilePath(),
                                                  QFileInfo(b).filesystemFilePath(), error);
    return !error && same;
}

// Deletes the converter's files when a road ends, by success or by failure.
class WorkFiles
{
public:
    explicit WorkFiles(QStringList paths) : m_paths(std::move(paths)) {}
    ~WorkFiles()
    {
        for (const QString& path : std::as_const(m_paths))
            QFile::remove(path);
    }
    void keep(const QString& path) { m_paths.removeAll(path); }

private:
    QStringList m_paths;
};

// Names the user's file first: the converter only ever sees temp.mbm and temp.bmp.
// The window says the failure again in the user's language from its kind.
[[noreturn]] void failFor(const QString& userPath, FileFailure failure, const QString& what,
                          const std::exception& e)
{
    const QString reason = QString::fromUtf8(e.what());
    const QString english = QStringLiteral("%1: %2. %3").arg(userPath, what, reason);
    if (const auto* inner = dynamic_cast<const FileError*>(&e);
        inner && inner->failure() == FileFailure::ConverterMissing)
        throw FileError(FileFailure::ConverterMissing, userPath, inner->arguments(), english);
    throw FileError(failure, userPath, {reason}, english);
}

} // namespace

bool hasStripSize(const QImage& picture)
{
    return picture.width() == StripWidth && picture.height() == StripHeight;
}

QImage unpackMbmSkin(const QString& mbmPath, const QString& programFolder, WorkFolder& work)
{
    const QString folder = work.path();
    const QString tempMbm = joinPath(folder, TempMbm);
    const QString tempBmp = joinPath(folder, TempBmp);
    WorkFiles files({tempMbm, tempBmp});
    // Choosing temp.mbm itself must neither copy it onto itself nor delete it afterwards.
    if (sameFile(mbmPath, tempMbm))
        files.keep(tempMbm);
    else
        copyFileOver(mbmPath, tempMbm);
    try {
        ConverterRun(programFolder, folder, QString::fromLatin1(UnpackCommandLine));
        return readPicture(tempBmp, PictureKind::Bmp);
    } catch (const std::exception& e) {
        failFor(mbmPath, FileFailure::SkinUnreadable,
                QStringLiteral("cannot be read as an MBM skin"), e);
    }
}

void buildMbmSkin(const QImage& strip, const QString& path, const QString& programFolder,
                  WorkFolder& work, const QString& depthOption)
{
    const QString folder = work.path();
    const QString tempMbm = joinPath(folder, TempMbm);
    const QString tempBmp = joinPath(folder, TempBmp);
    WorkFiles files({tempMbm, tempBmp});
    try {
        writePicture(strip, tempBmp, PictureKind::Bmp);
        ConverterRun(programFolder, folder, buildCommandLine(depthOption));
        if (QFileInfo(tempMbm).size() == 0)
            throw std::runtime_error(
                QStringLiteral("%1: the converter left it empty").arg(tempMbm).toStdString());
    } catch (const std::exception& e) {
        failFor(path, FileFailure::SkinUnsaved, QStringLiteral("cannot be saved as an MBM skin"),
                e);
    }
    if (sameFile(path, tempMbm)) {
        files.keep(tempMbm);
        return;
    }
    copyFileOver(tempMbm, path);
}

SkinFileKind skinFileKindOf(const QString& path)
{
    if (upperExtension(path) == QLatin1String(".MBM")) return SkinFileKind::Mbm;
    return pictureKindOf(path) == PictureKind::Png ? SkinFileKind::Png : SkinFileKind::Bmp;
}

QImage readSkinStripFile(const QString& path, const QString& programFolder, WorkFolder& work)
{
    switch (skinFileKindOf(path)) {
    case SkinFileKind::Mbm:
        return unpackMbmSkin(path, programFolder, work);
    case SkinFileKind::Png:
        return readPicture(path, PictureKind::Png);
    case SkinFileKind::Bmp:
        break;
    }
    return readPicture(path, PictureKind::Bmp);
}

void writeSkinStripFile(const QImage& strip, const QString& path, const QString& programFolder,
                        WorkFolder& work, const QString& depthOption)
{
    switch (skinFileKindOf(path)) {
    case SkinFileKind::Mbm:
        buildMbmSkin(strip, path, programFolder, work, depthOption);
        return;
    case SkinFileKind::Png:
        writePicture(strip, path, PictureKind::Png);
        return;
    case SkinFileKind::Bmp:
        writePicture(strip, path, PictureKind::Bmp);
        return;
    }
}

QString suggestedSaveName(const QString& title)
{
    // "[name.ext*]" loses six characters at its end, "[name.ext]" five; a title
    // too short for that gives an empty name rather than a wrapped one.
    const qsizetype length = title.size();
    const qsizetype cut = (length >= 2 && title.indexOf(QLatin1Char('*')) == length - 2) ? 6 : 5;
    QString name = title.mid(1, qMax<qsizetype>(0, length - 1 - cut));
    if (!name.startsWith(SavePrefix)) name.prepend(SavePrefix);
    return name;
}

QString skinSaveExtension(int filterIndex)
{
    switch (filterIndex) {
    case 2:
        return QStringLiteral("bmp");
    case 3:
        return QStringLiteral("png");
    default:
        return QStringLiteral("mbm");
    }
}

QString skinFileArgument(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (const QString& a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (a.isEmpty() || (!optionsEnded && a.startsWith(QLatin1Char('-')))) continue;
        return a;
    }
    return {};
}
