#pragma once

#include "DepthTable.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

namespace lumaplate::mbm {

// The converter's encoders, byte for byte: same run search, same size
// budgets, same point of giving up. nullopt means "store uncompressed".
class RleEncoder
{
public:
    static std::optional<std::vector<std::uint8_t>> encode(Compression type,
                                                           std::span<const std::uint8_t> pixels);
    // The same bytes written to out as they come, so the encoding is never
    // held whole; gives their count. On nullopt up to pixels.size() bytes
    // have been written, for the caller to write the raw pixels over.
    static std::optional<std::uint64_t>
    encode(Compression type, std::span<const std::uint8_t> pixels, std::ostream& out);
};

} // namespace lumaplate::mbm
