#pragma once

#include "Compositor.h"
#include "LanguageTable.h"
#include "ScreenSet.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// What paints each pixel of a composed screen, worked out from the same recipe
// steps that compose it. Nothing here runs during a preview pass: a caller asks
// for one screen when it wants to know.

// A skin element (and the pixel of it), a skin colour, a fixed colour the
// recipe writes (or the screen's white no step covers), or the template's own
// pixel.
enum class SourceKind : std::uint8_t { None, Template, Mark, Colour, Element };

struct Source
{
    SourceKind kind = SourceKind::None;
    std::uint8_t id = 0;       // the element, colour or template
    std::uint8_t x = 0, y = 0; // the element's pixel
    Rgb fixed{};               // a mark's colour

    // The same element, colour, template or mark colour, at any of its pixels.
    constexpr bool sameAs(const Source& o) const
    {
        return kind == o.kind && id == o.id && (kind != SourceKind::Mark || fixed == o.fixed);
    }
    friend constexpr bool operator==(const Source&, const Source&) = default;
};

// One source, or a selection bar blended over what lay beneath it.
struct PixelSource
{
    Source top;
    Source under; // SourceKind::None unless blended

    constexpr bool blended() const { return under.kind != SourceKind::None; }
    // Whether the source paints this pixel, alone or as either side of a blend.
    constexpr bool names(const Source& s) const { return top.sameAs(s) || under.sameAs(s); }
};

class ScreenSources
{
public:
    // A screen no step has written: the white of its creation everywhere.
    ScreenSources();

    const PixelSource& at(int x, int y) const { return m_pixels[std::size_t(y * ScreenWidth + x)]; }
    PixelSource& at(int x, int y) { return m_pixels[std::size_t(y * ScreenWidth + x)]; }

private:
    std::vector<PixelSource> m_pixels;
};

// The sources of the pixels a recipe composes with this blend weight, as
// compose paints them. start gives the sources of the picture a "start from a
// picture" step copies. Throws as compose does for a template it cannot have.
ScreenSources attributeRecipe(const Recipe& recipe, const TemplateSource& templates, int weight,
                              const ScreenSources* start = nullptr);

// The sources of one screen of a pass with this weight, with the screens it
// starts from worked out first.
ScreenSources attributeScreen(ScreenId screen, int weight,
                              const TemplateSource& templates = keptResourceTemplate);

// The internal name: the element's or colour's name, "template", "mark", or
// "A+B" for A blended over B.
QString sourceName(const Source& s);
QString sourceName(const PixelSource& p);

// The colour the source gives the screen pixel (x, y): the element's pixel,
// the skin colour, the mark or the template's pixel there.
QRgb sourceColour(const Source& s, const Skin& skin, const TemplateSource& templates, int x, int y);

// The source as the user reads it: the skin map's caption of the element or
// colour, the element's pixel and the colour, e.g. "Chat background — 34, 5 —
// #3A5F8C"; a blend is the bar over its ground.
QString sourceCaption(const Source& s, const LanguageTable& lang);
QString sourceText(const PixelSource& p, const LanguageTable& lang, const Skin& skin,
                   const TemplateSource& templates, int x, int y);

// The pixels of a screen the source paints, alone or in a blend.
QList<QPoint> sourceRegion(const ScreenSources& sources, const Source& s);

// A picture of the screen with each source in its own flat colour, and the
// colours with the sources' names in order of first appearance, row by row.
struct SourceMap
{
    QImage picture; // 176x208, 24-bit RGB
    QList<std::pair<QRgb, QString>> legend;
};
SourceMap sourceMap(const ScreenSources& sources);
