#pragma once

#include "LanguageTable.h"
#include "PixelSources.h"
#include "Readability.h"
#include "Skin.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;

// The readability table: every text colour and fixed mark with the element or
// colour it is drawn over, then each highlight with the ground around it; the
// contrast ratio (worst tenth and median), the worst tenth among the simulated
// colour-vision views, and marks under 3:1 and 4.5:1 for texts, under 3:1 for
// marks and highlights.
// Modeless; refreshed with the skin. A click on a row asks for its colour (a fixed
// mark's ground colour).
class TfmCheck : public QWidget
{
    Q_OBJECT
public:
    using ColourPicked = std::function<void(SkinColourId)>;
    TfmCheck(const LanguageTable& lang, ColourPicked onPick, QWidget* parent = nullptr);

    void showSkin(const Skin& skin);
    void ApplyLanguage();
    const std::vector<PairReadability>& table() const { return m_table; }

    QTableWidget* grid = nullptr;
    QLabel* laHint = nullptr;

    // Handler; may throw, the connection reports failures.
    void gridCellClick(int row);

    // What a row's text, mark or highlight is: a colour, a fixed mark or an element.
    Source rowSource(int row) const;

signals:
    // The row selected now shows this; SourceKind::None when none is, or the window hides.
    void rowSelected(Source source);

protected:
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillGrid();
    void fitToTable();

    const LanguageTable& m_lang;
    ColourPicked m_onPick;
    Skin m_skin;
    std::vector<PairReadability> m_table;
    std::vector<PairReadability> m_simulated; // the same pairs, worst of the simulated views
};
