#pragma once

#include <QList>
#include <QRegion>

class QAction;
class QMenuBar;

class QWidget;

// Hands a drag of the window to the window system, as a caption drag would.
void startWindowMove(QWidget* window);

// Gives the window the shape of the region (outside it the window is not drawn).
void setWindowShape(QWidget* window, const QRegion& region);

// Closes the window, as its close box would, when the program is asked to end by
// a termination signal (a session ending, a service manager), so settings are kept.
void closeOnTermination(QWidget* window);

// Makes window a child window of owner for the window system (transient for it),
// so that it is kept above and beside the owner instead of placed over it, while
// it stays a separate window with its own flags.
void setTransientOwner(QWidget* window, QWidget* owner);

// False where the window system does not tell programs where their windows are
// (Wayland): a position read there is made up and must not be kept.
bool windowPositionsKnown();

// The area windows may take on the screen the widget is on (without panels and docks).
QRect freeAreaOf(const QWidget* widget);

// Pixels between a window and the window it belongs to.
inline constexpr int GapToOwner = 20;

// Gives the window the inside size wanted, as far as the available area of the
// owner's screen allows (with the window's frame), and puts all of it inside that
// area: a hidden window opens beside its owner (openBeside), a shown one stays
// where it is as far as the area allows.
void placeWindow(QWidget* window, const QWidget* owner, const QSize& wanted);

// Places a window that is opening beside the window it belongs to, by placeBeside
// (System.h) on the free area of the owner's screen, its inside as large as wanted
// where that fits; without an owner, in the middle of the primary screen.
void openBeside(QWidget* window, const QWidget* owner, const QSize& wanted);

// Opens the window beside its parent, at the size it has then, each time it is shown:
// for dialogs that would otherwise open over the window they belong to.
void openBesideParent(QWidget* window);

// The window's frame as the system draws it, or a usual caption and border while it
// is not yet on the screen and so not yet known.
QMargins windowFrame(const QWidget* window);

// Gives the captions of these actions (one menu level, separators skipped) their
// keyboard letters; call again after each change of language.
void giveMnemonics(const QList<QAction*>& actions);

// F10 opens the menu bar's first menu, as on other desktop programs.
void openMenuBarWithF10(QMenuBar* bar);
