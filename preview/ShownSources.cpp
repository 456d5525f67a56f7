/*
 * Tracks what the preview shows and tells what paints a pixel. The passes and setters only record
 * state and emit changed; the attribution itself runs in sources, which compares a screen's
 * recorded weight with the one its kept result was made for. unshownEntries scans such results for
 * entries that paint nothing.
 */
#include "ShownSources.h"

#include "PreviewScreens.h"
#include "Recipes.h"
#include "Renderers.h"

ShownSources::ShownSources(TemplateSource templates) : m_templates(std::move(templates)) {}

void ShownSources::setTemplates(TemplateSource templates)
{
    m_templates = std::move(templates);
    // The weight comparison in sources would not notice new templates, so the kept results are
    // dropped here.
    for (auto& s : m_sources)
        s.reset();
    emit changed();
}

void ShownSources::fullPass(const Skin& skin, int focusPosition)
{
    // A new skin drops no kept sources, because attributeScreen works from the screen, weight and
    // templates alone.
    m_skin = skin;
    m_weights.fill(fullPassWeight(focusPosition));
    emit changed();
}

// SYNC: renderContactScreens composes the same screens with the same weight.
void ShownSources::trackBarPass(const Skin& skin, int focusPosition)
{
    m_skin = skin;
    for (const ScreenRecipe& r : ScreenRecipes)
        if (r.columns != 0) m_weights[std::size_t(r.id)] = trackBarWeight(focusPosition);
    emit changed();
}

void ShownSources::clearSkin()
{
    m_skin.reset();
    emit changed();
}

void ShownSources::setShown(ScreenId current, int columns)
{
    m_current = current;
    m_columns = columns;
    emit changed();
}

void ShownSources::setPinned(std::optional<Source> source)
{
    if (source == m_pinned) return;
    m_pinned = source;
    emit changed();
}

// The reference points into the cache: it ends when setTemplates runs or the screen is asked for
// again after its weight changed.
const ScreenSources& ShownSources::sources(ScreenId screen) const
{
    const auto i = std::size_t(screen);
    if (!m_sources[i] || m_sourceWeights[i] != m_weights[i]) {
        m_sources[i] =
            std::make_unique<ScreenSources>(attributeScreen(screen, m_weights[i], m_templates));
        m_sourceWeights[i] = m_weights[i];
    }
    return *m_sources[i];
}

QString ShownSources::text(ScreenId screen, QPoint pixel, const LanguageTable& lang) const
{
    if (!m_skin) return {};
    return sourceText(sources(screen).at(pixel.x(), pixel.y()), lang, *m_skin, m_templates,
                      pixel.x(), pixel.y());
}

UnshownEntries unshownEntries(std::span<const ScreenSources* const> screens)
{
    UnshownEntries unshown;
    // Starts with every entry unshown and clears those found, so an empty list of screens leaves
    // all of them set.
    unshown.elements.set();
    unshown.colours.set();
    for (const ScreenSources* s : screens)
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const PixelSource& p = s->at(x, y);
                // Both sources of a pixel count, so an entry that occurs only as under is still
                // shown.
                for (const Source& one : {p.top, p.under}) {
                    if (one.kind == SourceKind::Element) unshown.elements.reset(one.id);
                    if (one.kind == SourceKind::Colour) unshown.colours.reset(one.id);
                }
            }
    return unshown;
}

UnshownEntries unshownEntries(const ShownSources& shown)
{
    std::vector<const ScreenSources*> screens;
    for (const PreviewScreen& s : previewScreens())
        screens.push_back(&shown.sources(s.shown(shown.columns())));
    return unshownEntries(screens);
}
