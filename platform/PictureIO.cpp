#include "PictureIO.h"

#include "FileError.h"
#include "System.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <stdexcept>

namespace {

const char* formatName(PictureKind kind)
{
    return kind == PictureKind::Png ? "png" : "bmp";
}

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

[[noreturn]] void fail(FileFailure failure, const QString& path, const QStringList& arguments,
                       const QString& what)
{
    throw FileError(failure, path, arguments, QStringLiteral("%1: %2").arg(path, what));
}

quint32 le(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | quint8(bytes[at + i]);
    return v;
}

// What the first bytes say the file is, for a message; empty when unknown.
QString contentKind(const QByteArray& bytes)
{
    if (bytes.startsWith("BM")) return QStringLiteral("BMP");
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("PNG");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("GIF");
    if (bytes.startsWith("\xff\xd8\xff")) return QStringLiteral("JPEG");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("WebP");
    return {};
}

// Where an RLE run list ends, or -1 when the file stops before its end mark.
qint64 rleEnd(const QByteArray& bytes, qint64 at, bool fourBit)
{
    const qint64 size = bytes.size();
    while (at + 2 <= size) {
        const int count = quint8(bytes[at]);
        const int code = quint8(bytes[at + 1]);
        at += 2;
        if (count > 0 || code == 0) continue; // a run, or the end of a row
        if (code == 1) return at;             // the end of the picture
        if (code == 2) {
            at += 2; // a jump right and down
            continue;
        }
        const qint64 stored = fourBit ? (code + 1) / 2 : code;
        at += stored + (stored & 1);
    }
    return -1;
}

// Why a BMP file cannot hold the picture its header describes; empty when it can.
// The system's reader fills a picture cut short with black without a word.
QString bmpShortfall(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    if (size < 18)
        return QStringLiteral("the file is cut short in its header (%1 bytes)").arg(size);
    const qint64 pixelsAt = le(bytes, 10, 4);
    const qint64 headerSize = le(bytes, 14, 4);
    if (14 + headerSize > size)
        return QStringLiteral("the file is cut short in its header (%1 bytes of %2)")
            .arg(size)
            .arg(14 + headerSize);
    qint64 width, height, bits, compression = 0;
    if (headerSize == 12) {
        width = le(bytes, 18, 2);
        height = qint16(le(bytes, 20, 2));
        bits = le(bytes, 24, 2);
    } else if (headerSize >= 40) {
        width = qint32(le(bytes, 18, 4));
        height = qint32(le(bytes, 22, 4));
        bits = le(bytes, 28, 2);
        compression = le(bytes, 30, 4);
    } else {
        return {}; // an unknown header: the reader below decides
    }
    if (pixelsAt > size)
        return QStringLiteral("the file is cut short: its pixels should start at byte %1, "
                              "but it has %2 bytes")
            .arg(pixelsAt)
            .arg(size);
    if (compression == 1 || compression == 2) {
        if (rleEnd(bytes, pixelsAt, compression == 2) < 0)
            return QStringLiteral("the file is cut short: its packed pixels stop before their "
                                  "end mark (%1 bytes)")
                .arg(size);
        return {};
    }
    if (compression != 0 && compression != 3 && compression != 6) return {};
    // Compared by division: a header may claim rows whose total overflows 64 bits.
    const qint64 rowBytes = (qAbs(width) * bits + 31) / 32 * 4;
    const qint64 rows = qAbs(height);
    if (rowBytes > 0 && rows > (size - pixelsAt) / rowBytes)
        return QStringLiteral("the file is cut short: %1x%2 pixels at %3 bits need more than "
                              "the %4 bytes it has")
            .arg(width)
            .arg(rows)
            .arg(bits)
            .arg(size);
    return {};
}

// Why a PNG file is not whole; empty when it is. Every chunk must fit and the last
// one must be IEND. A chunk running past the end is refused before the system's
// reader sees it: that reader reserves what a chunk claims before reading it, so a
// few bytes claiming a gigabyte made it allocate and clear that much.
QString pngShortfall(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    qint64 at = 8; // the signature; the reader checks it
    while (at + 8 <= size) {
        const quint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const qint64 left = size - at - 12; // after this chunk's length, type and check sum
        if (left < 0) break;
        if (length > quint64(left))
            return QStringLiteral("the file is cut short (the chunk at offset %1 claims %2 bytes, "
                                  "%3 remain)")
                .arg(at)
                .arg(length)
                .arg(left);
        if (bytes.mid(at + 4, 4) == "IEND") return {};
        at += 12 + qint64(length);
    }
    return QStringLiteral("the file is cut short before its end chunk (%1 bytes)").arg(size);
}

} // namespace

QString pictureShortfall(const QByteArray& bytes)
{
    const QString kind = contentKind(bytes);
    if (kind == QLatin1String("BMP")) return bmpShortfall(bytes);
    if (kind == QLatin1String("PNG")) return pngShortfall(bytes);
    return {};
}

QString upperExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot).toUpper() : QString();
}

PictureKind pictureKindOf(const QString& path)
{
    return upperExtension(path) == QLatin1String(".PNG") ? PictureKind::Png : PictureKind::Bmp;
}

QImage toRgb888(const QImage& image)
{
    if (image.format() == QImage::Format_RGB888) return image;
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    QImage out(image.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

namespace {

QtMessageHandler previousHandler = nullptr;

bool isImageMessage(const QMessageLogContext& context, const QString& text)
{
    const char* category = context.category ? context.category : "";
    return qstrncmp(category, "qt.gui.imageio", 14) == 0 ||
           text.startsWith(QLatin1String("QIODevice::")) ||
           text.startsWith(QLatin1String("libpng")) || text.startsWith(QLatin1String("QImage"));
}

void imageMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg && isImageMessage(context, text) &&
        qEnvironmentVariableIsEmpty("LUMAPLATE_QT_MESSAGES"))
        return;
    if (previousHandler) previousHandler(type, context, text);
}

} // namespace

void routeImageMessagesAway()
{
    QtMessageHandler was = qInstallMessageHandler(imageMessageHandler);
    if (was != imageMessageHandler) previousHandler = was;
}

QImage readPicture(const QString& path, PictureKind kind, QSize needed)
{
    // The file is measured before it is read: a picture of a known size never
    // needs more than four bytes a pixel and room for its headers, whatever it
    // claims; a pipe or a device is refused unread.
    const qint64 limit =
        needed.isValid()
            ? qMin(ReadLimitAny, 2 * qint64(needed.width()) * needed.height() * 4 + (1 << 20))
            : ReadLimitAny;
    return decodePicture(readFileWhole(path, limit), kind, path, needed);
}

QImage decodePicture(const QByteArray& bytes, PictureKind kind, const QString& name, QSize needed)
{
    // The name alone gives the kind: a picture of another kind is refused, not guessed.
    const QString wanted = QString::fromLatin1(formatName(kind)).toUpper();
    const QString found = contentKind(bytes);
    if (found != wanted) {
        if (found.isEmpty())
            fail(FileFailure::PictureNotOfKind, name, {wanted},
                 QStringLiteral("not a %1 picture").arg(wanted));
        fail(FileFailure::PictureOtherKind, name, {wanted, found},
             QStringLiteral("not a %1 picture: it holds a %2 picture").arg(wanted, found));
    }
    const QString shortfall = kind == PictureKind::Bmp ? bmpShortfall(bytes) : pngShortfall(bytes);
    if (!shortfall.isEmpty())
        fail(FileFailure::PictureCutShort, name, {wanted},
             QStringLiteral("damaged %1 picture: %2").arg(wanted, shortfall));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(kind));
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // The header alone gives the size: a few bytes may claim gigapixels.
    const QSize size = reader.size();
    if (needed.isValid() && size.isValid() && size != needed)
        throw PictureSizeError(name, size, needed);
    QImage image = reader.read();
    if (image.isNull())
        fail(FileFailure::PictureInvalid, name, {wanted},
             QStringLiteral("not a valid %1 picture (%2)").arg(wanted, reader.errorString()));
    // Pixels are taken as stored, never colour-managed; a colour space left on the
    // picture would make a skin read from a file unequal to the same skin composed.
    if (needed.isValid() && image.size() != needed)
        throw PictureSizeError(name, image.size(), needed);
    image.setColorSpace(QColorSpace());
    if (kind == PictureKind::Bmp && image.hasAlphaChannel()) {
        // A BMP pixel is the colour it stores: many programs leave the fourth
        // byte at zero, and laying that over white would whiten the picture.
        QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
        opaque.reinterpretAsFormat(QImage::Format_RGB32);
        return opaque.convertToFormat(QImage::Format_RGB888);
    }
    return toRgb888(image);
}

QByteArray encodePicture(const QImage& image, const QString& path, PictureKind kind)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, formatName(kind));
    // New pictures take their resolution from the screen, which a program
    // without windows lacks: one fixed value keeps the editor's files and the
    // command line's the same, byte for byte.
    QImage rgb = toRgb888(image);
    rgb.setDotsPerMeterX(3780);
    rgb.setDotsPerMeterY(3780);
    if (!writer.write(rgb))
        fail(path, QStringLiteral("cannot encode the picture (%1)").arg(writer.errorString()));
    return bytes;
}

void writePicture(const QImage& image, const QString& path, PictureKind kind)
{
    writeFileWhole(path, encodePicture(image, path, kind));
}
