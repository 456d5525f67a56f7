#pragma once

#include "MbmError.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumaplate::mbm {

// The one door through which the codec reads outside bytes. Every read
// names its offset, size and purpose, and is refused before memory is
// touched when the bytes are not there. Offsets in messages are absolute
// file offsets, also for a reader made with sub().
class ByteReader
{
public:
    ByteReader(std::span<const std::uint8_t> data, std::string name,
               ErrorKind kind = ErrorKind::BadSource);

    std::uint64_t size() const { return m_data.size(); }
    std::uint64_t base() const { return m_base; }
    const std::string& name() const { return m_name; }

    std::uint8_t u8(std::uint64_t offset, std::string_view what) const;
    std::uint16_t u16(std::uint64_t offset, std::string_view what) const;
    std::uint32_t u32(std::uint64_t offset, std::string_view what) const;
    std::int32_t i32(std::uint64_t offset, std::string_view what) const;
    std::span<const std::uint8_t> bytes(std::uint64_t offset, std::uint64_t count,
                                        std::string_view what) const;

    // A reader over [offset, offset + count) that reports errors as kind,
    // naming itself "<name>: <label>" when a label is given.
    ByteReader sub(std::uint64_t offset, std::uint64_t count, std::string_view what, ErrorKind kind,
                   std::string_view label = {}) const;

    // Throws "<name>: <message>" with this reader's error kind.
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail(ErrorKind kind, const std::string& message) const;

private:
    void require(std::uint64_t offset, std::uint64_t count, std::string_view what) const;

    std::span<const std::uint8_t> m_data;
    std::string m_name;
    ErrorKind m_kind;
    std::uint64_t m_base = 0;
};

} // namespace lumaplate::mbm
