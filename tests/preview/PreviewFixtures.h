#pragma once

#include "Renderers.h"
#include "ScreenSet.h"
#include "ScreenTemplates.h"
#include "Skin.h"
#include "StripLayout.h"

#include <QImage>
#include <QString>
#include <array>
#include <span>
#include <stdexcept>

// Every window and command of this program takes these rows as the screens to show;
// an empty span gives the table of PreviewScreens.h back (ScreenList.cpp).
struct PreviewScreen;
void usePreviewScreens(std::span<const PreviewScreen> rows);

// Template pictures built in the test: a plain background per template (the
// transparent key of its screen) and whatever pixels a test sets on top.
struct FixtureTemplates
{
    std::array<QImage, TemplateCount> pictures;
    int decodes = 0;
    int failAt = -1; // a template id whose decoding throws

    FixtureTemplates()
    {
        const QRgb backgrounds[TemplateCount] = {
            qRgb(255, 255, 255), qRgb(255, 0, 255),   qRgb(255, 0, 255), qRgb(255, 0, 255),
            qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(30, 60, 90)};
        for (int i = 0; i < TemplateCount; ++i) {
            pictures[std::size_t(i)] = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
            pictures[std::size_t(i)].fill(backgrounds[i]);
        }
        // The indicator box: red with a yellow digit, and an opaque alpha channel.
        QImage& scr5 = at(TemplateId::SCR5);
        scr5 = scr5.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y <= 17; ++y)
            for (int x = 151; x <= 175; ++x)
                scr5.setPixel(x, y, qRgb(255, 0, 0));
        for (int y = 5; y <= 14; ++y)
            for (int x = 154; x <= 160; ++x)
                if ((x + y) % 3 != 0) scr5.setPixel(x, y, qRgb(255, 255, 0));
    }

    QImage& at(TemplateId id) { return pictures[std::size_t(id)]; }
    void set(TemplateId id, int x, int y, QRgb c) { at(id).setPixel(x, y, c); }
    void fill(TemplateId id, int left, int right, int top, int bottom, QRgb c)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                at(id).setPixel(x, y, c);
    }

    TemplateSource source()
    {
        return [this](TemplateId id) {
            ++decodes;
            if (int(id) == failAt)
                throw std::runtime_error("template " + templateName(id).toStdString() +
                                         ": cannot decode (fixture)");
            return pictures[std::size_t(id)];
        };
    }
};

// A skin whose every element pixel and every colour differs from the others,
// and none of them is a key colour.
inline Skin distinctSkin(int seed = 0)
{
    Skin s;
    for (int i = 0; i < SkinElementCount; ++i) {
        QImage& e = s.elements[std::size_t(i)];
        for (int y = 0; y < e.height(); ++y)
            for (int x = 0; x < e.width(); ++x)
                e.setPixel(
                    x, y, qRgb(20 + i * 17 + seed, (x * 3 + y) % 200 + 20, (y * 5 + x) % 180 + 30));
    }
    for (int i = 0; i < SkinColourCount; ++i)
        s.colours[std::size_t(i)] = skinColourFromRgb(11 + i * 9 + seed, 140 - i * 5, 60 + i * 11);
    return s;
}

// White elements and black colours: every text on an element reads at 21:1. The
// menu fills are grey 119, so black menu text and the menu's white edge both pass 3:1.
inline Skin plainSkin()
{
    Skin s;
    for (QImage& e : s.elements)
        e.fill(Qt::white);
    for (SkinColour& c : s.colours)
        c = skinColourFromRgb(0, 0, 0);
    s.colour(SkinColourId::BgMenu) = skinColourFromRgb(119, 119, 119);
    s.colour(SkinColourId::SelMenu) = skinColourFromRgb(119, 119, 119);
    return s;
}

inline QRgb colourOf(const Skin& s, SkinColourId id)
{
    return skinColourToQRgb(s.colour(id));
}

inline QRgb elementAt(const Skin& s, SkinElementId id, int x, int y)
{
    return s.element(id).pixel(x, y);
}

// Empty when equal, else where the pictures first differ.
inline QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}
