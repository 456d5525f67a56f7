#pragma once

#include "ByteReader.h"
#include "DepthTable.h"

#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

// Decodes a compressed pixel stream into a buffer of exactly outputSize
// bytes. Like the converter's unpack, anything but an exact fit is an
// error: a run past the end, data that ends early, or data left over.
class RleDecoder
{
public:
    static std::vector<std::uint8_t> decode(Compression type, const ByteReader& data,
                                            std::uint64_t outputSize);
};

// The same decoding a piece at a time (a row, say), so a large bitmap never
// needs its whole buffer; errors come as decode() gives them, when reached.
class RleRowDecoder
{
public:
    RleRowDecoder(Compression type, const ByteReader& data, std::uint64_t outputSize);
    // The next bytes of the decoded buffer; a whole number of units.
    void read(std::uint8_t* out, std::uint64_t bytes);
    // Refuses data left over once the buffer is full.
    void finish() const;

private:
    void startRun();

    const ByteReader& m_data;
    std::uint64_t m_total;
    const std::uint8_t* m_src = nullptr;
    bool m_twelve = false;
    std::uint32_t m_stored = 1;
    std::uint32_t m_pixel = 1;
    std::uint64_t m_in = 0;
    std::uint64_t m_done = 0;
    std::uint64_t m_left = 0; // units left in the current run
    bool m_repeat = true;
    const std::uint8_t* m_unit = nullptr;
    std::uint8_t m_word[2] = {};
};

} // namespace lumaplate::mbm
