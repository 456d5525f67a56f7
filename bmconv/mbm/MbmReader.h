#pragma once

#include "ByteReader.h"
#include "DepthTable.h"
#include "Limits.h"
#include "RgbImage.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumaplate::mbm {

class FieldSink;

inline constexpr std::uint32_t kFileStoreUid = 0x10000037;
inline constexpr std::uint32_t kMultiBitmapUid = 0x10000042;
inline constexpr std::uint32_t kRomImageUid = 0x10000041;
inline constexpr std::uint32_t kRomBitmapUid = 0x10000040;
inline constexpr std::uint32_t kRomObjectBytes = 68;

struct BitmapHeader
{
    std::uint32_t recordLength = 0;
    std::uint32_t headerLength = kBitmapHeaderLength;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t twipsWidth = 0;
    std::int32_t twipsHeight = 0;
    std::uint32_t bpp = 0;
    std::uint32_t colourFlag = 0;
    std::uint32_t paletteEntries = 0;
    std::uint32_t compression = 0;
};

struct BitmapRecord
{
    BitmapHeader header;
    const DepthMode* mode = nullptr;
    std::uint64_t offset = 0; // where the record starts in the file
    std::uint64_t headerOffset = 0;
    std::uint64_t dataOffset = 0; // where its pixel data starts
    std::uint64_t dataLength = 0;
    std::uint64_t pixelBytes = 0; // size of the decoded buffer
    std::uint64_t end() const { return dataOffset + dataLength; }
};

enum class StoreKind { FileStore, RomImage };

// A bitmap's stored buffer: the file's own bytes when it is stored raw, else
// its decoded copy. Moves keep the view valid; copies are not allowed.
class StoredPixels
{
public:
    StoredPixels(std::vector<std::uint8_t> decoded)
        : m_decoded(std::move(decoded)), m_view(m_decoded)
    {
    }
    StoredPixels(std::span<const std::uint8_t> raw) : m_view(raw) {}
    StoredPixels(StoredPixels&&) = default;
    StoredPixels(const StoredPixels&) = delete;
    StoredPixels& operator=(const StoredPixels&) = delete;

    const std::uint8_t* data() const { return m_view.data(); }
    std::size_t size() const { return m_view.size(); }

private:
    std::vector<std::uint8_t> m_decoded;
    std::span<const std::uint8_t> m_view;
};

// Parses and checks the whole layout and every bitmap header up front;
// pixel data is decoded one bitmap at a time on request. The bytes must
// outlive the reader.
class MbmReader
{
public:
    MbmReader(std::span<const std::uint8_t> file, std::string name, FieldSink* sink = nullptr);

    StoreKind kind() const { return m_kind; }
    const std::vector<BitmapRecord>& bitmaps() const { return m_records; }

    // The stored buffer (rows top first, row padding included), decompressed.
    std::vector<std::uint8_t> pixels(std::size_t index) const;
    // The same bytes without a copy of raw data.
    StoredPixels storedPixels(std::size_t index) const;
    // The bitmap's data as it lies in the file (compressed or not).
    ByteReader pixelData(std::size_t index) const;
    // Decodes the bitmap a block at a time, refusing it as pixels() would,
    // without holding its whole buffer.
    void checkPixels(std::size_t index) const;
    RgbImage image(std::size_t index) const;

private:
    std::vector<std::uint64_t> readFileStoreLayout();
    std::vector<std::uint64_t> readRomLayout();
    std::vector<std::uint64_t> readOffsets(std::uint64_t countOffset, std::uint64_t first);
    BitmapRecord readRecord(std::size_t index, std::uint64_t offset, std::uint64_t limit);
    void readRomObject(std::uint64_t offset, const std::string& label);
    BitmapHeader readHeader(std::uint64_t offset, const std::string& label);
    void checkHeader(const BitmapRecord& r, const std::string& label) const;
    void checkDepth(const BitmapRecord& r, const std::string& label) const;
    void checkNoOverlap() const;
    std::uint32_t field(std::uint64_t offset, std::string_view name, std::string_view note = {});

    ByteReader m_in;
    FieldSink* m_sink;
    StoreKind m_kind = StoreKind::FileStore;
    std::vector<BitmapRecord> m_records;
};

} // namespace lumaplate::mbm
