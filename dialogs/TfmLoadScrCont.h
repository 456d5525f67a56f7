#pragma once

#include "Controls.h"
#include "LanguageTable.h"
#include "Prompts.h"
#include "Skin.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;

// Takes the contact-list parts (top bar, background, UIN bar, bottom bar) from
// one 176x208 screen picture into a copy of the skin it is given. The loaded bands
// lie over the skin's parts so the preview always shows what OK would leave.
class TfmLoadScrCont : public QDialog
{
    Q_OBJECT
public:
    TfmLoadScrCont(const LanguageTable& lang, const Skin& skin, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 330;
    static constexpr int ClientHeight = 258;

    // Shows the dialog until it closes: after OK the skin with the chosen bands,
    // after Cancel nothing.
    std::optional<Skin> run();
    // The skin as OK leaves it: the bands whose boxes are checked copied into their elements.
    Skin editedSkin() const;
    // The folder the open dialog starts in, where the folder of a chosen picture is kept.
    void setPictureFolder(QString* folder) { OpenDialog.lastFolder = folder; }

    // A control by its name in the control table ("cbTop", "btLoad"); throws
    // std::invalid_argument when there is none of that type.
    template <class T> T* control(QAnyStringView name) const { return findControl<T>(*this, name); }

    // Handlers; each may throw, the connections report failures.
    void btLoadClick();
    void cbTopClick();
    void cbBgClick();
    void cbUINClick();
    void cbBottomClick();
    void btOKClick();
    void btCancelClick();

private:
    struct BandRow;
    static const BandRow Bands[];
    static const ControlRow<TfmLoadScrCont> Controls[];

    void connectControls();
    void layOutPictures();
    void setTexts();
    // Draws the skin's four parts, stacked as on the screen, into the preview.
    void showSkin();
    void showOverlay(int band);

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
    QImage ScreenBitmap;

    const LanguageTable& m_lang;
    const Skin m_skin;
};
