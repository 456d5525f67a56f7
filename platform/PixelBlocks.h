#pragma once

#include <QImage>
#include <QSize>

// A picture of the skin shows each of its pixels as a whole square of device pixels,
// whatever the display's scale factor: where the layout asks for some logical pixels
// a pixel, the picture takes the whole number of device pixels nearest to that (never
// none), and the layout then makes room for the size the picture takes.

// Device pixels along a side of one picture pixel, where the layout asks for scale
// logical pixels a pixel and a logical pixel is ratio device pixels. Halves round up:
// a bigger picture reads better than a smaller one.
int pixelBlock(qreal ratio, int scale = 1);

// The logical pixels that hold length picture pixels of block device pixels each.
int blockedLength(int length, int block, qreal ratio);
QSize blockedSize(const QSize& pixels, int block, qreal ratio);

// Every pixel of the picture as a block x block square, alpha kept.
QImage enlargedPicture(const QImage& picture, int block);
