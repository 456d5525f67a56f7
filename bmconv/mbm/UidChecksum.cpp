/*
 * Views three 32-bit UIDs as twelve bytes, lowest byte of each first, and packs the CRC-16 of the
 * even-position and of the odd-position bytes into one 32-bit word.
 */
#include "UidChecksum.h"

#include <array>

namespace lumaplate::mbm {

std::uint16_t UidChecksum::crc16(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0;
    for (std::uint8_t byte : bytes) {
        crc ^= std::uint32_t(byte) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        crc &= 0xFFFF;
    }
    return std::uint16_t(crc);
}

std::uint32_t UidChecksum::compute(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3)
{
    std::array<std::uint8_t, 6> even{};
    std::array<std::uint8_t, 6> odd{};
    const std::uint32_t uids[3] = {uid1, uid2, uid3};
    for (int i = 0; i < 12; ++i) {
        // Byte 5, for example, is bits 8 to 15 of uid2 and becomes odd[2].
        const auto byte = std::uint8_t(uids[i / 4] >> (8 * (i % 4)));
        (i % 2 == 0 ? even : odd)[i / 2] = byte;
    }
    return std::uint32_t(crc16(odd)) << 16 | crc16(even);
}

} // namespace lumaplate::mbm
