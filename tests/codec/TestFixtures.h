#pragma once

#include "RgbImage.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// Small builders and converters shared by the codec tests. The MBM and BMP
// builders here write the formats by hand, independently of the codec.
namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

QString dataPath(const QString& name);
Bytes load(const QString& name);

lumaplate::mbm::RgbImage fromQImage(const QImage& image);
lumaplate::mbm::RgbImage loadPng(const QString& name);
QImage toQImage(const lumaplate::mbm::RgbImage& image);

// The SDK converter's input fault, reproduced to compare with its files.
lumaplate::mbm::RgbImage withSdkGreyFault(lumaplate::mbm::RgbImage image);

struct RecordSpec
{
    std::uint32_t width = 4, height = 2, bpp = 8, colourFlag = 0, compression = 0;
    Bytes data;
    std::uint32_t headerLength = 40;
    std::uint32_t paletteEntries = 0;
};
// A file store: header, records back to back, trailer.
Bytes makeMbm(const std::vector<RecordSpec>& records);

void put32(Bytes& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t get32(const Bytes& bytes, std::size_t offset);
Bytes hexBytes(const char* hex);

struct BmpSpec
{
    int width = 1, height = 1, bitCount = 24;
    bool topDown = false;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<Bytes> rows;            // top row first, unpadded
    std::int32_t ppmX = 2835, ppmY = 2835;
};
Bytes makeBmp(const BmpSpec& spec);

QByteArray toQByteArray(const Bytes& bytes);

} // namespace fixtures
