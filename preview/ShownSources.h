#pragma once

#include "PixelSources.h"
#include "ScreenSet.h"
#include "ScreenTemplates.h"
#include "Skin.h"

#include <QObject>
#include <array>
#include <bitset>
#include <memory>
#include <optional>

// What the preview windows show and what paints it: the screen the main window
// shows, the column choice, the weight each screen picture was composed with and
// the skin it was composed from. The sources of a screen are worked out the first
// time someone asks about it and kept until that screen is composed with another
// weight, so a preview nobody points at costs nothing.
class ShownSources : public QObject
{
    Q_OBJECT
public:
    explicit ShownSources(TemplateSource templates = keptResourceTemplate);

    void setTemplates(TemplateSource templates);

    // Until a skin is shown the preview holds the start picture, which has no sources.
    bool hasSkin() const { return m_skin.has_value(); }
    const Skin& skin() const { return *m_skin; }
    // A full pass or a track-bar pass of the preview composed from this skin.
    void fullPass(const Skin& skin, int focusPosition);
    void trackBarPass(const Skin& skin, int focusPosition);
    void clearSkin();

    // The screen picture the main window shows, and the column choice's count.
    void setShown(ScreenId current, int columns);
    ScreenId current() const { return m_current; }
    int columns() const { return m_columns; }

    // The source someone points at from elsewhere (the skin map, the readability
    // table), outlined wherever its screen is shown; nothing for none.
    void setPinned(std::optional<Source> source);
    std::optional<Source> pinned() const { return m_pinned; }

    const ScreenSources& sources(ScreenId screen) const;
    // The source of one screen pixel as the user reads it (see sourceText).
    QString text(ScreenId screen, QPoint pixel, const LanguageTable& lang) const;

signals:
    // What is shown changed: a pass, another screen or column choice, another pin.
    void changed();

private:
    TemplateSource m_templates;
    std::optional<Skin> m_skin;
    ScreenId m_current{};
    int m_columns = 2;
    std::optional<Source> m_pinned;
    std::array<int, ScreenCount> m_weights{};
    // Worked out on demand: the weight each was worked out for.
    mutable std::array<std::unique_ptr<ScreenSources>, ScreenCount> m_sources;
    mutable std::array<int, ScreenCount> m_sourceWeights{};
};

// The elements and colours none of the screens paints, each screen with the
// sources given for it.
struct UnshownEntries
{
    std::bitset<SkinElementCount> elements;
    std::bitset<SkinColourCount> colours;
};
UnshownEntries unshownEntries(std::span<const ScreenSources* const> screens);

// The same for the screens the user picks from, in the column choice they show.
UnshownEntries unshownEntries(const ShownSources& shown);
