#pragma once

#include <cstdint>
#include <span>

namespace lumaplate::mbm {

// The checked-UID word that follows the three UIDs of a Symbian file.
class UidChecksum
{
public:
    // CRC-16 with polynomial 0x1021, register starting at 0, no final XOR.
    static std::uint16_t crc16(std::span<const std::uint8_t> bytes);
    // CRC of the odd-position bytes in the high half, of the even ones low.
    static std::uint32_t compute(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3);
};

} // namespace lumaplate::mbm
