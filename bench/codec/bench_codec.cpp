// Encode and decode of a 176 x 500 skin strip at every depth the converter
// writes: picture -> MBM bytes, and MBM bytes -> picture.
#include "BmpReader.h"
#include "BmpWriter.h"
#include "MbmReader.h"
#include "MbmWriter.h"
#include "Palettes.h"

#include <benchmark/benchmark.h>

using namespace lumaplate::mbm;

namespace {

// Flat bars and backgrounds with gradients and a noisy band, like a skin.
RgbImage skinStrip()
{
    RgbImage strip(176, 500);
    std::uint32_t seed = 7;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            Rgb c{40, 90, 160};
            if (y % 100 < 20)
                c = {std::uint8_t(x), std::uint8_t(y), 200};
            else if (y % 100 < 30)
                c = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8)};
            strip.setPixel(x, y, c);
        }
    return strip;
}

const DepthMode &modeAt(std::int64_t index)
{
    return kDepthModes[std::size_t(index)];
}

void setLabel(benchmark::State &state)
{
    state.SetLabel("/" + std::string(modeAt(state.range(0)).option));
}

void BM_Encode(benchmark::State &state)
{
    const RgbImage strip = skinStrip();
    Palettes::inverse256(); // built once per process, not per picture
    for (auto _ : state) {
        MbmWriter writer;
        writer.addImage(strip, modeAt(state.range(0)), {});
        benchmark::DoNotOptimize(writer.bytes());
    }
    setLabel(state);
}

void BM_Decode(benchmark::State &state)
{
    MbmWriter writer;
    writer.addImage(skinStrip(), modeAt(state.range(0)), {});
    const std::vector<std::uint8_t> file = writer.bytes();
    for (auto _ : state) {
        const MbmReader reader(file, "strip.mbm");
        benchmark::DoNotOptimize(reader.image(0));
    }
    setLabel(state);
    state.counters["file_bytes"] = double(file.size());
}

// The work of one converter run, without process start and file system:
// unpack is MBM bytes to BMP bytes, build is BMP bytes to MBM bytes.
void BM_UnpackSkinC12(benchmark::State &state)
{
    MbmWriter writer;
    writer.addImage(skinStrip(), *findDepthOption("c12"), {});
    const std::vector<std::uint8_t> file = writer.bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpWriter::write(MbmReader(file, "skin.mbm").image(0)));
}

void BM_BuildSkinC12(benchmark::State &state)
{
    const std::vector<std::uint8_t> bmp = BmpWriter::write(skinStrip());
    for (auto _ : state) {
        const BmpPicture picture = BmpReader::read(bmp, "skin.bmp");
        MbmWriter writer;
        writer.addImage(picture.image, *findDepthOption("c12"), picture.twips());
        benchmark::DoNotOptimize(writer.bytes());
    }
}

void everyWrittenDepth(benchmark::internal::Benchmark *b)
{
    for (std::size_t i = 0; i < kDepthModes.size(); ++i)
        if (!kDepthModes[i].option.empty())
            b->Arg(std::int64_t(i));
}

} // namespace

BENCHMARK(BM_Encode)->Apply(everyWrittenDepth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Apply(everyWrittenDepth)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UnpackSkinC12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSkinC12)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
