#pragma once

#include "ColourVision.h"
#include "Controls.h"
#include "LanguageTable.h"
#include "Prompts.h"
#include "ScreenSet.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The "All screens" window: the six preview screens side by side, at 100 % or
// 200 %, recomposed whenever the main window's screens change. Modeless; the
// main window owns it and hands it the screens.
class TfmSheet : public QWidget
{
    Q_OBJECT
public:
    TfmSheet(const LanguageTable& lang, QWidget* parent = nullptr);

    // Shows a new sheet of the screens, the contacts screen in one or two columns.
    void showScreens(const ScreenSet& screens, int columns);
    // The sheet as it is shown and saved, every pixel a scale x scale block.
    const QImage& sheet() const { return m_sheet; }
    // The control the sheet is shown in (at 100 %, enlarged by the control), and the
    // column count it shows.
    ImageControl* sheetImage() const { return m_image; }
    int columns() const { return m_columns; }
    int scale() const;
    void setScale(int scale);
    // How the screens are seen: as they are, or through a simulated colour-vision deficiency.
    ColourView view() const;
    void setView(ColourView view);
    void ApplyLanguage();

    QRadioButton* rb100 = nullptr;
    QRadioButton* rb200 = nullptr;
    QLabel* laView = nullptr;
    QComboBox* cbView = nullptr;
    QPushButton* btSave = nullptr;
    FileDialog SaveDialog;

    // Handlers; each may throw, the connections report failures.
    void rbScaleClick();
    void cbViewChange();
    void btSaveClick();

    // Opening again places the window anew: all of it on the main window's screen.
    void setVisible(bool visible) override;

protected:
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recompose();
    void fitToSheet();

    const LanguageTable& m_lang;
    ScreenSet m_screens;
    int m_columns = 2;
    QImage m_sheet;
    ImageControl* m_image = nullptr;
    QScrollArea* m_scroll = nullptr;
    QHBoxLayout* m_bar = nullptr; // the scales, the view and Save
};
