#pragma once

#include "Controls.h"
#include "LanguageTable.h"
#include "SkinAdjust.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QSlider;
class QSpinBox;
class ColourPanel;

// Hue, saturation, lightness, contrast and tint of the whole skin at once, on a
// copy of the skin it is given. Every change is shown at once through the preview
// callback; OK is enabled by the first change. The caller shows its own skin again
// after Cancel.
class TfmAdjust : public QDialog
{
    Q_OBJECT
public:
    using Preview = std::function<void(const Skin&)>;
    TfmAdjust(const LanguageTable& lang, const Skin& skin, Preview preview,
              QWidget* parent = nullptr);

    static constexpr int ClientWidth = 400;
    static constexpr int FrameMs = 16;
    static constexpr int ClientHeight = 366;

    // Shows the dialog until it closes: after OK the adjusted skin, after Cancel nothing.
    std::optional<Skin> run();

    ColourAdjustment adjustment() const;
    // Sets every control as the user would; the preview follows.
    void setAdjustment(const ColourAdjustment& adjustment);

    // A control by its name in the control table ("tbHue", "btOK"); throws
    // std::invalid_argument when there is none of that type.
    template <class T> T* control(QAnyStringView name) const { return findControl<T>(*this, name); }

    // Handlers; each may throw, the connections report failures.
    void valueChange(const QWidget* changed);
    void btTintColourClick();
    void btOKClick();
    void btCancelClick();

private:
    struct ValueRow;
    static const ValueRow Values[];
    static const ControlRow<TfmAdjust> Controls[];

    void connectControls();
    void setTexts();
    // The skin as OK leaves it, and what was moved to keep it readable.
    const AdjustedSkin& result();
    void recompute();

    void frameEnd();

    QSlider* tbHue = nullptr;
    QSlider* tbSaturation = nullptr;
    QSlider* tbLightness = nullptr;
    QSlider* tbContrast = nullptr;
    QSlider* tbTint = nullptr;
    QSpinBox* edHue = nullptr;
    QSpinBox* edSaturation = nullptr;
    QSpinBox* edLightness = nullptr;
    QSpinBox* edContrast = nullptr;
    QSpinBox* edTint = nullptr;
    QLabel* laHue = nullptr;
    QLabel* laSaturation = nullptr;
    QLabel* laLightness = nullptr;
    QLabel* laContrast = nullptr;
    QLabel* laTint = nullptr;
    QPushButton* btTintColour = nullptr;
    ColourPanel* pTint = nullptr;
    QCheckBox* chbKeepText = nullptr;
    QLabel* laMoved = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

    const LanguageTable& m_lang;
    Skin m_skin;
    SkinAdjuster m_adjuster; // what depends on the starting skin alone, once
    Preview m_preview;
    AdjustedSkin m_result;
    // A change is shown at once, then at most once a frame while more follow:
    // a drag shows its values as it goes, never only when it stops.
    QTimer m_frame;
    bool m_changed = false; // a change came within the frame, not yet shown
};
