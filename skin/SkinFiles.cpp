#include "SkinFiles.h"

#include "ConverterRun.h"
#include "StripLayout.h"
#include "System.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace {

const QString TempMbm = QStringLiteral("temp.mbm");
const QString TempBmp = QStringLiteral("temp.bmp");
const QString SavePrefix = QStringLiteral("lumplat_");

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

// Copies through QSaveFile, so a failure leaves an earlier target whole; unbuffered,
// because QSaveFile commits a buffered write that fails only at the final flush.
void copyFileOver(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        fail(from, QStringLiteral("cannot open the file (%1)").arg(in.errorString()));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        fail(from, QStringLiteral("cannot read the file (%1)").arg(in.errorString()));
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(bytes) != bytes.size() || !out.commit())
        fail(to, QStringLiteral("cannot write the file (%1)").arg(out.errorString()));
}

bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a) == QFileInfo(b);
}

} // namespace

bool hasStripSize(const QImage& picture)
{
    return picture.width() == StripWidth && picture.height() == StripHeight;
}

QImage unpackMbmSkin(const QString& mbmPath, const QString& programFolder)
{
    const QString tempMbm = joinPath(programFolder, TempMbm);
    const QString tempBmp = joinPath(programFolder, TempBmp);
    // Choosing temp.mbm itself must neither copy it onto itself nor delete it afterwards.
    const bool chosenIsTemp = sameFile(mbmPath, tempMbm);
    if (!chosenIsTemp)
        copyFileOver(mbmPath, tempMbm);
    try {
        ConverterRun(programFolder, QString::fromLatin1(UnpackCommandLine));
    } catch (const std::exception& e) {
        // Name the user's file first: the converter only ever sees temp.mbm.
        throw std::runtime_error(QStringLiteral("%1: cannot be read as an MBM skin. %2")
                                     .arg(mbmPath, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    const QImage strip = readPicture(tempBmp, PictureKind::Bmp);
    if (!chosenIsTemp)
        QFile::remove(tempMbm);
    QFile::remove(tempBmp);
    return strip;
}

void buildMbmSkin(const QImage& strip, const QString& path, const QString& programFolder,
                  const QString& depthOption)
{
    const QString tempMbm = joinPath(programFolder, TempMbm);
    const QString tempBmp = joinPath(programFolder, TempBmp);
    writePicture(strip, tempBmp, PictureKind::Bmp);
    try {
        ConverterRun(programFolder, buildCommandLine(depthOption));
    } catch (...) {
        QFile::remove(tempBmp);
        throw;
    }
    QFile::remove(tempBmp);
    if (sameFile(path, tempMbm))
        return;
    try {
        copyFileOver(tempMbm, path);
    } catch (...) {
        QFile::remove(tempMbm);
        throw;
    }
    QFile::remove(tempMbm);
}

SkinFileKind skinFileKindOf(const QString& path)
{
    if (upperExtension(path) == QLatin1String(".MBM"))
        return SkinFileKind::Mbm;
    return pictureKindOf(path) == PictureKind::Png ? SkinFileKind::Png : SkinFileKind::Bmp;
}

QImage readSkinStripFile(const QString& path, const QString& programFolder)
{
    switch (skinFileKindOf(path)) {
    case SkinFileKind::Mbm:
        return unpackMbmSkin(path, programFolder);
    case SkinFileKind::Png:
        return readPicture(path, PictureKind::Png);
    case SkinFileKind::Bmp:
        break;
    }
    return readPicture(path, PictureKind::Bmp);
}

void writeSkinStripFile(const QImage& strip, const QString& path, const QString& programFolder,
                        const QString& depthOption)
{
    switch (skinFileKindOf(path)) {
    case SkinFileKind::Mbm:
        buildMbmSkin(strip, path, programFolder, depthOption);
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
    if (!name.startsWith(SavePrefix))
        name.prepend(SavePrefix);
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
        if (a.isEmpty() || (!optionsEnded && a.startsWith(QLatin1Char('-'))))
            continue;
        return a;
    }
    return {};
}
