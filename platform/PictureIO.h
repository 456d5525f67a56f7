#pragma once

#include <QImage>
#include <QSize>
#include <QString>

enum class PictureKind { Bmp, Png };

// The extension of a file name from its last full stop on, in upper case
// (".PNG"); empty when the name has no full stop.
QString upperExtension(const QString& path);

// ".PNG" in any letter case means PNG; every other name, with or without an
// extension, is read as BMP.
PictureKind pictureKindOf(const QString& path);

// Reads a picture of the given kind and returns it as 24-bit RGB. A PNG with
// transparency is laid over white; a BMP keeps its stored colours, whatever its
// fourth byte says. The pixels are taken as stored: a colour space in the file
// is dropped. Throws std::runtime_error naming the file. When needed is given, a
// picture whose header gives another size is refused with a PictureSizeError
// before any of its pixels are decoded.
QImage readPicture(const QString& path, PictureKind kind, QSize needed = {});

// The same for a picture already in memory; name stands for the file in errors.
QImage decodePicture(const QByteArray& bytes, PictureKind kind, const QString& name,
                     QSize needed = {});

// Why the bytes of a BMP or PNG file cannot hold the whole picture (cut short);
// empty when they can, and for every other kind. Asked before a decoder sees
// them: the system's decoders fill a short picture with black, or print to the
// terminal on their own.
QString pictureShortfall(const QByteArray& bytes);

// Writes a picture (as 24-bit RGB) without destroying an earlier file on failure.
// Throws std::runtime_error naming the file.
void writePicture(const QImage& image, const QString& path, PictureKind kind);

// The file's bytes writePicture would write; path names the file in errors.
QByteArray encodePicture(const QImage& image, const QString& path, PictureKind kind);

// Any pixel form as 24-bit RGB; alpha is composited over white.
QImage toRgb888(const QImage& image);

// Qt's picture readers and files speak to the terminal on their own (a file
// that is not open, a damaged PNG): those messages are dropped, as every
// failure reaches the user as one line of this program that names the file.
// LUMAPLATE_QT_MESSAGES=1 lets them through for a developer.
void routeImageMessagesAway();
