/*
 * Expands run-length coded pixels into a buffer whose exact size is known beforehand. startRun
 * reads the head of a run and checks it against both the input and the output still to come, then
 * read copies units from it, in as many calls as the caller likes. The run's state lives in the
 * object, so a run may cross from one call to the next. RleDecoder::decode is the same path taken
 * in one go, ending with finish.
 */
#include "RleDecoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace lumaplate::mbm {
namespace {

std::string offsetText(const ByteReader& data, std::uint64_t offset)
{
    return "offset " + std::to_string(data.base() + offset);
}

void checkRoom(const ByteReader& data, std::uint64_t at, std::uint64_t need, std::uint64_t done,
               std::uint64_t total)
{
    // Subtracting avoids a sum that could overflow. It relies on done never exceeding total, which
    // holds because each run passes this check before any of it is counted.
    if (need <= total - done) return;
    data.fail("run at " + offsetText(data, at) + " needs " + std::to_string(need) +
              " bytes but only " + std::to_string(total - done) + " of the " +
              std::to_string(total) + "-byte bitmap remain");
}

[[noreturn]] void failEarlyEnd(const ByteReader& data, std::uint64_t done, std::uint64_t total)
{
    data.fail("compressed data ends at " + offsetText(data, data.size()) + " after " +
              std::to_string(done) + " of " + std::to_string(total) + " bytes");
}

} // namespace

RleRowDecoder::RleRowDecoder(Compression type, const ByteReader& data, std::uint64_t outputSize)
    : m_data(data), m_total(outputSize)
{
    const CompressionInfo* info = findCompression(static_cast<std::uint32_t>(type));
    if (!info || type == Compression::None)
        data.fail(ErrorKind::UnknownCompression,
                  "no decoder for compression " + std::to_string(std::uint32_t(type)));
    // Refuse at once when the data could not fill the buffer even if every
    // run were as long as possible.
    if (data.size() * info->maxExpansion < outputSize) failEarlyEnd(data, 0, outputSize);
    m_twelve = type == Compression::TwelveBitRle;
    m_stored = info->storedUnit;
    m_pixel = info->pixelUnit;
    m_src = data.bytes(0, data.size(), "compressed data").data();
}

// The stream is read through raw pointers; a run that would leave the data
// goes back to the checked reader, which refuses it with the usual message.
void RleRowDecoder::startRun()
{
    const std::uint64_t size = m_data.size();
    if (m_in >= size) failEarlyEnd(m_data, m_done, m_total);
    if (m_twelve) {
        if (size - m_in < 2) m_data.u16(m_in, "12-bit RLE word");
        const unsigned word = unsigned(m_src[m_in] | m_src[m_in + 1] << 8);
        // The top nibble is the count less one and the rest is the pixel: 3ABC means four pixels,
        // each written as BC 0A.
        m_left = (word >> 12) + 1u;
        if (m_left * 2 > m_total - m_done) checkRoom(m_data, m_in, m_left * 2, m_done, m_total);
        m_word[0] = std::uint8_t(word & 0xFF);
        m_word[1] = std::uint8_t(word >> 8 & 0x0F);
        // The unit comes from m_word and not from the stream, where the count still sits in the
        // second byte.
        m_unit = m_word;
        m_repeat = true;
        m_in += 2;
        return;
    }
    const std::uint64_t at = m_in;
    // Read as signed: 05 repeats the next unit six times, while FD is -3 and announces three
    // literal units. Either way the run has at least one unit.
    const auto control = static_cast<std::int8_t>(m_src[m_in++]);
    m_repeat = control >= 0;
    m_left = m_repeat ? std::uint64_t(control) + 1 : std::uint64_t(-control);
    // A repeat stores its unit once, whatever its length; a literal stores each one.
    const std::uint64_t need = m_repeat ? m_stored : m_left * m_stored;
    if (need > size - m_in) m_data.bytes(m_in, need, m_repeat ? "RLE run value" : "RLE literal");
    // Room is measured in output bytes, which may exceed the input: ten literal units stored as 3
    // bytes and written as 4 take 30 and fill 40.
    checkRoom(m_data, at, m_left * m_pixel, m_done, m_total);
    m_unit = m_src + m_in;
    m_in += need;
}

template <std::uint32_t Stored, std::uint32_t Pixel>
void copyUnits(std::uint8_t* out, const std::uint8_t* unit, std::uint64_t count, bool repeat)
{
    for (std::uint64_t i = 0; i < count; ++i, out += Pixel) {
        // The sizes are template arguments, so each memcpy has a length fixed at compile time.
        std::memcpy(out, unit, Stored);
        // A 32-bit "U" stream keeps 3 bytes per pixel; the fourth is FF.
        if constexpr (Pixel > Stored) out[Stored] = 0xFF;
        if (!repeat) unit += Stored;
    }
}

void RleRowDecoder::read(std::uint8_t* out, std::uint64_t bytes)
{
    while (bytes > 0) {
        if (m_left == 0) startRun();
        const std::uint64_t units = std::min(m_left, bytes / m_pixel);
        // m_left is above zero here, so no units means fewer bytes are wanted than one pixel
        // takes; going on would loop forever.
        if (units == 0) throw std::logic_error("RLE output asked for part of a unit");
        // Joins both sizes into one case label: 3 stored and 4 written give 28.
        switch (m_stored * 8 + m_pixel) {
        case 1 * 8 + 1:
            copyUnits<1, 1>(out, m_unit, units, m_repeat);
            break;
        case 2 * 8 + 2:
            copyUnits<2, 2>(out, m_unit, units, m_repeat);
            break;
        case 3 * 8 + 3:
            copyUnits<3, 3>(out, m_unit, units, m_repeat);
            break;
        case 3 * 8 + 4:
            copyUnits<3, 4>(out, m_unit, units, m_repeat);
            break;
        default:
            copyUnits<4, 4>(out, m_unit, units, m_repeat);
            break;
        }
        // A literal moves on past the units used, so the next call resumes there; a repeat keeps
        // pointing at its one unit.
        if (!m_repeat) m_unit += units * m_stored;
        m_left -= units;
        out += units * m_pixel;
        bytes -= units * m_pixel;
        m_done += units * m_pixel;
    }
}

void RleRowDecoder::finish() const
{
    // Compares only the input position, so it is to be called after read has delivered the whole
    // output.
    if (m_in != m_data.size())
        m_data.fail(std::to_string(m_data.size() - m_in) +
                    " bytes of compressed data left over at " + offsetText(m_data, m_in) +
                    " after the bitmap is full");
}

std::vector<std::uint8_t> RleDecoder::decode(Compression type, const ByteReader& data,
                                             std::uint64_t outputSize)
{
    RleRowDecoder rows(type, data, outputSize);
    std::vector<std::uint8_t> out(outputSize);
    rows.read(out.data(), outputSize);
    rows.finish();
    return out;
}

} // namespace lumaplate::mbm
