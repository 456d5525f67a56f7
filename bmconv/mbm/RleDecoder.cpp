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
    const std::uint64_t total = out.size();
    const std::uint32_t stored = info.storedUnit;
    const std::uint32_t pixel = info.pixelUnit;
    std::uint64_t in = 0;
    std::uint64_t done = 0;
    while (done < total) {
        if (in >= data.size())
            failEarlyEnd(data, done, total);
        const std::uint64_t at = in;
        const auto control = static_cast<std::int8_t>(data.u8(in++, "RLE control byte"));
        const bool repeat = control >= 0;
        const std::uint64_t count = repeat ? std::uint64_t(control) + 1 : std::uint64_t(-control);
        const auto src = data.bytes(in, repeat ? stored : count * stored,
                                    repeat ? "RLE run value" : "RLE literal");
        in += src.size();
        checkRoom(data, at, count * pixel, done, total);
        for (std::uint64_t i = 0; i < count; ++i, done += pixel) {
            // A 32-bit "U" stream keeps 3 bytes per pixel; the fourth is FF.
            std::memcpy(&out[done], src.data() + (repeat ? 0 : i * stored), stored);
        }
    }
    if (in != data.size())
        data.fail(std::to_string(data.size() - in) + " bytes of compressed data left over at "
                  + offsetText(data, in) + " after the bitmap is full");
}

void RleDecoder::twelveBit(const ByteReader &data, std::vector<std::uint8_t> &out)
{
    const std::uint64_t total = out.size();
    std::uint64_t in = 0;
    std::uint64_t done = 0;
    while (done < total) {
        if (in >= data.size())
            failEarlyEnd(data, done, total);
        const std::uint16_t word = data.u16(in, "12-bit RLE word");
        const std::uint64_t count = (word >> 12) + 1u;
        checkRoom(data, in, count * 2, done, total);
        in += 2;
        const auto lo = std::uint8_t(word & 0xFF);
        const auto hi = std::uint8_t(word >> 8 & 0x0F);
        for (std::uint64_t i = 0; i < count; ++i, done += 2) {
            out[done] = lo;
            out[done + 1] = hi;
        }
    }
    if (in != data.size())
        data.fail(std::to_string(data.size() - in) + " bytes of compressed data left over at "
                  + offsetText(data, in) + " after the bitmap is full");
}

} // namespace lumaplate::mbm
