#include "TfmZoom.h"

#include "LangRows.h"

#include <QKeyEvent>
#include <cstring>

namespace {

// The zoom window sits to the right of and above the main window.
constexpr QPoint OffsetFromMain{250, -90};

// The image fills the window; it grows with the zoom.
constexpr ControlRow<TfmZoom> Controls[] = {
    controlRow<&TfmZoom::Image>("Image", {0, 0, TfmZoom::ClientWidth, TfmZoom::ClientHeight}),
};

} // namespace

QImage zoomPicture(const QImage& picture, int factor)
{
    const QImage src = picture.convertToFormat(QImage::Format_RGB888);
    QImage out(src.width() * factor, src.height() * factor, QImage::Format_RGB888);
    for (int y = 0; y < src.height(); ++y) {
        const uchar* s = src.constScanLine(y);
        uchar* first = out.scanLine(y * factor);
        for (int x = 0; x < src.width(); ++x)
            for (int k = 0; k < factor; ++k) {
                uchar* d = first + (x * factor + k) * 3;
                d[0] = s[x * 3];
                d[1] = s[x * 3 + 1];
                d[2] = s[x * 3 + 2];
            }
        for (int k = 1; k < factor; ++k)
            std::memcpy(out.scanLine(y * factor + k), first, std::size_t(out.width()) * 3);
    }
    return out;
}

TfmZoom::TfmZoom(const QImage& picture, const QString& mainTitle, QPoint mainTopLeft,
                 const LanguageTable& lang, QWidget* parent)
    : QDialog(parent), m_picture(picture), m_mainTitle(mainTitle), m_mainTopLeft(mainTopLeft),
      m_lang(lang)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    createControls<TfmZoom>(*this, Controls);
    Image->setCursor(Qt::PointingHandCursor);
    Image->setShowHint(true);
    connect(Image, &ImageControl::clicked, this, &TfmZoom::ImageClick);
    FormCreate();
}

void TfmZoom::FormCreate()
{
    showAt(200);
}

void TfmZoom::showAt(int percent)
{
    m_zoom = percent;
    const int factor = percent / 100;
    move(m_mainTopLeft + OffsetFromMain);
    // 200% is the designed 352x416; 300% widens by 176 and heightens by 208.
    const QSize client(ClientWidth + (factor - 2) * 176, ClientHeight + (factor - 2) * 208);
    setFixedSize(client);
    Image->setGeometry(0, 0, client.width(), client.height());
    setWindowTitle(m_mainTitle + m_lang.row(Row::ZoomTitle).arg(percent));
    Image->setPicture(zoomPicture(m_picture, factor));
    Image->setHint(m_lang.row(factor == 2 ? Row::ZoomIn : Row::ZoomClose));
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
