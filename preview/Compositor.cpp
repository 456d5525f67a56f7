#include "Compositor.h"

#include "ScreenSet.h"
#include "StripLayout.h"

#include <cstring>

namespace {

std::uint32_t packed(Rgb c)
{
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

void checkElementFits(const QImage& e, SkinElementId id, const Area& a)
{
    if (e.width() != a.width() || e.height() != a.height())
        throw std::runtime_error("element " + std::string(elementPlace(id).name) + " is " +
                                 sizeText(e.width(), e.height()) + " pixels, its area is " +
                                 sizeText(a.width(), a.height()));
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
    const Skin& skin;
    const QImage& templ;
    const CompositionInputs& inputs;
    // Elements of another pixel form, made 24-bit RGB for this composition only:
    // the skin is only read.
    std::array<QImage, SkinElementCount> converted{};
};

// An element as 24-bit RGB. The skin's elements are kept so from the start;
// one that is not is converted once per composition, never on the skin.
const QImage& readElement(Composition& c, SkinElementId id)
{
    const QImage& e = c.skin.element(id);
    if (e.format() == QImage::Format_RGB888) return e;
    QImage& copy = c.converted[std::size_t(id)];
    if (copy.isNull()) copy = dropAlpha(e);
    return copy;
}

void placeElement(Composition& c, const Step& s)
{
    const QImage& e = readElement(c, s.element);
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
    const QImage& e = readElement(c, s.element);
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
        const QImage& e = readElement(c, a.element);
        if (area.left + a.dx < 0 || area.top + a.dy < 0 || area.right + a.dx >= e.width() ||
            area.bottom + a.dy >= e.height())
            throw std::runtime_error("element " + std::string(elementPlace(a.element).name) + " (" +
                                     sizeText(e.width(), e.height()) +
                                     " pixels) does not cover its scan area");
        r.elementBits = e.constBits();
        r.elementBytesPerLine = e.bytesPerLine();
    }
    return r;
}

// Template pixels are 32-bit 0xAARRGGBB; the alpha byte is never looked at.
const std::uint32_t* templateRow(const QImage& templ, int y)
{
    return reinterpret_cast<const std::uint32_t*>(templ.constScanLine(y));
}

void fillRun(uchar* d, int from, int to, uchar r, uchar g, uchar b)
{
    for (uchar* p = d + from * 3; p < d + to * 3; p += 3) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
}

// Carries out one action on the target pixels [from, to) of row y, whose
// template pixels all equal px.
void applyRun(const ResolvedAction& a, uchar* d, int y, int from, int to, std::uint32_t px)
{
    switch (a.kind) {
    case ActionKind::Fixed:
        fillRun(d, from, to, a.rgb[0], a.rgb[1], a.rgb[2]);
        break;
    case ActionKind::Template:
        fillRun(d, from, to, uchar(px >> 16), uchar(px >> 8), uchar(px));
        break;
    case ActionKind::ElementPixel:
        std::memcpy(d + from * 3,
                    a.elementBits + (y + a.dy) * a.elementBytesPerLine + (from + a.dx) * 3,
                    std::size_t(to - from) * 3);
        break;
    case ActionKind::SkinColour: // resolved to Fixed
    case ActionKind::Leave:
        break;
    }
}

// Templates are mostly long runs of one colour, so each run is matched
// against the rules once and handled as a whole.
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
    const int end = s.area.right + 1;
    for (int y = s.area.top; y <= s.area.bottom; ++y) {
        const std::uint32_t* t = templateRow(c.templ, y);
        uchar* d = canvas.row(y);
        int x = s.area.left;
        while (x < end) {
            const std::uint32_t px = t[x] & 0xFFFFFFu;
            int runEnd = x + 1;
            while (runEnd < end && (t[runEnd] & 0xFFFFFFu) == px)
                ++runEnd;
            int i = 0;
            while (i < n && keys[i] != px)
                ++i;
            applyRun(actions[i], d, y, x, runEnd, px);
            x = runEnd;
        }
    }
}

void checkScreenSize(const QImage& picture, const char* what)
{
    if (picture.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(std::string(what) + " is " +
                                 sizeText(picture.width(), picture.height()) +
                                 " pixels, it must be " + sizeText(ScreenWidth, ScreenHeight));
}

// Copied row by row into the target's own buffer: no new picture per pass.
void copyTemplateInto(Composition& c)
{
    const Canvas canvas{c.target.bits(), c.target.bytesPerLine()};
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::uint32_t* t = templateRow(c.templ, y);
        uchar* d = canvas.row(y);
        for (int x = 0; x < ScreenWidth; ++x) {
            d[x * 3] = uchar(t[x] >> 16);
            d[x * 3 + 1] = uchar(t[x] >> 8);
            d[x * 3 + 2] = uchar(t[x]);
        }
    }
}

void copyPictureInto(Composition& c, const QImage& source)
{
    checkScreenSize(source, "the picture a screen starts from");
    const QImage rgb = dropAlpha(source);
    const Canvas canvas{c.target.bits(), c.target.bytesPerLine()};
    for (int y = 0; y < ScreenHeight; ++y)
        std::memcpy(canvas.row(y), rgb.constScanLine(y), std::size_t(ScreenWidth) * 3);
}

// The template as 32-bit pixels: a kept template is so already, any other is
// converted for this pass.
QImage prepareTemplate(TemplateId id, const TemplateSource& templates)
{
    const QImage decoded = templates(id);
    if (decoded.size() != QSize(ScreenWidth, ScreenHeight))
        throw std::runtime_error(QStringLiteral("template %1: is %2x%3 pixels, not %4x%5")
                                     .arg(templateName(id))
                                     .arg(decoded.width())
                                     .arg(decoded.height())
                                     .arg(ScreenWidth)
                                     .arg(ScreenHeight)
                                     .toStdString());
    return compositingTemplate(decoded);
}

} // namespace

QImage dropAlpha(const QImage& image)
{
    if (image.format() == QImage::Format_RGB888) return image;
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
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

void compose(const Recipe& recipe, QImage& target, const Skin& skin,
             const TemplateSource& templates, const CompositionInputs& inputs)
{
    const QImage templ = prepareTemplate(recipe.templateId, templates);
    checkScreenSize(target, "a screen picture");
    if (target.format() != QImage::Format_RGB888)
        target = target.convertToFormat(QImage::Format_RGB888);

    Composition c{target, skin, templ, inputs, {}};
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
            copyTemplateInto(c);
            break;
        case StepKind::StartFromPicture:
            if (!inputs.startPicture)
                throw std::logic_error("this recipe starts from a picture that was not given");
            copyPictureInto(c, *inputs.startPicture);
            break;
        }
    }
}
