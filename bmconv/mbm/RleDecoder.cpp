#include "RleDecoder.h"

#include <cstring>
#include <string>

namespace lumaplate::mbm {
namespace {

std::string offsetText(const ByteReader &data, std::uint64_t offset)
{
    return "offset " + std::to_string(data.base() + offset);
}

void checkRoom(const ByteReader &data, std::uint64_t at, std::uint64_t need, std::uint64_t done,
               std::uint64_t total)
{
    if (need <= total - done)
        return;
    data.fail("run at " + offsetText(data, at) + " needs " + std::to_string(need)
              + " bytes but only " + std::to_string(total - done) + " of the "
              + std::to_string(total) + "-byte bitmap remain");
}

[[noreturn]] void failEarlyEnd(const ByteReader &data, std::uint64_t done, std::uint64_t total)
{
    data.fail("compressed data ends at " + offsetText(data, data.size()) + " after "
              + std::to_string(done) + " of " + std::to_string(total) + " bytes");
}

// The stream is read through raw pointers; a run that would leave the data
// goes back to the checked reader, which refuses it with the usual message.
template <std::uint32_t Stored, std::uint32_t Pixel>
void unitRleOf(const ByteReader &data, std::vector<std::uint8_t> &out)
{
    const std::uint64_t total = out.size();
    const std::uint64_t size = data.size();
    const std::uint8_t *src = data.bytes(0, size, "compressed data").data();
    std::uint8_t *dst = out.data();
    std::uint64_t in = 0;
    std::uint64_t done = 0;
    while (done < total) {
        if (in >= size)
            failEarlyEnd(data, done, total);
        const std::uint64_t at = in;
        const auto control = static_cast<std::int8_t>(src[in++]);
        const bool repeat = control >= 0;
        const std::uint64_t count = repeat ? std::uint64_t(control) + 1 : std::uint64_t(-control);
        const std::uint64_t need = repeat ? Stored : count * Stored;
        if (need > size - in)
            data.bytes(in, need, repeat ? "RLE run value" : "RLE literal");
        checkRoom(data, at, count * Pixel, done, total);
        std::uint8_t *d = dst + done;
        const std::uint8_t *s = src + in;
        // A 32-bit "U" stream keeps 3 bytes per pixel; the fourth stays FF.
        for (std::uint64_t i = 0; i < count; ++i, d += Pixel) {
            std::memcpy(d, s, Stored);
            if (!repeat)
                s += Stored;
        }
        in += need;
        done += count * Pixel;
    }
    if (in != size)
        data.fail(std::to_string(size - in) + " bytes of compressed data left over at "
                  + offsetText(data, in) + " after the bitmap is full");
}

} // namespace

std::vector<std::uint8_t> RleDecoder::decode(Compression type, const ByteReader &data,
                                             std::uint64_t outputSize)
{
    const CompressionInfo *info = findCompression(static_cast<std::uint32_t>(type));
    if (!info || type == Compression::None)
        data.fail(ErrorKind::UnknownCompression, "no decoder for compression "
                                                     + std::to_string(std::uint32_t(type)));
    // Refuse before allocating when the data could not fill the buffer even
    // if every run were as long as possible.
    if (data.size() * info->maxExpansion < outputSize)
        failEarlyEnd(data, 0, outputSize);
    std::vector<std::uint8_t> out(outputSize, 0xFF);
    if (type == Compression::TwelveBitRle)
        twelveBit(data, out);
    else
        unitRle(*info, data, out);
    return out;
}

void RleDecoder::unitRle(const CompressionInfo &info, const ByteReader &data,
                         std::vector<std::uint8_t> &out)
{
    switch (info.storedUnit * 8 + info.pixelUnit) {
    case 1 * 8 + 1: unitRleOf<1, 1>(data, out); break;
    case 2 * 8 + 2: unitRleOf<2, 2>(data, out); break;
    case 3 * 8 + 3: unitRleOf<3, 3>(data, out); break;
    case 3 * 8 + 4: unitRleOf<3, 4>(data, out); break;
    default: unitRleOf<4, 4>(data, out); break;
    }
}

void RleDecoder::twelveBit(const ByteReader &data, std::vector<std::uint8_t> &out)
{
    const std::uint64_t total = out.size();
    const std::uint64_t size = data.size();
    const std::uint8_t *src = data.bytes(0, size, "compressed data").data();
    std::uint8_t *dst = out.data();
    std::uint64_t in = 0;
    std::uint64_t done = 0;
    while (done < total) {
        if (in >= size)
            failEarlyEnd(data, done, total);
        if (size - in < 2)
            data.u16(in, "12-bit RLE word");
        const unsigned word = unsigned(src[in] | src[in + 1] << 8);
        const std::uint64_t count = (word >> 12) + 1u;
        if (count * 2 > total - done)
            checkRoom(data, in, count * 2, done, total);
        in += 2;
        const auto lo = std::uint8_t(word & 0xFF);
        const auto hi = std::uint8_t(word >> 8 & 0x0F);
        std::uint8_t *d = dst + done;
        for (std::uint64_t i = 0; i < count; ++i, d += 2) {
            d[0] = lo;
            d[1] = hi;
        }
        done += count * 2;
    }
    if (in != size)
        data.fail(std::to_string(size - in) + " bytes of compressed data left over at "
                  + offsetText(data, in) + " after the bitmap is full");
}

} // namespace lumaplate::mbm
