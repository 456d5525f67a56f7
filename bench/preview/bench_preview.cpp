// Timings of the preview passes on the built-in templates, beside two plain
// interpreters of the same recipes for scale: one per pixel through
// QImage::pixel/setPixel, and one through row pointers, one pixel and one rule
// search at a time. All of them read the same kept templates, so the ratios
// compare compositing with compositing.

#include "Compositor.h"
#include "PixelSources.h"
#include "Recipes.h"
#include "Renderers.h"
#include "SkinAdjust.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A skin whose elements and colours all differ, so every blend does real work.
Skin benchSkin()
{
    // The sums below are cut to a byte and so wrap: red at (100, 50) is 750 & 0xFF = 238. The
    // different factors keep the three channels from moving together.
    QImage strip(176, 500, QImage::Format_RGB888);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x + y * 11) & 0xFF));
    Skin skin;
    SplitStrip(strip, skin);
    return skin;
}

// Gives the colour one action puts at screen position (x, y). Leave returns the old colour, so the
// caller can write the result without a special case.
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
        // dx and dy turn a screen position into one inside the element: with dx = -4, screen
        // column 10 reads element column 6.
        return skin.element(a.element).pixel(x + a.dx, y + a.dy);
    case ActionKind::Leave:
        break;
    }
    return old;
}

void referenceCompose(const Recipe& recipe, QImage& target, const Skin& skin, int weight,
                      const QImage* start)
{
    // Taken from the kept templates, so decoding isn't counted again in each run.
    const QImage templ = keptResourceTemplate(recipe.templateId);
    // Steps run in recipe order on the same target. Blend and Leave depend on what earlier steps
    // have put there, so the order can't change.
    for (const Step& s : recipe.steps) {
        const Area& a = s.area;
        if (s.kind == StepKind::StartFromTemplate || s.kind == StepKind::StartFromPicture) {
            // start is dereferenced just for StartFromPicture, so it may be null for recipes
            // without that step and must be set for those with it.
            const QImage& src = s.kind == StepKind::StartFromTemplate ? templ : *start;
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    target.setPixel(x, y, src.pixel(x, y));
        } else if (s.kind == StepKind::Place || s.kind == StepKind::Blend) {
            // The element's own size decides how much is drawn; the area gives just the top left
            // corner.
            const QImage& e = skin.element(s.element);
            for (int y = 0; y < e.height(); ++y)
                for (int x = 0; x < e.width(); ++x) {
                    const QRgb sel = e.pixel(x, y);
                    QRgb out = sel;
                    if (s.kind == StepKind::Blend) {
                        const QRgb old = target.pixel(a.left + x, a.top + y);
                        // Weight 0 keeps the old value and 256 gives the new one. Division cuts
                        // toward zero: at weight 128, going from 10 to 7 gives 9, from 7 to 10
                        // gives 8. The other compositors must round the same way or
                        // checkSamePictures fails.
                        auto mix = [&](int o, int v) { return o + weight * (v - o) / 256; };
                        out = qRgb(mix(qRed(old), qRed(sel)), mix(qGreen(old), qGreen(sel)),
                                   mix(qBlue(old), qBlue(sel)));
                    }
                    target.setPixel(a.left + x, a.top + y, out);
                }
        } else {
            // The right and bottom edges belong to the area, hence <= in both loops.
            for (int y = a.top; y <= a.bottom; ++y)
                for (int x = a.left; x <= a.right; ++x) {
                    // The key comes from the template and not from the target, so earlier steps
                    // don't affect which rule applies.
                    const QRgb t = templ.pixel(x, y);
                    const Rgb key{std::uint8_t(qRed(t)), std::uint8_t(qGreen(t)),
                                  std::uint8_t(qBlue(t))};
                    // The first rule with a matching key wins; with no match, the step's default
                    // action stands.
                    const Action* action = &s.otherwise;
                    for (const Rule& r : s.ruleList())
                        if (r.key == key) {
                            action = &r.action;
                            break;
                        }
                    target.setPixel(
                        x, y, referenceAction(*action, skin, templ, target.pixel(x, y), x, y));
                }
        }
    }
}

using Interpreter = void (*)(const Recipe&, QImage&, const Skin&, int, const QImage*);

// Elements and screens are 24-bit RGB, templates 32-bit (as kept).
void rowPointerCompose(const Recipe& recipe, QImage& target, const Skin& skin, int weight,
                       const QImage* start)
{
    // This image must stay alive while its row pointers are in use below.
    const QImage templ = keptResourceTemplate(recipe.templateId);
    const qsizetype stride = target.bytesPerLine();
    // bits() detaches a shared image, so it is called once, before any pointer is formed; rows are
    // then found through the stride.
    uchar* out = target.bits();
    for (const Step& s : recipe.steps) {
        const Area& a = s.area;
        if (s.kind == StepKind::StartFromTemplate) {
            for (int y = 0; y < ScreenHeight; ++y) {
                // One template pixel is a whole 32-bit value, while the target moves on three
                // bytes per pixel.
                const QRgb* t = reinterpret_cast<const QRgb*>(templ.constScanLine(y));
                uchar* d = out + y * stride;
                for (int x = 0; x < ScreenWidth; ++x, d += 3) {
                    // The 24-bit format stores red first, then green, then blue.
                    d[0] = uchar(qRed(t[x]));
                    d[1] = uchar(qGreen(t[x]));
                    d[2] = uchar(qBlue(t[x]));
                }
            }
        } else if (s.kind == StepKind::StartFromPicture) {
            // Source and target are both 24-bit, so the pixel bytes of a row can be copied as they
            // are, without the row's padding.
            for (int y = 0; y < ScreenHeight; ++y)
                std::memcpy(out + y * stride, start->constScanLine(y), ScreenWidth * 3);
        } else if (s.kind == StepKind::Place || s.kind == StepKind::Blend) {
            const QImage& e = skin.element(s.element);
            for (int y = 0; y < e.height(); ++y) {
                const uchar* sel = e.constScanLine(y);
                uchar* d = out + (a.top + y) * stride + a.left * 3;
                // Counts bytes, not pixels, as the three channels are treated alike. The blend is
                // the formula of referenceCompose, done in int so that a negative difference
                // survives.
                for (int i = 0; i < e.width() * 3; ++i)
                    d[i] = s.kind == StepKind::Place ? sel[i]
                                                     : uchar(d[i] + weight * (sel[i] - d[i]) / 256);
            }
        } else {
            for (int y = a.top; y <= a.bottom; ++y) {
                const QRgb* t = reinterpret_cast<const QRgb*>(templ.constScanLine(y));
                uchar* d = out + y * stride;
                for (int x = a.left; x <= a.right; ++x) {
                    const Rgb key{std::uint8_t(qRed(t[x])), std::uint8_t(qGreen(t[x])),
                                  std::uint8_t(qBlue(t[x]))};
                    // The same search as in referenceCompose, repeated for each pixel even where
                    // neighbours share a key; that is the cost this version is meant to show.
                    const Action* action = &s.otherwise;
                    for (const Rule& r : s.ruleList())
                        if (r.key == key) {
                            action = &r.action;
                            break;
                        }
                    uchar* p = d + x * 3;
                    switch (action->kind) {
                    case ActionKind::SkinColour: {
                        const SkinColour c = skin.colour(action->colour);
                        p[0] = uchar(skinRed(c));
                        p[1] = uchar(skinGreen(c));
                        p[2] = uchar(skinBlue(c));
                        break;
                    }
                    case ActionKind::Fixed:
                        p[0] = action->fixed.r;
                        p[1] = action->fixed.g;
                        p[2] = action->fixed.b;
                        break;
                    case ActionKind::Template:
                        // The key is the template's pixel, so writing it back copies the template.
                        p[0] = key.r;
                        p[1] = key.g;
                        p[2] = key.b;
                        break;
                    case ActionKind::ElementPixel: {
                        const QImage& e = skin.element(action->element);
                        // Three bytes are one pixel; the position is shifted by dx and dy as in
                        // referenceAction.
                        std::memcpy(p, e.constScanLine(y + action->dy) + (x + action->dx) * 3, 3);
                        break;
                    }
                    case ActionKind::Leave:
                        break;
                    }
                }
            }
        }
    }
}

// Every screen in pass order, as renderAllScreens walks the same rows.
void interpretScreens(Interpreter compose, ScreenSet& screens, const Skin& skin, int w,
                      bool contactsOnly)
{
    // The order of the table matters: a screen that starts from another one reads that picture
    // from the same set, so it has to be there already.
    for (const ScreenRecipe& r : ScreenRecipes) {
        // Screens without columns are skipped in the contact pass and keep the picture they had.
        if (contactsOnly && r.columns == 0) continue;
        // A negative number means the screen starts from no other, and the interpreter then gets a
        // null start.
        const int from = r.startsFrom();
        compose(r.recipe, screens[r.id], skin, w, from >= 0 ? &screens[ScreenId(from)] : nullptr);
    }
}

void interpretAllScreens(Interpreter compose, ScreenSet& screens, const Skin& skin, int p)
{
    interpretScreens(compose, screens, skin, fullPassWeight(p), false);
}

// Here p becomes the blend weight through trackBarWeight, in the full pass through fullPassWeight,
// so the same p need not blend alike in both.
void interpretContactScreens(Interpreter compose, ScreenSet& screens, const Skin& skin, int p)
{
    interpretScreens(compose, screens, skin, trackBarWeight(p), true);
}

void referenceAllScreens(ScreenSet& screens, const Skin& skin, int p)
{
    interpretAllScreens(referenceCompose, screens, skin, p);
}

// The timings only mean something if all give the same pictures.
void checkSamePictures()
{
    Skin skin = benchSkin();
    ScreenSet fast, reference, rows, fastTrack, rowsTrack;
    // 14 for the full pass and 13 for the contact pass are the values the timings below use, so
    // the check covers the pictures that are timed.
    renderAllScreens(fast, skin, 14);
    referenceAllScreens(reference, skin, 14);
    interpretAllScreens(rowPointerCompose, rows, skin, 14);
    // Both contact sets start out fresh and not from a full pass, so the screens this pass skips
    // are equal on both sides.
    renderContactScreens(fastTrack, skin, 13);
    interpretContactScreens(rowPointerCompose, rowsTrack, skin, 13);
    for (int i = 0; i < ScreenCount; ++i) {
        const std::size_t n = std::size_t(i);
        // Comparing two QImages compares their contents, so one differing pixel is enough to fail.
        if (fast.screens[n] != reference.screens[n] || fast.screens[n] != rows.screens[n] ||
            fastTrack.screens[n] != rowsTrack.screens[n]) {
            std::fprintf(stderr, "screen %d differs from a reference\n", i);
            std::exit(1);
        }
    }
}

void BM_FullPass(benchmark::State& state)
{
    Skin skin = benchSkin();
    // One set serves all runs, so creating the screens isn't timed.
    ScreenSet screens;
    for (auto _ : state) {
        renderAllScreens(screens, skin, 14);
        // Makes the picture count as used, so the compiler can't drop the work. constBits() reads
        // without detaching, where bits() could copy the image.
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond);

void BM_TrackBarPass(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    // Fills the set first, so the contact screens find real pictures for the screens they start
    // from.
    renderAllScreens(screens, skin, 14);
    for (auto _ : state) {
        renderContactScreens(screens, skin, 13);
        benchmark::DoNotOptimize(screens.screens[2].constBits());
    }
}
BENCHMARK(BM_TrackBarPass)->Unit(benchmark::kMillisecond);

// The compositing alone: a source of this benchmark's own keeps the templates,
// decoded and converted before the timing starts.
void BM_FullPassWithoutDecoding(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    const TemplateSource ready = keptTemplates(decodeResourceTemplate);
    // Asks once for each template so that the source has them all before the loop; otherwise the
    // first run would include decoding.
    for (int i = 0; i < TemplateCount; ++i)
        ready(TemplateId(i));
    for (auto _ : state) {
        renderAllScreens(screens, skin, 14, ready);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPassWithoutDecoding)->Unit(benchmark::kMillisecond);

void BM_SevenTemplateDecodes(benchmark::State& state)
{
    // Calls the decoder directly, past any kept copies, so each run decodes and converts all the
    // templates again. This is the part BM_FullPassWithoutDecoding leaves out.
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
        // Same skin, same p and same reused set as BM_FullPass, so the two times can be set
        // against each other.
        referenceAllScreens(screens, skin, 14);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPassPerPixelReference)->Unit(benchmark::kMillisecond);

void BM_FullPassRowPointerReference(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    for (auto _ : state) {
        // The same pass through row pointers; the gap to the per-pixel version is what pixel() and
        // setPixel() cost.
        interpretAllScreens(rowPointerCompose, screens, skin, 14);
        benchmark::DoNotOptimize(screens.screens[6].constBits());
    }
}
BENCHMARK(BM_FullPassRowPointerReference)->Unit(benchmark::kMillisecond);

void BM_TrackBarPassRowPointerReference(benchmark::State& state)
{
    Skin skin = benchSkin();
    ScreenSet screens;
    // Filled by the interpreter that is timed, as BM_TrackBarPass fills its set with the renderer
    // it times.
    interpretAllScreens(rowPointerCompose, screens, skin, 14);
    for (auto _ : state) {
        interpretContactScreens(rowPointerCompose, screens, skin, 13);
        benchmark::DoNotOptimize(screens.screens[2].constBits());
    }
}
BENCHMARK(BM_TrackBarPassRowPointerReference)->Unit(benchmark::kMillisecond);

// What a pointer over the preview costs: the sources of every picture, worked
// out when asked and never during a pass.
void BM_SourcesOfAllScreens(benchmark::State& state)
{
    // The sources are worked out anew for each screen in each run, at the weight the timed full
    // pass uses; just one position is then looked up.
    for (auto _ : state)
        for (int i = 0; i < ScreenCount; ++i)
            benchmark::DoNotOptimize(attributeScreen(ScreenId(i), fullPassWeight(14)).at(0, 0));
}
BENCHMARK(BM_SourcesOfAllScreens)->Unit(benchmark::kMillisecond);

// A skin made from a photo with soft shapes and fine grain, as a camera's
// picture gives: many colours, so every element is real work for an adjustment.
Skin photoSkin()
{
    QImage photo(400, 300, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            // A repeating value from 0 to 8 that roughens the smooth ramps. Red runs from 0 to 255
            // across the width and can wrap with the grain: at (399, 0) it is 255 + 3 = 258,
            // stored as 2.
            const int grain = (x * 13 + y * 7) % 9;
            photo.setPixel(x, y,
                           qRgb((x * 255 / 399 + grain) & 0xFF, (60 + y / 2 + (x * y) % 23) & 0xFF,
                                (255 - x * 255 / 399 + grain * 2) & 0xFF));
        }
    return skinFromPhoto(photo, PhotoStyle::Dark);
}

// One step of the Adjust colours dialog: the adjusted skin, kept readable,
// for a slider value one away from the last.
void BM_AdjustStep(benchmark::State& state)
{
    // What depends on the starting skin alone is worked out as the dialog opens.
    const SkinAdjuster adjuster(photoSkin());
    ColourAdjustment a;
    a.contrast = 40;
    int step = 0;
    for (auto _ : state) {
        // Hue runs from 20 to 59 and then starts over. It differs from the run before, so a result
        // kept for the same setting would not help.
        a.hue = 20 + step;
        step = (step + 1) % 40;
        // The adjuster is const and keeps the starting skin, so each step begins from that skin
        // and adjustments don't add up over the runs.
        const AdjustedSkin adjusted = adjuster.adjust(a);
        benchmark::DoNotOptimize(adjusted.skin.colours.data());
    }
}
BENCHMARK(BM_AdjustStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs ahead of the argument handling, so it happens at each start, whatever the options. On a
    // difference it ends the program with status 1 and no timing is printed.
    checkSamePictures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
