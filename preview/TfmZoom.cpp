/*
 * Enlarges one picture in a modal window whose size follows the picture. The constructor puts the
 * image control into a scroll area and ends in showAt, which sets scale, title and hint, then
 * leaves the sizes and the window's place to layOut. The first click goes through showAt again,
 * while the control's blockChanged signal runs layOut alone.
 */
#include "TfmZoom.h"

#include "LangRows.h"
#include "System.h"
#include "WindowSystem.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QStyle>

namespace {

// The image fills the window; it grows with the zoom.
constexpr ControlRow<TfmZoom> Controls[] = {
    controlRow<&TfmZoom::Image>("Image", {0, 0, TfmZoom::ClientWidth, TfmZoom::ClientHeight}),
};

} // namespace

TfmZoom::TfmZoom(const QImage& picture, const QString& mainTitle, const LanguageTable& lang,
                 QWidget* parent)
    : QDialog(parent), m_picture(picture), m_mainTitle(mainTitle), m_lang(lang)
{
    setObjectName(QStringLiteral("fmZoom"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    createControls<TfmZoom>(*this, Controls);
    // On a screen smaller than the picture, the picture scrolls.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(Image);
    Image->setCursor(Qt::PointingHandCursor);
    Image->setShowHint(true);
    Image->setPicture(m_picture);
    connect(Image, &ImageControl::clicked, this, &TfmZoom::ImageClick);
    connect(Image, &ImageControl::blockChanged, this, &TfmZoom::layOut);
    // Comes last because showAt and layOut use Image, its picture and m_scroll, all set above.
    FormCreate();
}

void TfmZoom::FormCreate()
{
    showAt(200);
}

void TfmZoom::showAt(int percent)
{
    m_zoom = percent;
    // Whole-number division: 200 gives 2 and 300 gives 3, so percent has to be a multiple of 100
    // for title and scale to agree.
    const int factor = percent / 100;
    Image->setScale(factor);
    setWindowTitle(m_mainTitle + m_lang.row(Row::ZoomTitle).arg(percent));
    Image->setHint(m_lang.row(factor == 2 ? Row::ZoomIn : Row::ZoomClose));
    layOut();
}

// As large as the picture where the screen holds it, beside the window it belongs to.
void TfmZoom::layOut()
{
    const QSize content = Image->shownSize(m_picture.size());
    Image->resize(content);
    const QWidget* owner = parentWidget();
    const QRect area = freeAreaOf(owner ? owner : this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QSize size = scrolledSize(content, area.size().shrunkBy(windowFrame(this)), bar);
    setFixedSize(size);
    m_scroll->resize(size);
    openBeside(this, owner, size);
}

void TfmZoom::ImageClick()
{
    if (m_zoom == 200)
        showAt(300);
    else
        close();
}

void TfmZoom::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Escape is matched by its key code. Any other key that carries text ends in FormKeyPress and
    // never reaches QDialog, so Enter presses no default button.
    if (event->key() == Qt::Key_Escape)
        FormKeyPress(QChar(27));
    else if (!text.isEmpty())
        FormKeyPress(text.at(0));
    else
        QDialog::keyPressEvent(event);
}

void TfmZoom::FormKeyPress(QChar key)
{
    if (key == QChar(27)) close();
}
