// libFuzzer target for the BMP reader: a picture that reads must survive a
// write and read back unchanged; anything but MbmError is a finding.
#include "BmpReader.h"
#include "BmpWriter.h"
#include "MbmError.h"

#include <cstdint>

using namespace lumaplate::mbm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const BmpPicture picture = BmpReader::read({data, size}, "fuzz.bmp");
        picture.twips();
        const std::vector<std::uint8_t> written = BmpWriter::write(picture.image);
        if (BmpReader::read(written, "again.bmp").image.rgb != picture.image.rgb) __builtin_trap();
    } catch (const MbmError&) {
    }
    return 0;
}
