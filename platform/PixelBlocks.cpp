/*
 * Works out how many whole device pixels one picture pixel covers, the logical size the enlarged
 * picture then needs, and the enlarged picture itself. The block from pixelBlock() has to go to
 * the other functions unchanged, or the layout's room and the picture disagree.
 */
#include "PixelBlocks.h"

#include <cmath>
#include <cstring>

int pixelBlock(qreal ratio, int scale)
{
    // At scale 1, a ratio of 1.25 gives 1 and 1.5 gives 2.
    return qMax(1, int(std::floor(scale * ratio + 0.5)));
}

int blockedLength(int length, int block, qreal ratio)
{
    // A hair below a whole number is that number: 1.25 or 1.75 is not exact in binary.
    constexpr qreal Slack = 1e-6;
    // Rounded up so nothing is cut off: 100 pixels of block 2 at ratio 1.5 need 133.3, so 134.
    return int(std::ceil(qreal(length) * block / ratio - Slack));
}

QSize blockedSize(const QSize& pixels, int block, qreal ratio)
{
    return {blockedLength(pixels.width(), block, ratio),
            blockedLength(pixels.height(), block, ratio)};
}

QImage enlargedPicture(const QImage& picture, int block)
{
    if (block <= 1 || picture.isNull()) return picture;
    // Whole bytes a pixel, so a pixel is copied as it is.
    const QImage src = picture.depth() >= 24 ? picture
                                             : picture.convertToFormat(picture.hasAlphaChannel()
                                                                           ? QImage::Format_ARGB32
                                                                           : QImage::Format_RGB888);
    const int bytes = src.depth() / 8;
    QImage out(src.width() * block, src.height() * block, src.format());
    for (int y = 0; y < src.height(); ++y) {
        const uchar* s = src.constScanLine(y);
        uchar* first = out.scanLine(y * block);
        for (int x = 0; x < src.width(); ++x)
            for (int k = 0; k < block; ++k)
                std::memcpy(first + (x * block + k) * bytes, s + x * bytes, std::size_t(bytes));
        // The first row of the block is finished by now, so the others are copies of it.
        for (int k = 1; k < block; ++k)
            std::memcpy(out.scanLine(y * block + k), first, std::size_t(out.width()) * bytes);
    }
    return out;
}
