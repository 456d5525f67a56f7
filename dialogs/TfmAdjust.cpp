/*
 * Lets the user recolour a skin with sliders, number boxes and a tint, passing each result to a
 * preview. Every edit ends in valueChange, which recomputes at once or, while the m_frame timer
 * runs, only sets m_changed for frameEnd to act on. recompute hands the complete adjustment, read
 * back from the controls, to an adjuster built on the skin the dialog opened with, and keeps the
 * outcome in m_result. Read that through result, which first catches up on a pending change.
 */
#include "TfmAdjust.h"

#include "Captions.h"
#include "ColourPanel.h"
#include "CommandGuard.h"
#include "LangRows.h"
#include "PairNames.h"
#include "Prompts.h"
#include "StripLayout.h"
#include "WindowSystem.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {
using Form = TfmAdjust;
} // namespace

// One value of the adjustment: its slider and number box, their range and the
// field they set.
struct TfmAdjust::ValueRow
{
    // Pointers to members, so one static table serves any dialog instance. Connecting, reading and
    // setting the values all loop over it, so a row added there takes part in all three.
    QSlider* Form::*slider;
    QSpinBox* Form::*box;
    int low, high;
    int ColourAdjustment::*field;
};
// clang-format off
const TfmAdjust::ValueRow TfmAdjust::Values[] = {
    {&Form::tbHue,        &Form::edHue,        -HueLimit,     HueLimit,     &ColourAdjustment::hue},
    {&Form::tbSaturation, &Form::edSaturation, -PercentLimit, PercentLimit, &ColourAdjustment::saturation},
    {&Form::tbLightness,  &Form::edLightness,  -PercentLimit, PercentLimit, &ColourAdjustment::lightness},
    {&Form::tbContrast,   &Form::edContrast,   -PercentLimit, PercentLimit, &ColourAdjustment::contrast},
    {&Form::tbTint,       &Form::edTint,       0,             PercentLimit, &ColourAdjustment::tintStrength},
};
// clang-format on

// clang-format off
const ControlRow<TfmAdjust> TfmAdjust::Controls[] = {
    controlRow<&Form::laHue>("laHue", {8, 12, 132, 21}, Row::AdjustHue),
    controlRow<&Form::tbHue>("tbHue", {144, 12, 176, 21}),
    controlRow<&Form::edHue>("edHue", {328, 10, 64, 25}),
    controlRow<&Form::laSaturation>("laSaturation", {8, 46, 132, 21}, Row::AdjustSaturation),
    controlRow<&Form::tbSaturation>("tbSaturation", {144, 46, 176, 21}),
    controlRow<&Form::edSaturation>("edSaturation", {328, 44, 64, 25}),
    controlRow<&Form::laLightness>("laLightness", {8, 80, 132, 21}, Row::AdjustLightness),
    controlRow<&Form::tbLightness>("tbLightness", {144, 80, 176, 21}),
    controlRow<&Form::edLightness>("edLightness", {328, 78, 64, 25}),
    controlRow<&Form::laContrast>("laContrast", {8, 114, 132, 21}, Row::AdjustContrast),
    controlRow<&Form::tbContrast>("tbContrast", {144, 114, 176, 21}),
    controlRow<&Form::edContrast>("edContrast", {328, 112, 64, 25}),
    controlRow<&Form::laTint>("laTint", {8, 148, 132, 21}, Row::AdjustTint),
    controlRow<&Form::tbTint>("tbTint", {144, 148, 176, 21}),
    controlRow<&Form::edTint>("edTint", {328, 146, 64, 25}),
    controlRow<&Form::btTintColour>("btTintColour", {144, 180, 144, 25}, Row::AdjustTintColour),
    controlRow<&Form::pTint>("pTint", {296, 182, 24, 21}),
    controlRow<&Form::chbKeepText>("chbKeepText", {8, 216, 384, 21}, Row::AdjustKeepText),
    controlRow<&Form::laMoved>("laMoved", {8, 242, 384, 86}),
    controlRow<&Form::btOK>("btOK", {228, 334, 75, 25}, Row::OK),
    controlRow<&Form::btCancel>("btCancel", {317, 334, 75, 25}, Row::Cancel),
};
// clang-format on

namespace {

// The text cut at a word with an ellipsis where it would run past the label.
QString fitted(const QLabel& label, const QString& text)
{
    // Measured with the same word wrap and width the label draws with; the height of 0 is no
    // limit, as the rectangle returned grows with the text.
    const QFontMetrics fm(label.font());
    const auto fits = [&](const QString& t) {
        return fm.boundingRect(QRect(0, 0, label.width(), 0), Qt::TextWordWrap, t).height() <=
               label.height();
    };
    QString shown = text;
    qsizetype end = text.size();
    // Each round cuts at the previous space of the full text: "one, two, three" becomes "one,
    // two…" and then "one…". With no space left the loop stops and the last attempt is kept even
    // if it is still too tall, so it cannot run forever.
    while (!fits(shown)) {
        end = text.lastIndexOf(u' ', end - 1);
        if (end <= 0) break;
        shown = text.left(end);
        if (shown.endsWith(u',')) shown.chop(1);
        shown += u'\u2026';
    }
    return shown;
}

} // namespace

TfmAdjust::TfmAdjust(const LanguageTable& lang, const Skin& skin, Preview preview, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_lang(lang), m_skin(skin), m_adjuster(skin),
      m_preview(std::move(preview)), m_result{skin, {}}
{
    setObjectName(QStringLiteral("fmAdjust"));
    setFixedSize(ClientWidth, ClientHeight);
    createControls<TfmAdjust>(*this, Controls);
    laMoved->setWordWrap(true);
    laMoved->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pTint->setColour(skinColourFromQRgb(ColourAdjustment{}.tint));
    // Single shot, so an idle dialog does no work: the timer runs on only when valueChange or
    // frameEnd starts it again after a recompute.
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameMs);
    connectControls();
    setTexts();
    // Beside the main window, whose preview shows every change.
    openBesideParent(this);
}

void TfmAdjust::connectControls()
{
    for (const ValueRow& v : Values) {
        QSlider* slider = this->*v.slider;
        QSpinBox* box = this->*v.box;
        slider->setOrientation(Qt::Horizontal);
        // The ranges are set before the row is connected, so setting them cannot set off a
        // recompute.
        slider->setRange(v.low, v.high);
        box->setRange(v.low, v.high);
        // The two show one value: each sets the other without a second round.
        connect(slider, &QSlider::valueChanged, this, [this, box, slider](int value) {
            const QSignalBlocker block(box);
            // The box has to be set before valueChange runs, as adjustment reads the boxes and not
            // the sliders. Dragging to 30 puts 30 in the box silently, and the recompute then
            // finds it there.
            box->setValue(value);
            runCommand(this, [this, slider] { valueChange(slider); });
        });
        connect(box, &QSpinBox::valueChanged, this, [this, slider, box](int value) {
            const QSignalBlocker block(slider);
            slider->setValue(value);
            runCommand(this, [this, box] { valueChange(box); });
        });
    }
    connect(chbKeepText, &QCheckBox::toggled, this,
            [this] { runCommand(this, [this] { valueChange(chbKeepText); }); });
    connect(btTintColour, &QPushButton::clicked, this,
            guarded(this, &TfmAdjust::btTintColourClick));
    connect(pTint, &ColourPanel::clicked, this, guarded(this, &TfmAdjust::btTintColourClick));
    connect(&m_frame, &QTimer::timeout, this, guarded(this, &TfmAdjust::frameEnd));
    btOK->setEnabled(false);
    // Enter in a value box or on a slider confirms, never opens the tint colour.
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, guarded(this, &TfmAdjust::btOKClick));
    connect(btCancel, &QPushButton::clicked, this, guarded(this, &TfmAdjust::btCancelClick));
}

void TfmAdjust::setTexts()
{
    // The caption's ellipsis character is taken out for the title, so a row reading "Colours…"
    // would give "Colours".
    setWindowTitle(m_lang.row(Row::AdjustColours).remove(QChar(0x2026)));
    applyCaptions<TfmAdjust>(*this, Controls, [this](int row) { return m_lang.row(row); });
}

ColourAdjustment TfmAdjust::adjustment() const
{
    ColourAdjustment a;
    for (const ValueRow& v : Values)
        a.*v.field = (this->*v.box)->value();
    a.tint = skinColourToQRgb(pTint->colour());
    a.keepText = chbKeepText->isChecked();
    return a;
}

// Each control whose value really changes reports it through valueChange. If hue and contrast both
// differ while no frame is running, hue is recomputed at once, with the old contrast, and contrast
// waits for the frame's end or for a call to result.
void TfmAdjust::setAdjustment(const ColourAdjustment& a)
{
    for (const ValueRow& v : Values)
        (this->*v.box)->setValue(a.*v.field);
    chbKeepText->setChecked(a.keepText);
    // The panel sends no signal when its colour is set, so the change is reported by hand. The
    // comparison is made in skin colours because that is what the panel holds.
    if (skinColourFromQRgb(a.tint) != pTint->colour()) {
        pTint->setColour(skinColourFromQRgb(a.tint));
        valueChange(nullptr);
    }
}

std::optional<Skin> TfmAdjust::run()
{
    // Blocks until the dialog closes; any way out other than OK gives no skin.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return result().skin;
}

// The reference is to m_result, which the next recompute overwrites, so copy what must outlast it.
const AdjustedSkin& TfmAdjust::result()
{
    if (m_changed) recompute();
    return m_result;
}

// Limits recomputing to one run per frame while a slider is dragged. If a frame were 40 ms, a
// change at 0 would be computed at once, changes at 10 and 20 would only set the flag, and the
// frame's end would compute once with the latest values. The frame starts after the recompute, so
// a slow one still leaves time for input. A null changed means that no value control is behind the
// change.
void TfmAdjust::valueChange(const QWidget* changed)
{
    markFirstChange(btOK, changed);
    if (m_frame.isActive()) {
        m_changed = true; // shown when the frame ends
        return;
    }
    recompute();
    m_frame.start();
}

void TfmAdjust::frameEnd()
{
    // A frame without changes lets the timer rest, so the next change is computed without delay.
    if (!m_changed) return;
    recompute();
    m_frame.start();
}

void TfmAdjust::recompute()
{
    m_changed = false;
    m_result = m_adjuster.adjust(adjustment());
    QStringList names;
    for (SkinColourId c : m_result.moved.colours)
        names << colourCaption(m_lang, c);
    for (SkinElementId e : m_result.moved.elements)
        names << elementCaption(m_lang, e);
    QStringList lines;
    if (!names.isEmpty()) lines << m_lang.row(Row::AdjustMoved).arg(names.join(u", "));
    // Marks that cannot move on grounds no lightness serves are told, not forced.
    if (!m_result.moved.unrestored.empty()) {
        // The entries of unrestored are positions in this table, so it must be built from the
        // adjusted skin they were found on, not from m_skin.
        const std::vector<PairReadability> table = checkReadability(m_result.skin);
        QStringList texts, seen;
        // Text pairs and the other kinds are listed apart because each group has its own sentence.
        for (std::size_t i : m_result.moved.unrestored)
            (table[i].kind == PairKind::Text ? texts : seen)
                << inkName(m_lang, table[i]) + QStringLiteral(" / ") + groundName(m_lang, table[i]);
        if (!texts.isEmpty()) lines << m_lang.row(Row::AdjustUnrestored).arg(texts.join(u", "));
        if (!seen.isEmpty()) lines << m_lang.row(Row::AdjustUnrestoredSeen).arg(seen.join(u", "));
    }
    // All of it in the tip, as much as fits on the dialog.
    const QString full = lines.join(u'\n');
    // With nothing to report the text is empty, which also clears the message of an earlier
    // adjustment.
    laMoved->setToolTip(full);
    laMoved->setText(fitted(*laMoved, full));
    // The preview is optional. It comes last, when m_result and the message already agree.
    if (m_preview) m_preview(m_result.skin);
}

void TfmAdjust::btTintColourClick()
{
    const std::optional<QColor> chosen =
        prompts().chooseColour(this, QColor(skinColourToQRgb(pTint->colour())));
    // A dismissed colour prompt leaves the tint as it was and starts no recompute.
    if (!chosen) return;
    pTint->setColour(skinColourFromQRgb(chosen->rgb()));
    valueChange(nullptr);
}

void TfmAdjust::btOKClick()
{
    // Brings a change still waiting for its frame into m_result and the preview before the dialog
    // closes. Should that throw, accept is not reached.
    result();
    accept();
}

void TfmAdjust::btCancelClick()
{
    // The timer is stopped and the flag cleared before closing, so no late frame sends another
    // preview after the user has cancelled.
    m_frame.stop();
    m_changed = false;
    reject();
}
