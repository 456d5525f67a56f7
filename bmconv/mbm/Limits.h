#pragma once

#include <cstdint>

// Every bound the codec enforces on outside input lives here, so a reviewer
// can see at a glance how much a hostile file can make us read or allocate.
namespace lumaplate::mbm {

// Whole files (MBM or BMP) larger than this are refused before reading.
inline constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

// Bitmaps listed in one MBM trailer.
inline constexpr std::uint32_t kMaxBitmaps = 4096;

// Width or height of one bitmap, in pixels.
inline constexpr std::int64_t kMaxDimension = 32768;

// Width x height of one bitmap: 16 M pixels is 64 MB at 32 bpp.
inline constexpr std::int64_t kMaxPixels = 16ll * 1024 * 1024;

// Entries in a BMP colour table.
inline constexpr std::uint32_t kMaxBmpPaletteEntries = 256;

// The bitmap header length; the phone refuses any other value.
inline constexpr std::uint32_t kBitmapHeaderLength = 40;

} // namespace lumaplate::mbm
