#pragma once

#include "CommandGuard.h"
#include "MapControls.h"
#include "PictureIO.h"
#include "ScriptedPrompts.h"
#include "StripLayout.h"
#include "TestStrips.h"
#include "TfmLoadScrCont.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"
#include "WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

inline QImage plain(int width, int height, QRgb colour)
{
    QImage img(width, height, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

// Every element patterned differently and every colour different.
inline Skin distinctSkin()
{
    Skin skin;
    for (const ElementPlace& p : ElementPlaces)
        skin.element(p.id) = patterned(p.width, p.height, int(p.id) + 1);
    for (const ColourPlace& c : ColourPlaces)
        skin.colour(c.id) =
            skinColourFromRgb(10 + int(c.id) * 13, 200 - int(c.id) * 9, 3 * int(c.id));
    return skin;
}

// The import's overlays and check boxes of its four bands, from the top of the screen.
inline std::array<ImageControl*, 4> overlaysOf(const TfmLoadScrCont& d)
{
    return {d.control<ImageControl>("imTop"), d.control<ImageControl>("imBg"),
            d.control<ImageControl>("imUIN"), d.control<ImageControl>("imBottom")};
}

inline std::array<QCheckBox*, 4> boxesOf(const TfmLoadScrCont& d)
{
    return {d.control<QCheckBox>("cbTop"), d.control<QCheckBox>("cbBg"),
            d.control<QCheckBox>("cbUIN"), d.control<QCheckBox>("cbBottom")};
}

inline QImage band(const QImage& screen, int first, int height)
{
    return screen.copy(0, first, 176, height);
}

inline QByteArray fileStart(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Counts the window's screen pictures composed since it was made: composing
// writes a picture, which gives it a new cache key. (Counting the asks for
// templates would also count working out what paints each pixel.)
class ComposedScreens
{
public:
    explicit ComposedScreens(const TfmMain& fm) : m_fm(fm)
    {
        for (const QImage& s : fm.screens().screens)
            m_keys.append(s.cacheKey());
    }
    int operator*() const
    {
        int composed = 0;
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            if (m_fm.screens().screens[std::size_t(i)].cacheKey() != m_keys[i]) ++composed;
        return composed;
    }

private:
    const TfmMain& m_fm;
    QList<qint64> m_keys;
};
