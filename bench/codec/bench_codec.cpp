// Encode and decode of a 176 x 500 skin strip at every depth the converter
// writes: picture -> MBM bytes, and MBM bytes -> picture. Then the converter's
// work on the shapes it meets (real files, icon sets, skins, a large picture,
// many small bitmaps), without process start and files: unpack is MBM bytes to
// BMP bytes, build is BMP bytes to MBM bytes. Each such case runs twice:
// "ours" through the row code the converter uses, and "peer" through a plain
// per-pixel version of the same work (a value call per pixel, a picture copy
// between the stages), so the pair shows what the row code is worth.
#include "BmpReader.h"
#include "BmpWriter.h"
#include "MbmReader.h"
#include "MbmWriter.h"
#include "Palettes.h"

#include "PixelPacker.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace lumaplate::mbm;

namespace {

// Flat bars and backgrounds with gradients and a noisy band, like a skin.
RgbImage skinStrip()
{
    RgbImage strip(176, 500);
    // A fixed seed makes the noise the same in every run, so timings and file sizes can be
    // compared between runs.
    std::uint32_t seed = 7;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x) {
            // The unsigned product wraps modulo 2^32 by design. The step is taken at each pixel,
            // noisy or not, and the lowest byte stays unused below because the low bits of such a
            // generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            // In each 100 rows, 0 to 19 are a gradient, 20 to 29 noise, and the other 70 keep this
            // flat colour. In the gradient the row number wraps as a byte: row 300 gives green 44.
            Rgb c{40, 90, 160};
            if (y % 100 < 20)
                c = {std::uint8_t(x), std::uint8_t(y), 200};
            else if (y % 100 < 30)
                c = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8)};
            strip.setPixel(x, y, c);
        }
    return strip;
}

// The index is a position in kDepthModes and isn't checked here; everyWrittenDepth hands out the
// valid ones as benchmark arguments.
const DepthMode& modeAt(std::int64_t index)
{
    return kDepthModes[std::size_t(index)];
}

// Without the label a result would show just the table index, which says nothing about the depth.
void setLabel(benchmark::State& state)
{
    state.SetLabel("/" + std::string(modeAt(state.range(0)).option));
}

void BM_Encode(benchmark::State& state)
{
    const RgbImage strip = skinStrip();
    // Called here so that the first timed run doesn't pay for building the table.
    Palettes::inverse256(); // built once per process, not per picture
    for (auto _ : state) {
        // A new writer for each run: a kept one would gather one more picture per run and the file
        // would grow.
        MbmWriter writer;
        writer.addImage(strip, modeAt(state.range(0)), {});
        benchmark::DoNotOptimize(writer.bytes());
    }
    setLabel(state);
}

void BM_Decode(benchmark::State& state)
{
    MbmWriter writer;
    writer.addImage(skinStrip(), modeAt(state.range(0)), {});
    // The file is made before the loop, so encoding isn't part of the decode time.
    const std::vector<std::uint8_t> file = writer.bytes();
    for (auto _ : state) {
        // Parsing the file is timed together with decoding its one picture.
        const MbmReader reader(file, "strip.mbm");
        benchmark::DoNotOptimize(reader.image(0));
    }
    setLabel(state);
    state.counters["file_bytes"] = double(file.size());
}

// The work of one converter run, without process start and file system:
// unpack is MBM bytes to BMP bytes, build is BMP bytes to MBM bytes.
void BM_UnpackSkinC12(benchmark::State& state)
{
    // Setting up the MBM bytes stays outside the loop; the timed part parses them, decodes the
    // picture and writes the BMP.
    MbmWriter writer;
    writer.addImage(skinStrip(), *findDepthOption("c12"), {});
    const std::vector<std::uint8_t> file = writer.bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpWriter::write(MbmReader(file, "skin.mbm").image(0)));
}

void BM_BuildSkinC12(benchmark::State& state)
{
    const std::vector<std::uint8_t> bmp = BmpWriter::write(skinStrip());
    for (auto _ : state) {
        // The BMP is read anew in each run, since parsing it is part of a build.
        const BmpPicture picture = BmpReader::read(bmp, "skin.bmp");
        MbmWriter writer;
        writer.addImage(picture.image, *findDepthOption("c12"), picture.twips());
        benchmark::DoNotOptimize(writer.bytes());
    }
}

using Bytes = std::vector<std::uint8_t>;

// One picture and the depth to store it at. The mode is not owned and is dereferenced without a
// test, so it must be non-null and outlive the benchmarks.
struct Source
{
    RgbImage picture;
    const DepthMode* mode;
};

RgbImage noisyPicture(int width, int height)
{
    RgbImage picture(width, height);
    std::uint32_t seed = 11;
    // Goes over the bytes, not the pixels, so each channel gets its own step of the generator and
    // neighbouring pixels have nothing in common.
    for (std::uint8_t& b : picture.rgb) {
        seed = seed * 1664525u + 1013904223u;
        b = std::uint8_t(seed >> 24);
    }
    return picture;
}

// A round icon on a plain ground, or its mask.
RgbImage icon(int index, bool mask)
{
    RgbImage picture(13, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            // A disc around pixel (6, 6): (11, 8) gives 25 + 4 = 29 and is inside, (11, 9) gives
            // 34 and is outside. Column 12 gives at least 36, so the disc doesn't reach the edge.
            const bool inside = (x - 6) * (x - 6) + (y - 6) * (y - 6) < 30;
            Rgb c{255, 255, 255};
            if (inside)
                c = mask ? Rgb{0, 0, 0}
                         : Rgb{std::uint8_t(x * 19 + index * 7), std::uint8_t(y * 17), 200};
            // Icon and mask share the same disc, black in the mask. The index shifts red alone and
            // may wrap: x = 11 with index 36 gives 209 + 252 = 461, stored as 205.
            picture.setPixel(x, y, c);
        }
    return picture;
}

RgbImage smallPicture(int index)
{
    // Every seventh diagonal gets the default colour, and the index moves both the diagonals and
    // the colours, so neighbouring pictures in a set differ.
    RgbImage picture(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            picture.setPixel(x, y,
                             (x + y + index) % 7
                                 ? Rgb{std::uint8_t(x * 10 + index), std::uint8_t(y * 10),
                                       std::uint8_t(x * y + index * 3)}
                                 : Rgb{});
    return picture;
}

// The plain way: one call per pixel, and whole-picture copies between stages.
RgbImage peerUnpack(const MbmReader& reader, std::size_t index)
{
    const BitmapRecord& r = reader.bitmaps()[index];
    const Bytes pixels = reader.pixels(index);
    // Rows are spaced by the padded scan line length, which can be more than the pixels of a row
    // need; stepping by width would skew the picture.
    const std::size_t stride = scanlineBytes(std::uint64_t(r.header.width), r.header.bpp);
    RgbImage image(r.header.width, r.header.height);
    const unsigned bpp = r.header.bpp;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = pixels.data() + stride * std::size_t(y);
        for (int x = 0; x < image.width; ++x) {
            Rgb c;
            if (bpp < 8) {
                // Pixels fill a byte from its low bits up. At 4 bits, x = 3 starts at bit 12: byte
                // 1, shift 4, so the high half of the second byte.
                const unsigned bit = unsigned(x) * bpp;
                c = PixelPacker::expand(row[bit / 8] >> (bit % 8) & ((1u << bpp) - 1), *r.mode);
            } else if (bpp == 8) {
                c = PixelPacker::expand(row[x], *r.mode);
            } else if (bpp <= 16) {
                // Depths from 9 to 16 bits take two whole bytes per pixel, low byte first; a
                // 12-bit pixel is not packed tighter.
                c = PixelPacker::expand(std::uint32_t(row[2 * x] | row[2 * x + 1] << 8), *r.mode);
            } else {
                // Three or four bytes per pixel in the order blue, green, red; a fourth byte is
                // stepped over and not read.
                const std::uint8_t* p = row + std::size_t(x) * (bpp / 8);
                c = {p[2], p[1], p[0]};
            }
            image.setPixel(x, y, c);
        }
    }
    return image;
}

Bytes peerPack(const RgbImage& image, const DepthMode& mode)
{
    const std::size_t stride = scanlineBytes(std::uint64_t(image.width), mode.bpp);
    // The fill value stays visible in the padding at the end of rows. It must match what
    // PixelPacker::pack leaves there, because registerCase compares the two files byte by byte.
    Bytes buffer(stride * std::size_t(image.height), 0xFF);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = buffer.data() + stride * std::size_t(y);
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.pixel(x, y);
            if (mode.bpp < 8) {
                const unsigned bit = unsigned(x) * mode.bpp;
                const unsigned mask = (1u << mode.bpp) - 1;
                std::uint8_t& b = row[bit / 8];
                // Clears this pixel's bits, then sets them, leaving its neighbours in the byte
                // alone. At 4 bits, x = 3 clears 0xF0 of byte 1. The stored value must fit the
                // depth, or it would spill into the next pixel.
                b = std::uint8_t((b & ~(mask << bit % 8)) | PixelPacker::storedValue(c, mode)
                                                                << bit % 8);
            } else if (mode.bpp == 8) {
                row[x] = std::uint8_t(PixelPacker::storedValue(c, mode));
            } else if (mode.bpp <= 16) {
                const std::uint32_t v = PixelPacker::storedValue(c, mode);
                row[2 * x] = std::uint8_t(v);
                row[2 * x + 1] = std::uint8_t(v >> 8);
            } else {
                std::uint8_t* p = row + std::size_t(x) * (mode.bpp / 8);
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
                // The buffer starts as 0xFF, so the unused fourth byte has to be set to zero
                // explicitly.
                if (mode.bpp == 32) p[3] = 0;
            }
        }
    }
    return buffer;
}

// A file in memory: both sides write through it the way they write to a file,
// and its buffer is kept between runs.
class MemoryFile : public std::streambuf
{
public:
    Bytes bytes;
    void rewind()
    {
        // clear() keeps the vector's capacity, so later runs of the same size don't time memory
        // allocation.
        bytes.clear();
        m_pos = 0;
    }

protected:
    // Writes at the current position, over existing bytes or past the end. After a seek beyond the
    // end, the resize fills the gap with zeros.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::size_t end = m_pos + std::size_t(n);
        if (end > bytes.size()) bytes.resize(end);
        std::memcpy(bytes.data() + m_pos, s, std::size_t(n));
        m_pos = end;
        return n;
    }
    // No put area is ever set, so single characters put into the stream arrive here one by one and
    // go through xsputn.
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) {
            const char ch = char(c);
            xsputn(&ch, 1);
        }
        return c;
    }
    // Moves the position without touching the bytes, so a writer can ask where it is or go back
    // and overwrite a header. The open mode is ignored because there is just one position.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? off_type(m_pos)
                                                          : off_type(bytes.size());
        m_pos = std::size_t(base + off);
        return pos_type(off_type(m_pos));
    }
    pos_type seekpos(pos_type p, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(p), std::ios_base::beg, mode);
    }

private:
    std::size_t m_pos = 0;
};

Bytes unpackOurs(const Bytes& file)
{
    // Static, so the buffer survives from call to call; the result is returned as a copy.
    static MemoryFile target;
    std::ostream out(&target);
    const MbmReader reader(file, "case.mbm");
    for (std::size_t i = 0; i < reader.bitmaps().size(); ++i) {
        // Each bitmap becomes a BMP of its own, so the target starts over and the returned bytes
        // are those of the last bitmap. unpackPeer does the same, which keeps the two comparable.
        target.rewind();
        const BitmapRecord& r = reader.bitmaps()[i];
        const StoredPixels pixels = reader.storedPixels(i);
        const std::size_t stride = scanlineBytes(std::uint64_t(r.header.width), r.header.bpp);
        // The writer asks for one row at a time and the callback unpacks it straight into the
        // writer's buffer, with no whole RGB picture in between. The offset comes from y, so rows
        // may be asked for in any order.
        BmpWriter::write(r.header.width, r.header.height, out, [&](int y, std::uint8_t* rgb) {
            PixelPacker::unpackRow(pixels.data() + stride * std::size_t(y), r.header.width, *r.mode,
                                   rgb);
        });
    }
    return target.bytes;
}

Bytes unpackPeer(const Bytes& file)
{
    static MemoryFile target;
    std::ostream out(&target);
    const MbmReader reader(file, "case.mbm");
    for (std::size_t i = 0; i < reader.bitmaps().size(); ++i) {
        target.rewind();
        // Here the whole picture is decoded first and written afterwards, the stage that
        // unpackOurs does without.
        BmpWriter::write(peerUnpack(reader, i), out);
    }
    return target.bytes;
}

// The two vectors run in parallel: modes[i] is the depth for bmps[i], so modes must be at least as
// long.
Bytes buildOurs(const std::vector<Bytes>& bmps, const std::vector<const DepthMode*>& modes)
{
    static MemoryFile target;
    // Rewound once, not per picture as in unpackOurs, because all pictures go into one MBM file.
    target.rewind();
    std::ostream out(&target);
    MbmStreamWriter writer(out);
    for (std::size_t i = 0; i < bmps.size(); ++i) {
        const BmpPicture picture = BmpReader::read(bmps[i], "case.bmp");
        writer.addPixels(PixelPacker::pack(picture.image, *modes[i]), picture.image.width,
                         picture.image.height, *modes[i], picture.twips());
    }
    // The file must be finished before its bytes are taken from the target.
    writer.finish();
    return target.bytes;
}

Bytes buildPeer(const std::vector<Bytes>& bmps, const std::vector<const DepthMode*>& modes)
{
    MbmWriter writer;
    for (std::size_t i = 0; i < bmps.size(); ++i) {
        const BmpPicture picture = BmpReader::read(bmps[i], "case.bmp");
        // This copy is part of the measured plain way; dropping it would change what the pair
        // compares.
        const RgbImage copy = picture.image;
        writer.addPixels(peerPack(copy, *modes[i]), copy.width, copy.height, *modes[i],
                         picture.twips());
    }
    static MemoryFile target;
    target.rewind();
    std::ostream out(&target);
    // The complete file is built in memory and then copied to the target in one write, where
    // buildOurs streams it.
    const Bytes bytes = writer.bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return target.bytes;
}

// Registers "<name> build/ours|peer" and "<name> /u/ours|peer" for a set of
// pictures; the unpack runs on the file the build makes.
void registerCase(const std::string& name, const std::function<std::vector<Source>()>& make,
                  bool build = true)
{
    // Holds the inputs shared by the benchmarks of one case. They run long after registerCase has
    // returned, so each lambda keeps the data alive through the shared pointer.
    struct Data
    {
        std::vector<Bytes> bmps;
        std::vector<const DepthMode*> modes;
        Bytes mbm;
    };
    auto data = std::make_shared<Data>();
    auto ready = [data, make] {
        // The first benchmark of the case to run makes the data; later calls, including the
        // library's repeated calls of one benchmark, return at once. A filled bmps is the mark, so
        // make() must give at least one picture.
        if (!data->bmps.empty()) return;
        for (const Source& s : make()) {
            data->bmps.push_back(BmpWriter::write(s.picture));
            data->modes.push_back(s.mode);
        }
        data->mbm = buildOurs(data->bmps, data->modes);
        // Both ways must give identical bytes before anything is timed, otherwise the pair would
        // compare different work.
        if (data->mbm != buildPeer(data->bmps, data->modes) ||
            unpackOurs(data->mbm) != unpackPeer(data->mbm)) {
            std::fprintf(stderr, "ours and peer differ\n");
            std::exit(1);
        }
    };
    const auto add = [](const std::string& n, std::function<void(benchmark::State&)> f) {
        benchmark::RegisterBenchmark(n.c_str(), [f](benchmark::State& s) {
            f(s);
        })->Unit(benchmark::kMicrosecond);
    };
    if (build) {
        add(name + " build/ours", [=](benchmark::State& state) {
            // Called ahead of the loop, so making and checking the data isn't timed.
            ready();
            for (auto _ : state)
                benchmark::DoNotOptimize(buildOurs(data->bmps, data->modes));
        });
        add(name + " build/peer", [=](benchmark::State& state) {
            ready();
            for (auto _ : state)
                benchmark::DoNotOptimize(buildPeer(data->bmps, data->modes));
        });
    }
    add(name + " /u/ours", [=](benchmark::State& state) {
        ready();
        for (auto _ : state)
            benchmark::DoNotOptimize(unpackOurs(data->mbm));
    });
    add(name + " /u/peer", [=](benchmark::State& state) {
        ready();
        for (auto _ : state)
            benchmark::DoNotOptimize(unpackPeer(data->mbm));
    });
}

// The file is read once, at registration, and shared by both benchmarks. Unlike registerCase, this
// doesn't compare the two results.
void registerRealSample(const std::filesystem::path& path)
{
    auto file = std::make_shared<Bytes>();
    std::ifstream in(path, std::ios::binary);
    file->assign(std::istreambuf_iterator<char>(in), {});
    const std::string name = "real " + path.filename().string() + " /u";
    benchmark::RegisterBenchmark((name + "/ours").c_str(), [file](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(unpackOurs(*file));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), [file](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(unpackPeer(*file));
    })->Unit(benchmark::kMicrosecond);
}

void registerConverterCases()
{
    const std::filesystem::path samples = LUMAPLATE_MBM_SAMPLES;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that can't be opened gives an empty listing instead of an
    // exception, and the run goes on without real samples.
    for (const auto& entry : std::filesystem::directory_iterator(samples, error))
        if (entry.path().extension() == ".mbm") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the benchmarks in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        registerRealSample(f);
    registerCase("74 icons", [] {
        std::vector<Source> s;
        // 37 icons, each followed by its mask, make the 74 bitmaps, so the depth changes from one
        // bitmap to the next.
        for (int i = 0; i < 37; ++i) {
            s.push_back({icon(i, false), findDepthOption("c12")});
            s.push_back({icon(i, true), findDepthOption("1")});
        }
        return s;
    });
    // Must stay a reference: the lambda below keeps it and runs after this function has returned,
    // so it has to refer to the table entry and not to a loop copy.
    for (const DepthMode& m : kDepthModes)
        if (!m.option.empty())
            registerCase("skin /" + std::string(m.option), [&m] {
                return std::vector<Source>{{skinStrip(), &m}};
            });
    for (const char* option : {"c12", "c24", "8"})
        registerCase("1760x5000 /" + std::string(option), [option] {
            return std::vector<Source>{{noisyPicture(1760, 5000), findDepthOption(option)}};
        });
    registerCase("100 bitmaps", [] {
        std::vector<Source> s;
        for (int i = 0; i < 100; ++i)
            s.push_back({smallPicture(i), findDepthOption("c12")});
        return s;
    });
}

// The argument is the table index that modeAt expects. Entries with an empty option are left out.
void everyWrittenDepth(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < kDepthModes.size(); ++i)
        if (!kDepthModes[i].option.empty()) b->Arg(std::int64_t(i));
}

} // namespace

BENCHMARK(BM_Encode)->Apply(everyWrittenDepth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Apply(everyWrittenDepth)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UnpackSkinC12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSkinC12)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must come before the benchmarks are run. It reads the sample files but makes no pictures, so
    // cases that a filter leaves out cost little.
    registerConverterCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
