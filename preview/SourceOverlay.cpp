#include "SourceOverlay.h"

#include "Controls.h"
#include "LangRows.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <cmath>
#include <utility>

namespace {

// The same element, colour, template or mark, whatever pixel of it.
Source wholeSource(const Source& s)
{
    return {s.kind, s.id, 0, 0, s.kind == SourceKind::Mark ? s.fixed : Rgb{}};
}

// Black and white in pairs of device pixels along any line: seen on every colour.
constexpr QRgb OutlineDark = 0xFF000000u;
constexpr QRgb OutlineLight = 0xFFFFFFFFu;

// The pixels outside the region that the screen's edge reaches without crossing
// it; the rest are holes in it, such as the letters drawn over an element.
std::vector<bool> openOutside(const std::vector<bool>& mask)
{
    std::vector<bool> open(mask.size());
    std::vector<int> pending;
    const auto reach = [&](int x, int y) {
        const auto i = std::size_t(y * ScreenWidth + x);
        if (mask[i] || open[i]) return;
        open[i] = true;
        pending.push_back(int(i));
    };
    for (int x = 0; x < ScreenWidth; ++x) {
        reach(x, 0);
        reach(x, ScreenHeight - 1);
    }
    for (int y = 0; y < ScreenHeight; ++y) {
        reach(0, y);
        reach(ScreenWidth - 1, y);
    }
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        const int x = i % ScreenWidth, y = i / ScreenWidth;
        if (x > 0) reach(x - 1, y);
        if (x < ScreenWidth - 1) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y < ScreenHeight - 1) reach(x, y + 1);
    }
    return open;
}

} // namespace

SourceOverlay::SourceOverlay(ImageControl* host, const ShownSources& shown,
                             const LanguageTable& lang, Layout layout, GoTo goTo)
    : QWidget(host), m_host(host), m_shown(shown), m_lang(lang), m_layout(std::move(layout)),
      m_goTo(std::move(goTo))
{
    setObjectName(QStringLiteral("sourceOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(host->rect());
    host->setMouseTracking(true);
    host->installEventFilter(this);
    // The window system's tooltips come only to an active window; the phone frame
    // and All screens are seldom active while pointed at.
    m_tipWake.setSingleShot(true);
    connect(&m_tipWake, &QTimer::timeout, this, [this] {
        if (m_hover && m_host) QToolTip::showText(m_mouseOnScreen, hoverText(), m_host);
    });
    // A pass or another screen may change what lies under the mouse.
    connect(&shown, &ShownSources::changed, this, [this] {
        if (m_mouse) findHover(*m_mouse);
        refresh(true);
    });
    show();
}

QString SourceOverlay::hoverText() const
{
    if (!m_hover) return {};
    QString text = m_shown.text(m_hover->screen, m_hover->pixel, m_lang);
    // Only an element or a colour has a place in the skin map to go to.
    const SourceKind kind = m_hover->source.top.kind;
    if (kind == SourceKind::Element || kind == SourceKind::Colour)
        text += QLatin1Char('\n') + m_lang.row(Row::SourceGoTo);
    if (m_host && !m_host->toolTip().isEmpty()) text += QLatin1Char('\n') + m_host->toolTip();
    return text;
}

std::optional<Source> SourceOverlay::outlined() const
{
    if (m_hover) return wholeSource(m_hover->source.top);
    if (const auto pinned = m_shown.pinned(); pinned && m_shown.hasSkin())
        return wholeSource(*pinned);
    return std::nullopt;
}

QList<QPoint> SourceOverlay::outlinedPixels(ScreenId screen) const
{
    QList<QPoint> points;
    for (const auto& [id, mask] : m_masks) {
        if (id != screen) continue;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (mask[std::size_t(y * ScreenWidth + x)]) points.append(QPoint(x, y));
        break;
    }
    return points;
}

void SourceOverlay::hoverAt(QPointF pos)
{
    findHover(pos);
    refresh(false);
}

void SourceOverlay::findHover(QPointF pos)
{
    m_mouse = pos;
    std::optional<Hover> found;
    if (m_shown.hasSkin() && m_host) {
        // The picture's pixel under the mouse, as the control draws its blocks.
        const QPoint at = m_host->pixelAt(pos);
        for (const ShownScreen& s : m_layout()) {
            const QRect blocks(s.topLeft, QSize(ScreenWidth, ScreenHeight) * s.scale);
            if (!blocks.contains(at)) continue;
            // Whole blocks: QPoint's own division would round to the nearer pixel.
            const QPoint pixel((at.x() - s.topLeft.x()) / s.scale,
                               (at.y() - s.topLeft.y()) / s.scale);
            found = Hover{s.screen, pixel, m_shown.sources(s.screen).at(pixel.x(), pixel.y())};
            break;
        }
    }
    m_hover = found;
}

void SourceOverlay::refresh(bool force)
{
    if (!m_host) return;
    const std::optional<Source> source = outlined();
    // Nothing pointed at before or now: nothing to draw, nothing to work out.
    if (!source && !m_source && m_picture.isNull()) return;
    const QList<ShownScreen> layout = source ? m_layout() : QList<ShownScreen>();
    // Pointing at another pixel of the same source draws nothing new.
    if (!force && source == m_source && layout == m_outlinedLayout) return;
    m_source = source;
    m_outlinedLayout = layout;
    m_masks.clear();
    m_picture = QImage();
    if (source) {
        // Device pixels from the corner of the host's picture, a pixel more each way.
        const qreal ratio = m_host->devicePixelRatioF();
        m_picture = QImage(int(std::ceil(m_host->width() * ratio)) + 1,
                           int(std::ceil(m_host->height() * ratio)) + 1,
                           QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(Qt::transparent);
        for (const ShownScreen& s : layout) {
            const ScreenSources& sources = m_shown.sources(s.screen);
            std::vector<bool> mask(std::size_t(ScreenWidth * ScreenHeight));
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    mask[std::size_t(y * ScreenWidth + x)] = sources.at(x, y).names(*source);
            drawOutline(s, mask);
            m_masks.append({s.screen, std::move(mask)});
        }
    }
    update();
}

// The outline runs on the pixels just outside the region, so every pixel the
// source paints stays in sight: along each side of an outside pixel that touches
// the region, and in its corner where it touches the region only there. Holes
// get none: outlined letters inside an element could no longer be read.
void SourceOverlay::drawOutline(const ShownScreen& where, const std::vector<bool>& mask)
{
    const std::vector<bool> open = openOutside(mask);
    const auto onScreen = [](int x, int y) {
        return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight;
    };
    const auto inside = [&](int x, int y) {
        return onScreen(x, y) && mask[std::size_t(y * ScreenWidth + x)];
    };
    // A screen pixel's block of device pixels, and where the screen's corner lies.
    const int s = where.scale * m_host->block();
    const QPoint corner =
        m_host->origin() - pictureOrigin(m_host) + where.topLeft * m_host->block();
    const QRect bounds = m_picture.rect();
    const auto dot = [&](int dx, int dy) {
        if (!bounds.contains(dx, dy)) return;
        m_picture.setPixel(dx, dy, ((dx + dy) >> 1) & 1 ? OutlineLight : OutlineDark);
    };
    for (int y = -1; y <= ScreenHeight; ++y)
        for (int x = -1; x <= ScreenWidth; ++x) {
            if (onScreen(x, y) && !open[std::size_t(y * ScreenWidth + x)]) continue;
            const int left = corner.x() + x * s, top = corner.y() + y * s;
            const int right = left + s - 1, bottom = top + s - 1;
            for (int k = 0; k < s; ++k) {
                if (inside(x - 1, y)) dot(left, top + k);
                if (inside(x + 1, y)) dot(right, top + k);
                if (inside(x, y - 1)) dot(left + k, top);
                if (inside(x, y + 1)) dot(left + k, bottom);
            }
            if (inside(x - 1, y - 1)) dot(left, top);
            if (inside(x + 1, y - 1)) dot(right, top);
            if (inside(x - 1, y + 1)) dot(left, bottom);
            if (inside(x + 1, y + 1)) dot(right, bottom);
        }
}

void SourceOverlay::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() || !m_host) return;
    QPainter p(this);
    drawPixelBlocks(p, this, m_picture, pictureOrigin(m_host));
}

bool SourceOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_host) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(m_host->rect());
        refresh(true);
        break;
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        hoverAt(e->position());
        m_mouseOnScreen = e->globalPosition().toPoint();
        if (QToolTip::isVisible()) {
            if (m_hover)
                QToolTip::showText(m_mouseOnScreen, hoverText(), m_host);
            else
                QToolTip::hideText();
        } else if (m_hover) {
            m_tipWake.start(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this));
        }
        break;
    }
    case QEvent::Leave:
        m_tipWake.stop();
        m_mouse.reset();
        m_hover.reset();
        refresh(false);
        break;
    case QEvent::ToolTip:
        if (!m_hover) break;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hoverText(), m_host);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !(e->modifiers() & Qt::ControlModifier)) break;
        hoverAt(e->position());
        if (!m_hover) break;
        m_goPressed = true;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!std::exchange(m_goPressed, false)) break;
        const auto* e = static_cast<QMouseEvent*>(event);
        hoverAt(e->position());
        if (m_hover && m_goTo) {
            const Source target = m_hover->source.top;
            QToolTip::hideText();
            m_goTo(target);
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
