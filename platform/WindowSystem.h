#pragma once

#include <QRegion>

class QWidget;

// Hands a drag of the window to the window system, as a caption drag would.
void startWindowMove(QWidget* window);

// Gives the window the shape of the region (outside it the window is not drawn).
void setWindowShape(QWidget* window, const QRegion& region);

// Closes the window, as its close box would, when the program is asked to end by
// a termination signal (a session ending, a service manager), so settings are kept.
void closeOnTermination(QWidget* window);
