#pragma once

#include "Controls.h"
#include "LanguageTable.h"

#include <QDialog>
#include <QPoint>

// The zoom window: the shown screen at 200%, a click makes it 300%, a second
// click or Escape closes it. Every pixel becomes a whole 2x2 or 3x3 block.
class TfmZoom : public QDialog
{
    Q_OBJECT
public:
    // picture: the main window's shown picture; mainTitle and mainTopLeft: the
    // main window's title and outer top-left corner when the zoom opens; lang:
    // the current language table.
    TfmZoom(const QImage& picture, const QString& mainTitle, QPoint mainTopLeft,
            const LanguageTable& lang, QWidget* parent = nullptr);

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

    QImage m_picture;
    QString m_mainTitle;
    QPoint m_mainTopLeft;
    const LanguageTable& m_lang;
    int m_zoom = 200;
};

// Every pixel of picture as a factor x factor block.
QImage zoomPicture(const QImage& picture, int factor);
