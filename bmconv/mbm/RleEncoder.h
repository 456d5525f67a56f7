#pragma once

#include "DepthTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumaplate::mbm {

// The converter's encoders, byte for byte: same run search, same size
// budgets, same point of giving up. nullopt means "store uncompressed".
class RleEncoder {
public:
    static std::optional<std::vector<std::uint8_t>> encode(Compression type,
                                                           std::span<const std::uint8_t> pixels);

private:
    static std::optional<std::vector<std::uint8_t>> byteRle(std::span<const std::uint8_t> d);
    static std::vector<std::uint8_t> twelveBit(std::span<const std::uint8_t> d);
    static std::optional<std::vector<std::uint8_t>> unitRle(std::span<const std::uint8_t> d,
                                                            Compression type);
};

} // namespace lumaplate::mbm
