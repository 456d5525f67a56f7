#pragma once

#include "Controls.h"
#include "LanguageTable.h"

#include <QDialog>

class QScrollArea;

// The zoom window: the shown screen at 200%, a click makes it 300%, a second
// click or Escape closes it. Every pixel becomes a whole square of device pixels,
// the nearest whole number to the zoom on the display (PixelBlocks.h). It opens
// beside the window it belongs to (its parent), as large as the picture where the
// screen holds it; else the picture scrolls inside it.
class TfmZoom : public QDialog
{
    Q_OBJECT
public:
    // picture: the main window's shown picture; mainTitle: the main window's title
    // when the zoom opens; lang: the current language table.
    TfmZoom(const QImage& picture, const QString& mainTitle, const LanguageTable& lang,
            QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    // 200 or 300, as the main window's zoom commands ask.
    void zoomTo(int percent) { showAt(percent); }

    ImageControl* Image = nullptr;

    void ImageClick();

    static constexpr int ClientWidth = 352;
    static constexpr int ClientHeight = 416;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormKeyPress(QChar key);
    void showAt(int percent);
    void layOut();

    QImage m_picture;
    QString m_mainTitle;
    const LanguageTable& m_lang;
    QScrollArea* m_scroll = nullptr;
    int m_zoom = 200;
};
