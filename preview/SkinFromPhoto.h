#pragma once

#include "Skin.h"

#include <QImage>
#include <QString>

// A complete skin made from a photo: its palette, its pictures as the large
// backgrounds, and text colours that read well on every element they are drawn over.

enum class PhotoStyle { Dark, Light };

inline constexpr int SmallestPhotoSide = 64;
// Every pair of the readability check reaches this ratio on a made skin.
inline constexpr double PhotoSkinContrast = 4.5;

// Reads a picture in any form Qt knows; throws naming the file when it cannot
// be read or is smaller than 64x64.
QImage readPhoto(const QString& path);

// The same photo and style always give the same skin. Throws when the photo is
// smaller than 64x64.
Skin skinFromPhoto(const QImage& photo, PhotoStyle style);
