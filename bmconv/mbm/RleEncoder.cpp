#include "RleEncoder.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace lumaplate::mbm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Unit layout of one RLE kind: bytes per pixel in the buffer, bytes kept in
// the stream (and compared), and whether a literal that finds no following
// pair stops one unit short of the end (the 16-bit encoder does; the 24-
// and 32-bit ones run to the end).
struct UnitLayout
{
    std::size_t pixel;
    std::size_t stored;
    bool splitLastUnit;
};

UnitLayout layoutOf(Compression type)
{
    switch (type) {
    case Compression::SixteenBitRle:
        return {2, 2, true};
    case Compression::TwentyFourBitRle:
        return {3, 3, false};
    case Compression::ThirtyTwoBitURle:
        return {4, 3, false};
    default:
        return {4, 4, false};
    }
}

// Where encoded bytes go: a vector, or a file written in blocks.
struct VectorOut
{
    Bytes& bytes;
    void push(std::uint8_t b) { bytes.push_back(b); }
    void append(const std::uint8_t* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
    std::size_t size() const { return bytes.size(); }
};

// Writes in blocks, and drops everything past cap: an encoding that grows
// past the raw size has failed anyway, and the raw pixels written over it
// then cover every byte written.
class StreamOut
{
public:
    StreamOut(std::ostream& out, std::size_t cap) : m_out(out), m_cap(cap)
    {
        m_block.reserve(kBlock);
    }
    ~StreamOut() = default;
    void push(std::uint8_t b)
    {
        m_block.push_back(b);
        if (m_block.size() >= kBlock) flush();
    }
    void append(const std::uint8_t* p, std::size_t n)
    {
        m_block.insert(m_block.end(), p, p + n);
        if (m_block.size() >= kBlock) flush();
    }
    std::size_t size() const { return m_written + m_block.size(); }
    void flush()
    {
        if (m_written < m_cap) {
            const std::size_t keep = std::min(m_block.size(), m_cap - m_written);
            m_out.write(reinterpret_cast<const char*>(m_block.data()), std::streamsize(keep));
        }
        m_written += m_block.size();
        m_block.clear();
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::ostream& m_out;
    std::size_t m_cap;
    std::size_t m_written = 0;
    Bytes m_block;
};

template <typename Out>
void emitRun(Out& out, const std::uint8_t* unit, std::size_t stored, std::size_t n)
{
    for (; n > 0;) {
        const std::size_t chunk = n > 128 ? 128 : n;
        out.push(std::uint8_t(chunk - 1));
        out.append(unit, stored);
        n -= chunk;
    }
}

template <typename Out>
void emitLiteral(Out& out, const std::uint8_t* first, const UnitLayout& u, std::size_t n)
{
    for (; n > 0;) {
        const std::size_t chunk = n > 128 ? 128 : n;
        out.push(std::uint8_t(256 - chunk));
        if (u.pixel == u.stored) {
            out.append(first, chunk * u.stored);
            first += chunk * u.pixel;
        } else {
            for (std::size_t i = 0; i < chunk; ++i, first += u.pixel)
                out.append(first, u.stored);
        }
        n -= chunk;
    }
}

// End of a literal that starts at p: just before the next pair of equal units.
std::size_t literalEnd(const std::uint8_t* d, std::size_t n, std::size_t p, const UnitLayout& u)
{
    const auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(d + a * u.pixel, d + b * u.pixel, u.stored) == 0;
    };
    std::size_t q = p + 1;
    while (q + 1 < n && !same(q + 1, q))
        ++q;
    if (q + 1 >= n && !u.splitLastUnit) q = n;
    return q;
}

template <typename Out> bool byteRle(std::span<const std::uint8_t> d, Out& out)
{
    const std::int64_t length = std::int64_t(d.size());
    // The tail of max(4, length/64) bytes is never searched for runs; it
    // always goes out as the last literal.
    const std::int64_t guard = length / 64 > 4 ? length / 64 : 4;
    const std::int64_t end = length - guard;
    const std::size_t budget = d.size() / 2 + d.size() / 4;
    const UnitLayout byteUnit{1, 1, false};
    const auto tripleAt = [&](std::int64_t q) { return d[q + 1] == d[q] && d[q + 2] == d[q]; };
    std::int64_t p = 0;
    while (p < end) {
        std::int64_t q = p;
        if (tripleAt(p)) {
            for (q = p + 3; q < end && d[q] == d[p];)
                ++q;
            emitRun(out, &d[p], 1, std::size_t(q - p));
        } else {
            do
                ++q;
            while (q < end && !tripleAt(q));
            emitLiteral(out, &d[p], byteUnit, std::size_t(q - p));
        }
        p = q;
        if (out.size() > budget) return false;
    }
    // The converter leaves the control bytes of this last literal out of
    // its budget check, so the result may end slightly over budget.
    const std::size_t rest = std::size_t(length - p);
    if (out.size() + rest > budget) return false;
    if (rest > 0) emitLiteral(out, &d[p], byteUnit, rest);
    return true;
}

template <typename Out> void twelveBit(std::span<const std::uint8_t> d, Out& out)
{
    const std::size_t n = d.size() / 2;
    const auto word = [&](std::size_t i) { return std::uint16_t(d[2 * i] | d[2 * i + 1] << 8); };
    for (std::size_t p = 0; p < n;) {
        const std::uint16_t w = word(p);
        std::size_t q = p + 1;
        while (q < n && word(q) == w)
            ++q;
        // The top nibble carries the run length, so it is lost from the value
        // (padding words FFFF come back as 0FFF).
        for (std::size_t left = q - p; left > 0;) {
            const std::size_t chunk = left > 16 ? 16 : left;
            const auto code = std::uint16_t((chunk - 1) << 12 | (w & 0x0FFF));
            out.push(std::uint8_t(code));
            out.push(std::uint8_t(code >> 8));
            left -= chunk;
        }
        p = q;
    }
}

template <typename Out> bool unitRle(std::span<const std::uint8_t> d, Compression type, Out& out)
{
    const UnitLayout u = layoutOf(type);
    const std::size_t n = d.size() / u.pixel;
    const std::size_t budget = d.size() * 7 / 8;
    const std::uint8_t* px = d.data();
    const auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(px + a * u.pixel, px + b * u.pixel, u.stored) == 0;
    };
    std::size_t p = 0;
    while (p + 1 < n) {
        std::size_t q = p + 2;
        if (same(p + 1, p)) {
            while (q < n && same(q, p))
                ++q;
            emitRun(out, px + p * u.pixel, u.stored, q - p);
        } else {
            q = literalEnd(px, n, p, u);
            emitLiteral(out, px + p * u.pixel, u, q - p);
        }
        p = q;
        if (out.size() > budget) return false;
    }
    if (p < n) emitLiteral(out, px + p * u.pixel, u, n - p);
    return out.size() <= budget;
}

template <typename Out>
bool encodeInto(Compression type, std::span<const std::uint8_t> pixels, Out& out)
{
    switch (type) {
    case Compression::ByteRle:
        return byteRle(pixels, out);
    case Compression::TwelveBitRle:
        twelveBit(pixels, out);
        return true;
    case Compression::SixteenBitRle:
    case Compression::TwentyFourBitRle:
    case Compression::ThirtyTwoBitURle:
    case Compression::ThirtyTwoBitARle:
        return unitRle(pixels, type, out);
    default:
        return false;
    }
}

} // namespace

std::optional<Bytes> RleEncoder::encode(Compression type, std::span<const std::uint8_t> pixels)
{
    Bytes bytes;
    VectorOut out{bytes};
    if (!encodeInto(type, pixels, out)) return std::nullopt;
    return bytes;
}

std::optional<std::uint64_t>
RleEncoder::encode(Compression type, std::span<const std::uint8_t> pixels, std::ostream& stream)
{
    StreamOut out(stream, pixels.size());
    const bool done = encodeInto(type, pixels, out);
    out.flush();
    if (!done) return std::nullopt;
    return out.size();
}

} // namespace lumaplate::mbm
