/*
 * Places top-level windows on the desktop and ties them to window system services: dragging,
 * shape, ownership, the F10 key and the termination signal. Placement works in outer rectangles:
 * windowFrame supplies the margins, freeAreaOf the room, placeBeside or fitInside the position,
 * and setOuterGeometry turns the result back into Qt's inside size and frame position. placeWindow
 * and the event filter behind openBesideParent both go through openBeside for a window that is
 * opening. The signal handler shares one socket pair with the event loop, where the actual closing
 * happens.
 */
#include "WindowSystem.h"

#include "Mnemonics.h"
#include "System.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

void startWindowMove(QWidget* window)
{
    // The handle is null until the native window has been created, and then there is nothing to
    // drag.
    if (QWindow* handle = window->windowHandle()) handle->startSystemMove();
}

void setWindowShape(QWidget* window, const QRegion& region)
{
    window->setMask(region);
    window->update();
}

void setTransientOwner(QWidget* window, QWidget* owner)
{
    // As a child widget that is still a window, Qt makes it transient for the
    // owner's window on every show, on every window system.
    window->setParent(owner, window->windowFlags());
}

bool windowPositionsKnown()
{
    // A prefix test, so that variants such as wayland-egl count as well.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// A caption and thin borders, for a window whose frame is not known before it shows.
constexpr QMargins UsualFrame(4, 28, 4, 4);

} // namespace

QMargins windowFrame(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    // The differences of like edges give the margins directly, since both rectangles are in the
    // same coordinates.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Zero margins are believed once the window is mapped or when it is frameless by its flags;
    // otherwise they only mean that the system has not framed it yet.
    if (frame.isNull() && !window->testAttribute(Qt::WA_Mapped) &&
        !(window->windowFlags() & Qt::FramelessWindowHint))
        return UsualFrame;
    return frame;
}

QRect freeAreaOf(const QWidget* widget)
{
    // Without a widget the primary screen serves, and without any screen a rectangle of
    // screenSize() at the origin.
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), screenSize());
}

namespace {

// Sizes and moves the window so that its frame is outer.
void setOuterGeometry(QWidget* window, const QRect& outer, const QMargins& frame)
{
    // resize() takes the size without the frame while move() takes the frame's corner, so the
    // margins come off the size only.
    window->resize(outer.marginsRemoved(frame).size());
    // A window's position is that of its frame.
    window->move(outer.topLeft());
}

} // namespace

void openBeside(QWidget* window, const QWidget* owner, const QSize& wanted)
{
    const QRect area = freeAreaOf(owner ? owner : window);
    const QMargins frame = windowFrame(window);
    // With the usual frame, an inside of 400 x 300 becomes 408 x 332 outside.
    const QSize outer = wanted.grownBy(frame);
    if (!owner) {
        const QSize size = outer.boundedTo(area.size());
        // Centred by outer size: 408 pixels in an area 1920 wide leave 756 on the left. As the
        // size is cut to the area first, the offsets cannot be negative.
        const QPoint middle(area.left() + (area.width() - size.width()) / 2,
                            area.top() + (area.height() - size.height()) / 2);
        setOuterGeometry(window, QRect(middle, size), frame);
        return;
    }
    // The owner has to be a window itself, because the frameGeometry of a child widget is relative
    // to its parent and not to the screen.
    setOuterGeometry(window, placeBeside(outer, owner->frameGeometry(), area, GapToOwner), frame);
}

void placeWindow(QWidget* window, const QWidget* owner, const QSize& wanted)
{
    if (!window->isVisible()) {
        openBeside(window, owner, wanted);
        return;
    }
    const QMargins frame = windowFrame(window);
    // fitInside works on the inside rectangle, so the frame is added again for setOuterGeometry.
    const QRect placed =
        fitInside(QRect(window->geometry().topLeft(), wanted), frame, freeAreaOf(window));
    setOuterGeometry(window, placed.marginsAdded(frame), frame);
}

namespace {

class BesideParent : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        // A spontaneous show comes from the window system, for example on restoring a minimised
        // window, which must stay where the user had it. The program's own show arrives just
        // before the window appears, so the move is not seen.
        if (window && event->type() == QEvent::Show && !event->spontaneous())
            openBeside(window, window->parentWidget(), window->size());
        // The event goes on to the window, which still needs it.
        return false;
    }
};

} // namespace

void openBesideParent(QWidget* window)
{
    // The window owns the filter, so both end together.
    window->installEventFilter(new BesideParent(window));
}

void giveMnemonics(const QList<QAction*>& actions)
{
    QList<QAction*> named;
    QStringList captions;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        named.append(action);
        // The caption as the language gives it, without an earlier run's marks.
        QString caption = action->text();
        // The order matters: doubled ampersands are set aside under a private-use character before
        // single ones are dropped, so "Cut && &Paste" becomes "Cut & Paste".
        caption.replace(QLatin1String("&&"), QString(QChar(0xE000)));
        caption.remove(QLatin1Char('&'));
        caption.replace(QChar(0xE000), QLatin1Char('&'));
        captions.append(caption);
    }
    const QStringList marked = withMnemonics(captions);
    // Relies on withMnemonics returning one caption for each given, in the same order.
    for (qsizetype i = 0; i < named.size(); ++i)
        named[i]->setText(marked[i]);
}

void openMenuBarWithF10(QMenuBar* bar)
{
    // The bar must already sit in its final window, since the shortcut belongs to the window found
    // now.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(key, &QShortcut::activated, bar, [bar] {
        // Read at each key press, so menus added or removed later are respected.
        const QList<QAction*> menus = bar->actions();
        if (!menus.isEmpty()) bar->setActiveAction(menus.first());
    });
}

#if defined(Q_OS_UNIX)
namespace {
// The handler writes to the first end and the notifier reads the second. It lies outside the
// function because a lambda used as a signal handler cannot capture anything.
int terminationPipe[2] = {-1, -1};
}
#endif

void closeOnTermination(QWidget* window)
{
#if defined(Q_OS_UNIX)
    // A signal handler may only write to a file; the event loop reads it and closes.
    if (terminationPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(terminationPipe[0], &byte, 1);
    };
    ::sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are restarted where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        // The byte must be taken out, or the notifier would fire again for as long as it lay
        // there.
        [[maybe_unused]] const auto n = ::read(terminationPipe[1], &byte, 1);
        window->close();
    });
#else
    Q_UNUSED(window);
#endif
}
