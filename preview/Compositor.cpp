#include "Compositor.h"

#include "ScreenSet.h"
#include "StripLayout.h"

#include <cstring>

namespace {

std::uint32_t packed(Rgb c)
{
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

std::string elementName(SkinElementId id)
{
    return elementPlace(id).name;
}

// An element that is read pixel by pixel is made 24-bit RGB on the skin itself.
const QImage& readElement(Skin& skin, SkinElementId id)
{
    QImage& e = skin.element(id);
    if (e.format() != QImage::Format_RGB888)
        e = dropAlpha(e);
    return e;
}

void checkElementFits(const QImage& e, SkinElementId id, const Area& a)
{
    if (e.width() != a.width() || e.height() != a.height())
        throw std::logic_error("element " + elementName(id) + " does not match its area");
}

// The target's pixels, reached row by row without detaching on every access.
struct Canvas
{
    uchar* bits;
    qsizetype bytesPerLine;
    uchar* row(int y) const { return bits + y * bytesPerLine; }
};

struct Composition
{
    QImage& target;
    Skin& skin;
    const QImage& templ;
    const CompositionInputs& inputs;
};

void placeElement(Composition& c, const Step& s)
{
    const QImage& stored = c.skin.element(s.element);
    const QImage e = stored.format() == QImage::Format_RGB888 ? stored : dropAlpha(stored);
    checkElementFits(e, s.element, s.area);
    const Canvas canvas{c.target.bits(), c.target.bytesPerLine()};
    const std::size_t rowBytes = std::size_t(e.width()) * 3;
    for (int r = 0; r < e.height(); ++r)
        std::memcpy(canvas.row(s.area.top + r) + s.area.left * 3, e.constScanLine(r), rowBytes);
}

// new = old + trunc(w * (sel - old) / 256) per channel; C++ division truncates
// toward zero, so a channel one step away from the element never moves.
void blendElement(Composition& c, const Step& s)
{
    const QImage& e = readElement(c.skin, s.element);
    checkElementFits(e, s.element, s.area);
    const int w = c.inputs.weight;
    const Canvas canvas{c.target.bits(), c.target.bytesPerLine()};
    const int rowBytes = e.width() * 3;
    for (int r = 0; r < e.height(); ++r) {
        const uchar* sel = e.constScanLine(r);
        uchar* d = canvas.row(s.area.top + r) + s.area.left * 3;
        for (int i = 0; i < rowBytes; ++i) {
            const int old = d[i];
            d[i] = uchar(old + w * (int(sel[i]) - old) / 256);
        }
    }
}

// A rule's action with the skin colour, element and offset looked up once.
struct ResolvedAction
{
    ActionKind kind;
    uchar rgb[3];
    const uchar* elementBits;
    qsizetype elementBytesPerLine;
    int dx, dy;
};

ResolvedAction resolve(Composition& c, const Action& a, const Area& area)
{
    ResolvedAction r{a.kind, {0, 0, 0}, nullptr, 0, a.dx, a.dy};
    if (a.kind == ActionKind::SkinColour) {
        const SkinColour colour = c.skin.colour(a.colour);
        r.rgb[0] = uchar(skinRed(colour));
        r.rgb[1] = uchar(skinGreen(colour));
        r.rgb[2] = uchar(skinBlue(colour));
        r.kind = ActionKind::Fixed;
    } else if (a.kind == ActionKind::Fixed) {
        r.rgb[0] = a.fixed.r;
        r.rgb[1] = a.fixed.g;
        r.rgb[2] = a.fixed.b;
    } else if (a.kind == ActionKind::ElementPixel) {
        const QImage& e = readElement(c.skin, a.element);
        if (area.left + a.dx < 0 || area.top + a.dy < 0 || area.right + a.dx >= e.width() ||
            area.bottom + a.dy >= e.height())
            throw std::logic_error("element " + elementName(a.element) +
                                   " does not cover its scan area");
        r.elementBits = e.constBits();
        r.elementBytesPerLine = e.bytesPerLine();
    }
    return r;
}

void keyScan(Composition& c, const Step& s)
{
    const int n = s.ruleCount;
    std::uint32_t keys[MaxRules];
    ResolvedAction actions[MaxRules + 1];
    for (int i = 0; i < n; ++i) {
        keys[i] = packed(s.rules[std::size_t(i)].key);
        actions[i] = resolve(c, s.rules[std::size_t(i)].action, s.area);
    }
    actions[n] = resolve(c, s.otherwise, s.area);

    const Canvas canvas{c.target.bits(), c.target.bytesPerLine()};
    for (int y = s.area.top; y <= s.area.bottom; ++y) {
        const uchar* t = c.templ.constScanLine(y);
        uchar* d = canvas.row(y);
        for (int x = s.area.left; x <= s.area.right; ++x) {
            const uchar* tp = t + x * 3;
            const std::uint32_t px =
                (std::uint32_t(tp[0]) << 16) | (std::uint32_t(tp[1]) << 8) | tp[2];
            int i = 0;
            while (i < n && keys[i] != px)
                ++i;
            const ResolvedAction& a = actions[i];
            uchar* dp = d + x * 3;
            switch (a.kind) {
            case ActionKind::Fixed:
                dp[0] = a.rgb[0];
                dp[1] = a.rgb[1];
                dp[2] = a.rgb[2];
                break;
            case ActionKind::Template:
                dp[0] = tp[0];
                dp[1] = tp[1];
                dp[2] = tp[2];
                break;
            case ActionKind::ElementPixel: {
                const uchar* ep = a.elementBits + (y + a.dy) * a.elementBytesPerLine +
                                  (x + a.dx) * 3;
                dp[0] = ep[0];
                dp[1] = ep[1];
                dp[2] = ep[2];
                break;
            }
            case ActionKind::SkinColour: // resolved to Fixed above
            case ActionKind::Leave:
                break;
            }
        }
    }
}

void startFrom(Composition& c, const QImage& source)
{
    if (source.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::logic_error("a screen can only start from a 176x208 picture");
    c.target = dropAlpha(source).copy();
}

QImage prepareTemplate(TemplateId id, const TemplateSource& templates)
{
    const QImage decoded = templates(id);
    if (decoded.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(QStringLiteral("template %1: is %2x%3 pixels, not 176x208")
                                     .arg(templateName(id))
                                     .arg(decoded.width())
                                     .arg(decoded.height())
                                     .toStdString());
    return dropAlpha(decoded);
}

} // namespace

QImage dropAlpha(const QImage& image)
{
    if (image.format() == QImage::Format_RGB888)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    // Straight (not premultiplied) RGBA keeps the colour channels as stored.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QImage out(rgba.size(), QImage::Format_RGB888);
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* s = rgba.constScanLine(y);
        uchar* d = out.scanLine(y);
        for (int x = 0; x < rgba.width(); ++x) {
            d[x * 3] = s[x * 4];
            d[x * 3 + 1] = s[x * 4 + 1];
            d[x * 3 + 2] = s[x * 4 + 2];
        }
    }
    return out;
}

void compose(const Recipe& recipe, QImage& target, Skin& skin, const TemplateSource& templates,
             const CompositionInputs& inputs)
{
    const QImage templ = prepareTemplate(recipe.templateId, templates);
    if (target.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::logic_error("a screen picture must be 176x208");
    if (target.format() != QImage::Format_RGB888)
        target = target.convertToFormat(QImage::Format_RGB888);

    Composition c{target, skin, templ, inputs};
    for (const Step& s : recipe.steps) {
        switch (s.kind) {
        case StepKind::Place:
            placeElement(c, s);
            break;
        case StepKind::Blend:
            blendElement(c, s);
            break;
        case StepKind::Scan:
            keyScan(c, s);
            break;
        case StepKind::StartFromTemplate:
            startFrom(c, templ);
            break;
        case StepKind::StartFromPicture:
            if (!inputs.startPicture)
                throw std::logic_error("this recipe starts from a picture that was not given");
            startFrom(c, *inputs.startPicture);
            break;
        }
    }
}
