#include "SkinFiles.h"

#include "ConverterRun.h"
#include "FileError.h"
#include "FileNames.h"
#include "StripLayout.h"
#include "System.h"
#include "WorkFolder.h"

#include <BmpReader.h>
#include <MbmError.h>
#include <MbmReader.h>
#include <MbmWriter.h>
#include <PixelPacker.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>
#include <array>
#include <stdexcept>

namespace {

const QString TempMbm = QStringLiteral("temp.mbm");
const QString TempBmp = QStringLiteral("temp.bmp");

// Copies without destroying an earlier target on failure.
void copyFileOver(const QString& from, const QString& to)
{
    writeFileWhole(to, readFileWhole(from, qint64(lumaplate::mbm::kMaxFileBytes)));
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

// The converter's largest file, a 32-bit skin, is about 352 KB: a folder with
// less room than this after a failed run is why it failed.
constexpr qint64 ConverterRoom = 512 * 1024;

bool workFolderIsFull(const QString& folder)
{
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() < ConverterRoom;
}

// A temporary file that could not be written is said as the temporary folder's
// trouble with the user's file, never by the temporary file's name.
[[noreturn]] void failInWorkFolder(const QString& userPath, const QString& folder,
                                   const std::exception& e)
{
    const auto* known = dynamic_cast<const FileError*>(&e);
    const bool full = (known && (known->failure() == FileFailure::DiskFull ||
                                 known->failure() == FileFailure::QuotaUsed)) ||
                      workFolderIsFull(folder);
    const QString why = full ? QStringLiteral("no space is left in the temporary folder %1")
                             : QStringLiteral("the temporary folder %1 cannot be written");
    throw FileError(full ? FileFailure::WorkFolderFull : FileFailure::WorkFolderLocked, userPath,
                    {folder}, QStringLiteral("%1: %2").arg(userPath, why.arg(folder)),
                    QString::fromUtf8(e.what()));
}

// The work folder for a road on the user's file: one that cannot be made is said
// as the temporary folder's trouble with that file too.
QString workFolderFor(WorkFolder& work, const QString& userPath)
{
    try {
        return work.path();
    } catch (const std::exception& e) {
        failInWorkFolder(userPath, QDir::toNativeSeparators(QDir::tempPath()), e);
    }
}

// A converter run that failed: a full folder is said as such; otherwise the
// converter's refusal, with how it ran and what it said as details.
[[noreturn]] void failConverter(const QString& userPath, const QString& folder, bool unpack,
                                const QString& details)
{
    if (workFolderIsFull(folder))
        throw FileError(
            FileFailure::WorkFolderFull, userPath, {folder},
            QStringLiteral("%1: no space is left in the temporary folder %2").arg(userPath, folder),
            details);
    throw FileError(
        unpack ? FileFailure::ConverterRefused : FileFailure::ConverterFailed, userPath, {},
        unpack ? QStringLiteral("%1: the converter could not unpack this MBM file").arg(userPath)
               : QStringLiteral("%1: the converter could not build the MBM file").arg(userPath),
        details);
}

// A converter that could not be run: a missing one is said as such, with the
// user's file; any other failure as above.
[[noreturn]] void failConverter(const QString& userPath, const QString& folder, bool unpack,
                                const FileError& e)
{
    if (e.failure() == FileFailure::ConverterMissing)
        throw FileError(FileFailure::ConverterMissing, userPath, e.arguments(),
                        (unpack ? QStringLiteral("%1: cannot be read as an MBM skin. %2")
                                : QStringLiteral("%1: cannot be saved as an MBM skin. %2"))
                            .arg(userPath, QString::fromUtf8(e.what())));
    failConverter(userPath, folder, unpack, QString::fromUtf8(e.what()));
}

// The user's MBM file whole, refused unread when it is larger than any MBM file may be.
QByteArray readMbmFile(const QString& path)
{
    const QFileInfo info(path);
    const qint64 size = info.isFile() ? info.size() : 0;
    if (size > qint64(lumaplate::mbm::kMaxFileBytes))
        throw FileError(FileFailure::MbmDamaged, path, {},
                        QStringLiteral("%1: damaged MBM file: it is %2 bytes, more than an MBM "
                                       "file may hold")
                            .arg(path)
                            .arg(size));
    return readFileWhole(path, qint64(lumaplate::mbm::kMaxFileBytes));
}

std::span<const std::uint8_t> byteSpan(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

[[noreturn]] void failDamaged(const QString& path, const lumaplate::mbm::MbmError& e)
{
    // The reader names its file first; its name here is empty.
    QString why = QString::fromUtf8(e.what());
    if (why.startsWith(QLatin1String(": "))) why.remove(0, 2);
    throw FileError(FileFailure::MbmDamaged, path, {},
                    QStringLiteral("%1: damaged MBM file: %2").arg(path, why), why);
}

// The size of the skin's bitmap (the first one) from the file's layout and that
// bitmap's header, without decoding any pixels.
QSize mbmSkinSize(const QByteArray& bytes, const QString& path)
{
    using namespace lumaplate::mbm;
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const bool looksMbm =
        bytes.size() >= 8 &&
        (u32(0) == kRomImageUid || (u32(0) == kFileStoreUid && u32(4) == kMultiBitmapUid));
    if (!looksMbm)
        throw FileError(FileFailure::NotMbm, path, {},
                        QStringLiteral("%1: not an MBM file").arg(path));
    try {
        const MbmReader reader(byteSpan(bytes), std::string());
        const BitmapHeader& header = reader.bitmaps().front().header;
        return QSize(header.width, header.height);
    } catch (const MbmError& e) {
        failDamaged(path, e);
    }
}

} // namespace

bool hasStripSize(const QImage& picture)
{
    return picture.width() == StripWidth && picture.height() == StripHeight;
}

void requireStripSize(const QImage& picture, const QString& path)
{
    if (!hasStripSize(picture))
        throw PictureSizeError(path.isEmpty() ? QStringLiteral("New.mbm") : path, picture.size(),
                               QSize(StripWidth, StripHeight));
}

QImage unpackMbmSkin(const QString& mbmPath, const QString& programFolder, WorkFolder& work)
{
    const QSize stripSize(StripWidth, StripHeight);
    const QByteArray bytes = readMbmFile(mbmPath);
    // The header says the size: a small file may claim a huge bitmap, never unpacked here.
    const QSize size = mbmSkinSize(bytes, mbmPath);
    if (size != stripSize) throw PictureSizeError(mbmPath, size, stripSize);

    const QString folder = workFolderFor(work, mbmPath);
    const QString tempMbm = joinPath(folder, TempMbm);
    const QString tempBmp = joinPath(folder, TempBmp);
    WorkFiles files({tempMbm, tempBmp});
    // Choosing temp.mbm itself must neither copy it onto itself nor delete it afterwards.
    if (sameFile(mbmPath, tempMbm)) {
        files.keep(tempMbm);
    } else {
        try {
            writeFileWhole(tempMbm, bytes);
        } catch (const std::exception& e) {
            failInWorkFolder(mbmPath, folder, e);
        }
    }
    try {
        ConverterRun(programFolder, folder, QString::fromLatin1(UnpackCommandLine));
        return readPicture(tempBmp, PictureKind::Bmp, stripSize);
    } catch (const PictureSizeError& e) {
        throw PictureSizeError(mbmPath, e.size(), stripSize);
    } catch (const FileError& e) {
        failConverter(mbmPath, folder, true, e);
    } catch (const ConverterError& e) {
        failConverter(mbmPath, folder, true, e.details());
    }
}

void buildMbmSkin(const QImage& strip, const QString& path, const QString& programFolder,
                  WorkFolder& work, const QString& depthOption)
{
    // Refused before the converter runs: a name the system cannot take is named
    // in the message, not left to fail at the copy.
    requireUsableName(path);
    const QString folder = workFolderFor(work, path);
    const QString tempMbm = joinPath(folder, TempMbm);
    const QString tempBmp = joinPath(folder, TempBmp);
    WorkFiles files({tempMbm, tempBmp});
    try {
        writePicture(strip, tempBmp, PictureKind::Bmp);
    } catch (const std::exception& e) {
        failInWorkFolder(path, folder, e);
    }
    try {
        ConverterRun(programFolder, folder, buildCommandLine(depthOption));
    } catch (const FileError& e) {
        failConverter(path, folder, false, e);
    } catch (const ConverterError& e) {
        failConverter(path, folder, false, e.details());
    }
    if (QFileInfo(tempMbm).size() == 0)
        failConverter(path, folder, false,
                      QStringLiteral("%1: the converter left it empty").arg(tempMbm));
    if (sameFile(path, tempMbm)) {
        files.keep(tempMbm);
        return;
    }
    copyFileOver(tempMbm, path);
}

QImage decodeMbmSkin(const QString& mbmPath)
{
    using namespace lumaplate::mbm;
    const QSize stripSize(StripWidth, StripHeight);
    const QByteArray bytes = readMbmFile(mbmPath);
    const QSize size = mbmSkinSize(bytes, mbmPath);
    if (size != stripSize) throw PictureSizeError(mbmPath, size, stripSize);
    try {
        // The first bitmap, as the converter unpacks it into its picture.
        const MbmReader reader(byteSpan(bytes), std::string());
        const BitmapRecord& r = reader.bitmaps().front();
        const StoredPixels pixels = reader.storedPixels(0);
        const std::size_t stride = scanlineBytes(std::uint64_t(r.header.width), r.mode->bpp);
        QImage strip(stripSize, QImage::Format_RGB888);
        for (int y = 0; y < strip.height(); ++y)
            PixelPacker::unpackRow(pixels.data() + stride * std::size_t(y), strip.width(), *r.mode,
                                   strip.scanLine(y));
        return strip;
    } catch (const MbmError& e) {
        failDamaged(mbmPath, e);
    }
}

QByteArray encodeMbmSkin(const QImage& strip, const QString& path, const QString& depthOption)
{
    using namespace lumaplate::mbm;
    // What the converter is handed on the other road, read as the converter reads it,
    // so the resolution it derives the twips from is the same too.
    const QByteArray bmp = encodePicture(strip, path, PictureKind::Bmp);
    const DepthMode* mode = &kDefaultDepth;
    if (!depthOption.isEmpty()) {
        mode = findDepthOption(depthOption.mid(1).toStdString());
        if (!mode || !depthOption.startsWith(QLatin1Char('/')))
            throw std::invalid_argument(
                QStringLiteral("%1: no depth option").arg(depthOption).toStdString());
    }
    try {
        const BmpPicture picture = BmpReader::read(byteSpan(bmp), path.toStdString());
        const RgbImage& image = picture.image;
        const std::size_t stride = scanlineBytes(std::uint64_t(image.width), mode->bpp);
        std::vector<std::uint8_t> pixels(stride * std::size_t(image.height), 0xFF);
        for (int y = 0; y < image.height; ++y)
            PixelPacker::packRow(image.rgb.data() + std::size_t(y) * std::size_t(image.width) * 3,
                                 image.width, *mode, pixels.data() + stride * std::size_t(y));
        MbmWriter writer;
        writer.addPixels(pixels, image.width, image.height, *mode, picture.twips());
        const std::vector<std::uint8_t> mbm = writer.bytes();
        return QByteArray(reinterpret_cast<const char*>(mbm.data()), qsizetype(mbm.size()));
    } catch (const MbmError& e) {
        throw std::runtime_error(QStringLiteral("%1: cannot be built as an MBM skin: %2")
                                     .arg(path, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

namespace {

const lumaplate::mbm::DepthMode& depthModeOf(const QString& depthOption)
{
    const lumaplate::mbm::DepthMode* mode =
        depthOption.startsWith(QLatin1Char('/'))
            ? lumaplate::mbm::findDepthOption(depthOption.mid(1).toStdString())
            : nullptr;
    if (!mode)
        throw std::invalid_argument(
            QStringLiteral("%1: no depth option").arg(depthOption).toStdString());
    return *mode;
}

} // namespace

QRgb asStoredInMbm(QRgb colour, const QString& depthOption)
{
    using namespace lumaplate::mbm;
    const DepthMode& mode = depthModeOf(depthOption);
    if (mode.bpp > 16) return qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    const Rgb c = PixelPacker::expand(
        PixelPacker::storedValue(
            {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qBlue(colour))},
            mode),
        mode);
    return qRgb(c.r, c.g, c.b);
}

QImage asStoredInMbm(const QImage& picture, const QString& depthOption)
{
    using namespace lumaplate::mbm;
    const DepthMode* mode = &depthModeOf(depthOption);
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (mode->colourFlag != kGrey && (mode->bpp == 12 || mode->bpp == 16)) {
        // Each channel is packed and widened on its own at these depths: one
        // table a channel, worked out from the greys.
        std::array<std::array<std::uint8_t, 256>, 3> table;
        for (int v = 0; v < 256; ++v) {
            const std::uint8_t b = std::uint8_t(v);
            const Rgb c = PixelPacker::expand(PixelPacker::storedValue({b, b, b}, *mode), *mode);
            table[0][v] = c.r;
            table[1][v] = c.g;
            table[2][v] = c.b;
        }
        const int width = rgb.width(), height = rgb.height();
        for (int y = 0; y < height; ++y) {
            std::uint8_t* p = rgb.scanLine(y);
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = table[0][p[0]];
                p[1] = table[1][p[1]];
                p[2] = table[2][p[2]];
            }
        }
        return rgb;
    }
    std::vector<std::uint8_t> stored(scanlineBytes(std::uint64_t(rgb.width()), mode->bpp), 0xFF);
    for (int y = 0; y < rgb.height(); ++y) {
        PixelPacker::packRow(rgb.constScanLine(y), rgb.width(), *mode, stored.data());
        PixelPacker::unpackRow(stored.data(), rgb.width(), *mode, rgb.scanLine(y));
    }
    return rgb;
}

void writeSkinStripFile(const QImage& strip, const QString& path, SkinFileKind kind,
                        const QString& programFolder, WorkFolder& work, const QString& depthOption)
{
    const SkinFileKindRow& row = skinFileKind(kind);
    if (row.throughConverter())
        buildMbmSkin(strip, path, programFolder, work, depthOption);
    else
        writePicture(strip, path, *row.picture);
}
