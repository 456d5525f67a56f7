#pragma once

#include "LanguageTable.h"
#include "ShownSources.h"

#include <QPointF>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

// A screen picture as a picture control shows it: its top-left corner in the control's
// picture, every screen pixel a scale x scale block of the picture's pixels. The
// control draws those in whole blocks of device pixels (PixelBlocks.h).
struct ShownScreen
{
    ScreenId screen;
    QPoint topLeft;
    int scale = 1;
    friend bool operator==(const ShownScreen&, const ShownScreen&) = default;
};

// Lies over a widget that shows screen pictures and tells what paints them: the
// pixel under the mouse is named in a tooltip (the source, the pixel inside the
// element, the colour), and every pixel that source paints on the shown screens
// gets an outline drawn over the picture, never into it. Without a pointer, the
// source pinned in ShownSources is outlined. Ctrl+click asks to go to the source;
// a plain click reaches the widget as before.
class ImageControl;

class SourceOverlay : public QWidget
{
    Q_OBJECT
public:
    using Layout = std::function<QList<ShownScreen>()>;
    using GoTo = std::function<void(const Source&)>;

    // layout says where host shows which screens now (none: nothing to point at).
    SourceOverlay(ImageControl* host, const ShownSources& shown, const LanguageTable& lang,
                  Layout layout, GoTo goTo);

    // What the mouse points at.
    struct Hover
    {
        ScreenId screen;
        QPoint pixel;
        PixelSource source;
    };
    const std::optional<Hover>& hover() const { return m_hover; }
    // The tooltip: the source, then how to go to it, then the widget's own hint.
    QString hoverText() const;
    // The source outlined: the one pointed at (a blend's bar), else the pinned one.
    std::optional<Source> outlined() const;
    // Its pixels on one shown screen, row by row (none where that screen is not shown).
    QList<QPoint> outlinedPixels(ScreenId screen) const;
    // The outline as drawn over the host in device pixels from the corner of its
    // picture, transparent elsewhere.
    const QImage& outlinePicture() const { return m_picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hoverAt(QPointF pos);
    void findHover(QPointF pos);
    // A new outline when the source or the layout changed, or when forced.
    void refresh(bool force);
    void drawOutline(const ShownScreen& where, const std::vector<bool>& mask);

    QPointer<ImageControl> m_host;
    const ShownSources& m_shown;
    const LanguageTable& m_lang;
    Layout m_layout;
    GoTo m_goTo;
    std::optional<QPointF> m_mouse; // in the host, while the mouse is over it
    QPoint m_mouseOnScreen;
    QTimer m_tipWake;
    std::optional<Hover> m_hover;
    bool m_goPressed = false;
    std::optional<Source> m_source; // outlined now, on this layout
    QList<ShownScreen> m_outlinedLayout;
    QList<std::pair<ScreenId, std::vector<bool>>> m_masks;
    QImage m_picture;
};
