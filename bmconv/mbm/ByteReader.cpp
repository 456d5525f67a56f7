/*
 * Bounds-checked little-endian reads over a byte span that the reader does not own, so the buffer
 * must outlive it and its sub-readers. Each read passes through one range check, which throws an
 * MbmError naming the source, the purpose and the absolute offset.
 */
#include "ByteReader.h"

#include <utility>

namespace lumaplate::mbm {

ByteReader::ByteReader(std::span<const std::uint8_t> data, std::string name, ErrorKind kind)
    : m_data(data), m_name(std::move(name)), m_kind(kind)
{
}

void ByteReader::require(std::uint64_t offset, std::uint64_t count, std::string_view what) const
{
    // Compare without adding, so a huge offset or count cannot wrap around.
    const std::uint64_t size = m_data.size();
    // The first test keeps size - offset from wrapping. With 10 bytes, reading 4 at offset 8 fails
    // as 2 remain; an empty read at offset 10 passes.
    if (offset <= size && count <= size - offset) return;
    const std::uint64_t at = m_base + offset;
    if (offset > size)
        fail(std::string(what) + " at offset " + std::to_string(at) + " lies past the end (" +
             std::to_string(m_base + size) + " bytes)");
    fail(std::string(what) + " at offset " + std::to_string(at) + " needs " +
         std::to_string(count) + " bytes, " + std::to_string(size - offset) + " remain");
}

std::uint8_t ByteReader::u8(std::uint64_t offset, std::string_view what) const
{
    require(offset, 1, what);
    return m_data[offset];
}

std::uint16_t ByteReader::u16(std::uint64_t offset, std::string_view what) const
{
    require(offset, 2, what);
    return static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
}

std::uint32_t ByteReader::u32(std::uint64_t offset, std::string_view what) const
{
    require(offset, 4, what);
    const std::uint8_t* p = m_data.data() + offset;
    // Widened before shifting, since a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::int32_t ByteReader::i32(std::uint64_t offset, std::string_view what) const
{
    return static_cast<std::int32_t>(u32(offset, what));
}

std::span<const std::uint8_t> ByteReader::bytes(std::uint64_t offset, std::uint64_t count,
                                                std::string_view what) const
{
    require(offset, count, what);
    return m_data.subspan(offset, count);
}

ByteReader ByteReader::sub(std::uint64_t offset, std::uint64_t count, std::string_view what,
                           ErrorKind kind, std::string_view label) const
{
    // The range is checked by this reader, so a bad range is reported with its own kind; the new
    // kind covers later reads.
    ByteReader r(bytes(offset, count, what),
                 label.empty() ? m_name : m_name + ": " + std::string(label), kind);
    // Bases add up through nested readers: a sub at 20 inside one based at 100 reports its byte 0
    // as 120.
    r.m_base = m_base + offset;
    return r;
}

void ByteReader::fail(const std::string& message) const
{
    fail(m_kind, message);
}

void ByteReader::fail(ErrorKind kind, const std::string& message) const
{
    throw MbmError(kind, m_name + ": " + message);
}

} // namespace lumaplate::mbm
