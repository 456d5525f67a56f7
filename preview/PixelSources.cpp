/*
 * Works out which skin element, skin colour, fixed mark or template pixel painted each pixel of a
 * composed screen, by replaying the recipe's steps with sources in place of colours. The attribute
 * functions fill a ScreenSources grid step by step, later steps writing over earlier ones, so the
 * step handling and rule matching must agree with compose in Compositor.cpp. The remaining
 * functions read a finished grid or one of its entries: they turn a source into a name, colour or
 * caption, collect the pixels it paints, or draw the whole screen as a coloured map.
 */
#include "PixelSources.h"

#include "Captions.h"
#include "Recipes.h"
#include "StripLayout.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <stdexcept>

namespace {

constexpr Rgb ScreenWhite = Key::White;

Source elementSource(SkinElementId e, int x, int y)
{
    // Eight bits hold any screen-sized offset: on a 176x208 screen the largest are 175 and 207.
    return {SourceKind::Element, std::uint8_t(e), std::uint8_t(x), std::uint8_t(y), {}};
}

// Screen pixel (x, y) plus the action's offset gives the element pixel: (34, 45) with dx 0 and dy
// -40 is element pixel (34, 5). A template source stores no position, since sourceColour takes the
// screen position itself. Leave yields a None source, which must not be written to the grid.
Source actionSource(const Action& a, TemplateId templ, int x, int y)
{
    switch (a.kind) {
    case ActionKind::SkinColour:
        return {SourceKind::Colour, std::uint8_t(a.colour), 0, 0, {}};
    case ActionKind::Fixed:
        return {SourceKind::Mark, 0, 0, 0, a.fixed};
    case ActionKind::Template:
        return {SourceKind::Template, std::uint8_t(templ), 0, 0, {}};
    case ActionKind::ElementPixel:
        return elementSource(a.element, x + a.dx, y + a.dy);
    case ActionKind::Leave:
        break;
    }
    return {};
}

// The action a key scan takes at a template pixel: the first rule whose key
// equals it, else the default, as the compositor decides.
const Action& actionAt(const Step& s, std::uint32_t px)
{
    // The key is packed without alpha, so px must arrive masked to its low 24 bits; magenta, for
    // one, compares as 0xFF00FF. The result refers into the step, which has to outlive its use.
    for (const Rule& r : s.ruleList())
        if (((std::uint32_t(r.key.r) << 16) | (std::uint32_t(r.key.g) << 8) | r.key.b) == px)
            return r.action;
    return s.otherwise;
}

void placeSources(ScreenSources& out, const Step& s)
{
    // Writing an empty under as well makes the pixel unblended again, whatever bar was mixed in
    // before.
    for (int y = s.area.top; y <= s.area.bottom; ++y)
        for (int x = s.area.left; x <= s.area.right; ++x)
            out.at(x, y) = {elementSource(s.element, x - s.area.left, y - s.area.top), {}};
}

// A weight of 0 leaves every pixel as it was and 256 gives the element's own;
// any other mixes the two. A bar blended over a blend hides the older bar.
void blendSources(ScreenSources& out, const Step& s, int weight)
{
    if (weight == 0) return;
    // At 256 the compositor's old + 256 * (sel - old) / 256 is exactly sel, so nothing of the
    // ground remains to be named.
    if (weight == 256) return placeSources(out, s);
    for (int y = s.area.top; y <= s.area.bottom; ++y)
        for (int x = s.area.left; x <= s.area.right; ++x) {
            PixelSource& p = out.at(x, y);
            // The new value is built before it is assigned, so p.top here is still the ground.
            // Only one layer is kept: B blended with A gives A over B, and a further bar C gives C
            // over A.
            p = {elementSource(s.element, x - s.area.left, y - s.area.top), p.top};
        }
}

void scanSources(ScreenSources& out, const Step& s, const QImage& templ, TemplateId id)
{
    for (int y = s.area.top; y <= s.area.bottom; ++y) {
        const auto* t = reinterpret_cast<const std::uint32_t*>(templ.constScanLine(y));
        for (int x = s.area.left; x <= s.area.right; ++x) {
            const Action& a = actionAt(s, t[x] & 0xFFFFFFu);
            // Leave must keep the earlier entry. Storing its None source would lose the real
            // painter, and a later blend would then have None beneath it and pass for unblended.
            if (a.kind != ActionKind::Leave) out.at(x, y) = {actionSource(a, id, x, y), {}};
        }
    }
}

QString hexColour(QRgb c)
{
    // The mask drops the alpha byte and the padding keeps six digits: 0xFF00000A becomes
    // "#00000A".
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Starting from a mark instead of None gives each pixel a real top source, which blended() relies
// on once a bar is laid over it.
ScreenSources::ScreenSources()
    : m_pixels(std::size_t(ScreenWidth * ScreenHeight),
               PixelSource{{SourceKind::Mark, 0, 0, 0, ScreenWhite}, {}})
{
}

ScreenSources attributeRecipe(const Recipe& recipe, const TemplateSource& templates, int weight,
                              const ScreenSources* start)
{
    // scanSources reads the rows as 32-bit values, so the template goes through the same
    // conversion that compose uses.
    const QImage templ = compositingTemplate(templates(recipe.templateId));
    if (templ.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(QStringLiteral("template %1: is not %2x%3")
                                     .arg(templateName(recipe.templateId))
                                     .arg(ScreenWidth)
                                     .arg(ScreenHeight)
                                     .toStdString());
    ScreenSources out;
    for (const Step& s : recipe.steps) {
        switch (s.kind) {
        case StepKind::Place:
            placeSources(out, s);
            break;
        case StepKind::Blend:
            blendSources(out, s, weight);
            break;
        case StepKind::Scan:
            scanSources(out, s, templ, recipe.templateId);
            break;
        case StepKind::StartFromTemplate:
            out = ScreenSources();
            // With no rules each pixel falls to the default action, so the whole screen is
            // attributed to the template.
            scanSources(out, recipes::scan(recipes::WholeScreen, {}, recipes::templatePixel()),
                        templ, recipe.templateId);
            break;
        case StepKind::StartFromPicture:
            if (!start)
                throw std::logic_error("this recipe starts from a picture that was not given");
            out = *start;
            break;
        }
    }
    return out;
}

// Recurses down the chain of starting screens until one has a negative startsFrom, then attributes
// each recipe on the way back with the same weight. The chain must therefore end. The local start
// outlives the call that takes its address.
ScreenSources attributeScreen(ScreenId screen, int weight, const TemplateSource& templates)
{
    const ScreenRecipe& r = screenRecipe(screen);
    const int from = r.startsFrom();
    if (from < 0) return attributeRecipe(r.recipe, templates, weight);
    const ScreenSources start = attributeScreen(ScreenId(from), weight, templates);
    return attributeRecipe(r.recipe, templates, weight, &start);
}

// Pixel position and mark colour are left out, so all pixels of an element share one name, and so
// do marks of different colours. sourceMap groups by this name.
QString sourceName(const Source& s)
{
    switch (s.kind) {
    case SourceKind::Element:
        return QString::fromLatin1(ElementPlaces[s.id].name);
    case SourceKind::Colour:
        return QString::fromLatin1(ColourPlaces[s.id].name);
    case SourceKind::Template:
        return QStringLiteral("template");
    case SourceKind::Mark:
        return QStringLiteral("mark");
    case SourceKind::None:
        break;
    }
    return {};
}

QString sourceName(const PixelSource& p)
{
    if (!p.blended()) return sourceName(p.top);
    return sourceName(p.top) + QLatin1Char('+') + sourceName(p.under);
}

QRgb sourceColour(const Source& s, const Skin& skin, const TemplateSource& templates, int x, int y)
{
    switch (s.kind) {
    case SourceKind::Element:
        // The element is read at the source's own pixel, the template at the screen's (x, y).
        // Forcing the alpha byte to full makes the result opaque.
        return skin.element(SkinElementId(s.id)).pixel(s.x, s.y) | 0xFF000000u;
    case SourceKind::Colour:
        return skinColourToQRgb(skin.colour(SkinColourId(s.id)));
    case SourceKind::Template:
        return templates(TemplateId(s.id)).pixel(x, y) | 0xFF000000u;
    case SourceKind::Mark:
        return qRgb(s.fixed.r, s.fixed.g, s.fixed.b);
    case SourceKind::None:
        break;
    }
    return 0;
}

QString sourceCaption(const Source& s, const LanguageTable& lang)
{
    switch (s.kind) {
    case SourceKind::Element:
        return elementCaption(lang, SkinElementId(s.id));
    case SourceKind::Colour:
        return colourCaption(lang, SkinColourId(s.id));
    case SourceKind::Template:
        return lang.row(Row::SourceTemplate);
    case SourceKind::Mark:
        if (s.fixed == Key::Black) return lang.row(Row::FixedBlack);
        if (s.fixed == Key::Blue) return lang.row(Row::FixedBlue);
        if (s.fixed == Key::White) return lang.row(Row::FixedWhite);
        return lang.row(Row::SourceMark);
    case SourceKind::None:
        break;
    }
    return {};
}

QString sourceText(const PixelSource& p, const LanguageTable& lang, const Skin& skin,
                   const TemplateSource& templates, int x, int y)
{
    const QString dash = QStringLiteral(" \u2014 ");
    auto one = [&](const Source& s) {
        QString text = sourceCaption(s, lang);
        if (s.kind == SourceKind::Element)
            text += dash + QStringLiteral("%1, %2").arg(s.x).arg(s.y);
        return text + dash + hexColour(sourceColour(s, skin, templates, x, y));
    };
    // A blend lists each side with its own unmixed colour, not the colour seen on screen.
    if (!p.blended()) return one(p.top);
    // Both texts go into one arg call, so a percent sign in the first is not taken for a
    // placeholder of the second.
    return lang.row(Row::SourceOver).arg(one(p.top), one(p.under));
}

QList<QPoint> sourceRegion(const ScreenSources& sources, const Source& s)
{
    QList<QPoint> points;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (sources.at(x, y).names(s)) points.append(QPoint(x, y));
    return points;
}

SourceMap sourceMap(const ScreenSources& sources)
{
    SourceMap map{QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888), {}};
    QHash<QString, QRgb> colours;
    QSet<QRgb> used;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const QString name = sourceName(sources.at(x, y));
            auto it = colours.constFind(name);
            if (it == colours.constEnd()) {
                // Hues a golden angle apart, in three strengths: neighbours in
                // the legend stay far apart, and no two sources share a colour.
                QRgb c = 0;
                // The search starts at the number of names so far: i = 4 gives hue 548 % 360 =
                // 188, saturation 185 and value 150. If that colour is taken, the next i is tried.
                for (int i = int(colours.size());; ++i) {
                    c = QColor::fromHsv((i * 137) % 360, 255 - (i % 3) * 70, 240 - (i / 3 % 2) * 90)
                            .rgb();
                    if (!used.contains(c)) break;
                }
                used.insert(c);
                // Inserting may move the table's entries, so the iterator is taken afresh from
                // insert before it is read below.
                it = colours.insert(name, c);
                map.legend.append({c, name});
            }
            map.picture.setPixel(x, y, *it);
        }
    return map;
}
