#include "Converter.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "FileIo.h"
#include "MbmDump.h"
#include "MbmReader.h"
#include "MbmWriter.h"
#include "PixelPacker.h"
#include "RleDecoder.h"
#include "Version.h"

using namespace lumaplate::mbm;

namespace {

constexpr const char* kBanner = "bmconv (Lumaplate Editor) " LUMAPLATE_VERSION;

// Bitmaps up to this size are decoded whole before unpacking: writing rows
// in place costs a seek and a write per row.
constexpr std::uint64_t kWholeDecodeBytes = 1 << 22;

std::ostream& quietable(const Command& cmd, std::ostream& out)
{
    static std::ostream discard(nullptr); // no buffer: every write is dropped
    return cmd.quiet ? discard : out;
}

} // namespace

int Converter::run(const Command& cmd, std::ostream& out)
{
    switch (cmd.mode) {
    case Command::Mode::Usage:
        out << kBanner << "\n\n" << CommandLine::usage();
        break;
    case Command::Mode::Version:
        out << kBanner << "\n" << LUMAPLATE_VERSION_NOTICE;
        break;
    case Command::Mode::Build:
        build(cmd, out);
        break;
    case Command::Mode::Unpack:
        unpack(cmd, out);
        break;
    case Command::Mode::Summary:
        summary(cmd, out);
        break;
    case Command::Mode::Dump:
        MbmDump::run(FileIo::read(cmd.mbm), cmd.mbm, out);
        break;
    }
    return 0;
}

void Converter::build(const Command& cmd, std::ostream& stream)
{
    std::ostream& out = quietable(cmd, stream);
    out << kBanner
        << "\nCompiling...\nMultiple bitmap store type: File store\nEpoc file: " << cmd.mbm
        << "\n\n";
    // Each picture goes from its file row by row into the stored form of its
    // depth, and from there encoded straight into the new file: only one
    // bitmap's stored pixels are in memory at a time. A source that fails
    // leaves the earlier file as it was.
    FileIo::writeReplacing(cmd.mbm, [&](std::ostream& file) {
        MbmStreamWriter writer(file, cmd.compress);
        for (std::size_t i = 0; i < cmd.sources.size(); ++i) {
            const Command::Source& source = cmd.sources[i];
            out << "Bitmap file " << i + 1 << "\t: " << source.path << '\n';
            BmpRowSource picture(source.path);
            const DepthMode& mode = *source.mode;
            const std::size_t stride = scanlineBytes(std::uint64_t(picture.width()), mode.bpp);
            std::vector<std::uint8_t> pixels(stride * std::size_t(picture.height()), 0xFF);
            std::vector<std::uint8_t> rgb(std::size_t(picture.width()) * 3);
            for (int y = 0; y < picture.height(); ++y) {
                picture.readRow(y, rgb.data());
                PixelPacker::packRow(rgb.data(), picture.width(), mode,
                                     pixels.data() + stride * std::size_t(y));
            }
            writer.addPixels(pixels, picture.width(), picture.height(), mode, picture.twips());
        }
        writer.finish();
    });
    out << "Success." << std::endl;
}

void Converter::unpack(const Command& cmd, std::ostream& stream)
{
    std::ostream& out = quietable(cmd, stream);
    out << kBanner << "\nDecompiling...\nEpoc file: " << cmd.mbm << "\n\n";
    const std::vector<std::uint8_t> file = FileIo::read(cmd.mbm);
    const MbmReader reader(file, cmd.mbm);
    const std::size_t count = reader.bitmaps().size();
    if (cmd.outputs.size() > count)
        throw MbmError(ErrorKind::CountMismatch,
                       cmd.mbm + ": holds " + std::to_string(count) + " bitmap(s) but " +
                           std::to_string(cmd.outputs.size()) + " output pictures are named");
    // Check every bitmap before writing any, so a bad one leaves no output;
    // each is decoded a block at a time and nothing of it is kept.
    if (cmd.outputs.size() > 1)
        for (std::size_t i = 0; i < cmd.outputs.size(); ++i)
            reader.checkPixels(i);
    for (std::size_t i = 0; i < cmd.outputs.size(); ++i) {
        out << "Bitmap file " << i + 1 << "\t: " << cmd.outputs[i] << '\n';
        // Rows go to the picture file one at a time, bottom first. Raw data is
        // read where it lies in the file and small bitmaps are decoded whole;
        // a large compressed one is decoded a row at a time, top first, each
        // row written at its place, so its buffer is never held whole.
        const BitmapRecord& r = reader.bitmaps()[i];
        const int width = r.header.width;
        const std::size_t stride = scanlineBytes(std::uint64_t(width), r.mode->bpp);
        FileIo::writeReplacing(
            cmd.outputs[i],
            [&](std::ostream& file) {
                if (r.header.compression == 0 || r.pixelBytes <= kWholeDecodeBytes) {
                    const StoredPixels pixels = reader.storedPixels(i);
                    BmpWriter::write(width, r.header.height, file, [&](int y, std::uint8_t* rgb) {
                        PixelPacker::unpackRow(pixels.data() + stride * std::size_t(y), width,
                                               *r.mode, rgb);
                    });
                    return;
                }
                const ByteReader data = reader.pixelData(i);
                RleRowDecoder rows(Compression(r.header.compression), data, r.pixelBytes);
                std::vector<std::uint8_t> stored(stride);
                BmpWriter::writeTopFirst(width, r.header.height, file, [&](int, std::uint8_t* rgb) {
                    rows.read(stored.data(), stride);
                    PixelPacker::unpackRow(stored.data(), width, *r.mode, rgb);
                });
                rows.finish();
            },
            FileIo::Replace::Swap);
    }
    out << "Success." << std::endl;
}

void Converter::summary(const Command& cmd, std::ostream& out)
{
    const std::vector<std::uint8_t> file = FileIo::read(cmd.mbm);
    const MbmReader reader(file, cmd.mbm);
    const auto& records = reader.bitmaps();
    out << cmd.mbm << " is a "
        << (reader.kind() == StoreKind::FileStore ? "File store" : "ROM image") << " containing "
        << records.size() << " bitmap(s)\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BitmapRecord& r = records[i];
        const BitmapHeader& h = r.header;
        out << "\nBitmap " << i + 1 << " information:\nPixel size " << h.width << " x " << h.height
            << "\nTwips size " << h.twipsWidth << " x " << h.twipsHeight << '\n'
            << h.bpp << " Bpp " << (h.colourFlag == kGrey ? "Monochrome" : "Colour") << '\n';
        out << findCompression(h.compression)->summary;
        if (h.compression != 0) out << ' ' << r.dataLength * 100 / r.pixelBytes << '%';
        out << '\n';
    }
}
