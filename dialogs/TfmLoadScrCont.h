#pragma once

#include "Controls.h"
#include "LanguageTable.h"
#include "Prompts.h"
#include "Skin.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

// Takes the contact-list parts (top bar, background, UIN bar, bottom bar) from
// one 176x208 screen picture. The loaded bands lie over the current skin's parts
// so the preview always shows what OK would leave.
class TfmLoadScrCont : public QDialog
{
    Q_OBJECT
public:
    explicit TfmLoadScrCont(const LanguageTable& lang, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 330;
    static constexpr int ClientHeight = 258;

    // True only after OK; read once the dialog has closed.
    bool Confirmed = false;
    QImage ScreenBitmap;

    // Draws the skin's four parts, stacked as on the screen, into the preview.
    void showSkin(const Skin& skin);
    // Copies the bands whose boxes are checked into their elements.
    void takeChosenParts(Skin& skin) const;

    ImageControl* Image = nullptr;
    ImageControl* imTop = nullptr;
    ImageControl* imBg = nullptr;
    ImageControl* imUIN = nullptr;
    ImageControl* imBottom = nullptr;
    QGroupBox* GroupBox = nullptr;
    QCheckBox* cbTop = nullptr;
    QCheckBox* cbBg = nullptr;
    QCheckBox* cbUIN = nullptr;
    QCheckBox* cbBottom = nullptr;
    QPushButton* btLoad = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    FileDialog OpenDialog;

    // Handlers; each may throw, the connections report failures.
    void btLoadClick();
    void cbTopClick();
    void cbBgClick();
    void cbUINClick();
    void cbBottomClick();
    void btOKClick();
    void btCancelClick();

private:
    void connectControls();
    void layOutPictures();
    void setTexts();
    void showOverlay(int band);

    const LanguageTable& m_lang;
};
