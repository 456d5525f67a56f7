// libFuzzer target for the MBM reader: every input must either read cleanly
// or fail with an MbmError; anything else (crash, sanitizer report, another
// exception) is a finding. Bitmaps that decode are written again with our
// encoders and must read back to the same pixels.
#include "MbmDump.h"
#include "MbmError.h"
#include "MbmReader.h"
#include "MbmWriter.h"

#include <cstdint>
#include <sstream>

using namespace lumaplate::mbm;

namespace {

void roundTrip(const MbmReader& reader, std::size_t i)
{
    const BitmapRecord& r = reader.bitmaps()[i];
    const std::vector<std::uint8_t> pixels = reader.pixels(i);
    MbmWriter writer(true);
    writer.addPixels(pixels, r.header.width, r.header.height, *r.mode, {});
    const std::vector<std::uint8_t> file = writer.bytes();
    const MbmReader again(file, "again.mbm");
    if (again.image(0).rgb != reader.image(i).rgb) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const MbmReader reader(bytes, "fuzz.mbm");
        for (std::size_t i = 0; i < reader.bitmaps().size(); ++i)
            roundTrip(reader, i);
    } catch (const MbmError&) {
    }
    try {
        std::ostringstream text;
        MbmDump::run(bytes, "fuzz.mbm", text);
    } catch (const MbmError&) {
    }
    return 0;
}
