#pragma once

#include "ByteReader.h"
#include "DepthTable.h"

#include <cstdint>
#include <vector>

namespace lumaplate::mbm {

// Decodes a compressed pixel stream into a buffer of exactly outputSize
// bytes. Like the converter's unpack, anything but an exact fit is an
// error: a run past the end, data that ends early, or data left over.
class RleDecoder {
public:
    static std::vector<std::uint8_t> decode(Compression type, const ByteReader &data,
                                            std::uint64_t outputSize);

private:
    static void unitRle(const CompressionInfo &info, const ByteReader &data,
                        std::vector<std::uint8_t> &out);
    static void twelveBit(const ByteReader &data, std::vector<std::uint8_t> &out);
};

} // namespace lumaplate::mbm
