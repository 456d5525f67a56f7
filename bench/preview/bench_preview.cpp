// Timings of the preview passes on the built-in templates, beside a plain
// per-pixel interpreter of the same recipes (QImage::pixel/setPixel) for scale.

#include "Compositor.h"
#include "Recipes.h"
#include "Renderers.h"
#include "SkinStrip.h"

#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// A skin whose elements and colours all differ, so every blend does real work.
Skin benchSkin()
{
    QImage strip(176, 500, QImage::Format_RGB888);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x + y * 11) & 0xFF));
    Skin skin;
    SplitStrip(strip, skin);
    return skin;
}

QRgb referenceAction(const Action& a, const Skin& skin, const QImage& templ, QRgb old, int x, int y)
{
    switch (a.kind) {
    case ActionKind::SkinColour:
        return skinColourToQRgb(skin.colour(a.colour));
    case ActionKind::Fixed:
        return qRgb(a.fixed.r, a.fixed.g, a.fixed.b);
    case ActionKind::Template:
        return templ.pixel(x, y);
    case ActionKind::ElementPixel:
        return skin.element(a.element).pixel(x + a.dx, y + a.dy);
    case ActionKind::Leave:
        break;
    }
    return old;
}

void referenceCompose(const Recipe& recipe, QImage& target, Skin& skin, int weight,
                      const QImage* start)
{
    const QImage templ = dropAlpha(decodeResourceTemplate(recipe.templateId));
    for (const Step& s : recipe.steps) {
        const Area& a = s.area;
        if (s.kind == StepKind::StartFromTemplate || s.kind == StepKind::StartFromPicture) {
            const QImage& src = s.kind == StepKind::StartFromTemplate ? templ : *start;
            for (int y = 0; y < 208; ++y)
                for (int x = 0; x < 176; ++x)
                    target.setPixel(x, y, src.pixel(x, y));
        } else if (s.kind == StepKind::Place || s.kind == StepKind::Blend) {
            const QImage& e = skin.element(s.element);
            for (int y = 0; y < e.height(); ++y)
                for (int x = 0; x < e.width(); ++x) {
                    const QRgb sel = e.pixel(x, y);
                    QRgb out = sel;
                    if (s.kind == StepKind::Blend) {
                        const QRgb old = target.pixel(a.left + x, a.top + y);
                        auto mix = [&](int o, int v) { return o + weight * (v - o) / 256; };
                        out = qRgb(mix(qRed(old), qRed(sel)), mix(qGreen(old), qGreen(sel)),
                                   mix(qBlue(old), qBlue(sel)));
                    }
                    target.setPixel(a.left + x, a.top + y, out);
                }
        } else {
            for (int y = a.top; y <= a.bottom; ++y)
                for (int x = a.left; x <= a.right; ++x) {
                    const QRgb t = templ.pixel(x, y);
                    const Rgb key{std::uint8_t(qRed(t)), std::uint8_t(qGreen(t)), std::uint8_t(qBlue(t))};
                    const Action* action = &s.otherwise;
                    for (const Rule& r : s.ruleList())
                        if (r.key == key) {
                            action = &r.action;
                            break;
                        }
                    target.setPixel(x, y, referenceAction(*action, skin, templ, target.pixel(x, y), x, y));
                }
        }
    }
}

void referenceAllScreens(ScreenSet& screens, Skin& skin, int p)
{
    using namespace recipes;
    const int w = fullPassWeight(p);
    referenceCompose(ScrAccRecipe, screens[ScreenId::ScrAcc], skin, w, nullptr);
    referenceCompose(ScrCont1Recipe, screens[ScreenId::ScrCont1], skin, w, nullptr);
    referenceCompose(ScrCont2Recipe, screens[ScreenId::ScrCont2], skin, w, nullptr);
    referenceCompose(ScrMenuRecipe, screens[ScreenId::ScrMenu], skin, w, &screens[ScreenId::ScrCont2]);
    referenceCompose(ScrChatRecipe, screens[ScreenId::ScrChat], skin, w, nullptr);
    referenceCompose(ScrSetRecipe, screens[ScreenId::ScrSet], skin, w, nullptr);
    referenceCompose(ScrIndRecipe, screens[ScreenId::ScrInd], skin, w, nullptr);
}

// The timings only mean something if both give the same pictures.
void checkSamePictures()
{
    Skin skin = benchSkin();
    ScreenSet fast, reference;
    renderAllScreens(fast, skin, 14);
    referenceAllScreens(reference, skin, 14);
    for (int i = 0; i < ScreenCount; ++i)
        if (fast.screens[std::size_t(i)] != reference.screens[std::size_t(i)]) {
            std::fprintf(stderr, "screen %d differs from the per-pixel reference\n", i);
            std::exit(1);
        }
}

void BM_FullPass(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    for (auto _ : state) {
        renderAllScreens(screens, skin, 14);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond);

void BM_TrackBarPass(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    renderAllScreens(screens, skin, 14);
    for (auto _ : state) {
        renderContactScreens(screens, skin, 13);
        benchmark::DoNotOptimize(screens.screens[2].constBits());
    }
}
BENCHMARK(BM_TrackBarPass)->Unit(benchmark::kMillisecond);

// The compositing alone: the templates come decoded already.
void BM_FullPassWithoutDecoding(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    std::array<QImage, TemplateCount> decoded;
    for (int i = 0; i < TemplateCount; ++i)
        decoded[std::size_t(i)] = decodeResourceTemplate(TemplateId(i));
    const TemplateSource ready = [&](TemplateId id) { return decoded[std::size_t(id)]; };
    for (auto _ : state) {
        renderAllScreens(screens, skin, 14, ready);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPassWithoutDecoding)->Unit(benchmark::kMillisecond);

void BM_SevenTemplateDecodes(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < TemplateCount; ++i)
            benchmark::DoNotOptimize(dropAlpha(decodeResourceTemplate(TemplateId(i))).constBits());
}
BENCHMARK(BM_SevenTemplateDecodes)->Unit(benchmark::kMillisecond);

void BM_FullPassPerPixelReference(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    for (auto _ : state) {
        referenceAllScreens(screens, skin, 14);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPassPerPixelReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    checkSamePictures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
