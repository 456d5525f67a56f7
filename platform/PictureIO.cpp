#include "PictureIO.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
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

// The PNG reader reserves what a chunk claims before it reads it: a few bytes
// claiming a gigabyte made it allocate and clear that much. A chunk that runs
// past the end of the file is refused here, before the reader sees it.
void checkPngChunks(const QByteArray& bytes, const QString& name)
{
    qint64 at = 8; // the signature; the reader checks it
    while (at + 8 <= bytes.size()) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
        const quint64 length = (quint64(p[0]) << 24) | (quint64(p[1]) << 16) | (quint64(p[2]) << 8) | p[3];
        const qint64 left = bytes.size() - at - 12;
        if (length > quint64(qMax<qint64>(left, 0)))
            fail(name, QStringLiteral("not a valid PNG picture (the chunk at offset %1 claims %2 bytes, %3 remain)")
                           .arg(at)
                           .arg(length)
                           .arg(qMax<qint64>(left, 0)));
        at += 12 + qint64(length);
    }
}

} // namespace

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
    if (image.format() == QImage::Format_RGB888)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage out(image.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

QImage readPicture(const QString& path, PictureKind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("cannot open the file (%1)").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(path, QStringLiteral("cannot read the file (%1)").arg(file.errorString()));
    return decodePicture(bytes, kind, path);
}

QImage decodePicture(const QByteArray& bytes, PictureKind kind, const QString& name)
{
    if (kind == PictureKind::Png)
        checkPngChunks(bytes, name);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(kind));
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        fail(name, QStringLiteral("not a valid %1 picture (%2)")
                       .arg(QString::fromLatin1(formatName(kind)).toUpper(), reader.errorString()));
    // Pixels are taken as stored, never colour-managed; a colour space left on the
    // picture would make a skin read from a file unequal to the same skin composed.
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

void writePicture(const QImage& image, const QString& path, PictureKind kind)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, formatName(kind));
    if (!writer.write(toRgb888(image)))
        fail(path, QStringLiteral("cannot encode the picture (%1)").arg(writer.errorString()));
    // Unbuffered, so a failed write shows in write()'s count: a buffered one that
    // fails only while commit() flushes it is committed as a cut-off file (Qt 6.4).
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, QStringLiteral("cannot write the file (%1)").arg(out.errorString()));
    if (out.write(bytes) != bytes.size() || !out.commit())
        fail(path, QStringLiteral("cannot write the file (%1)").arg(out.errorString()));
}
