#pragma once

#include "System.h"

#include <QApplication>
#include <functional>

class FileError;
class QWidget;

// Runs one command. A failure that escapes it ends the command and is shown in
// an error box titled "LumaplateEditor" with its message; the program goes on.
void runCommand(QWidget* owner, const std::function<void()>& command);

// How a window says a failure on a file in the user's language. The window that
// owns the language sets it while it lives; without one (or when it gives an empty
// text) the failure's own English message is shown.
using FileFailureText = std::function<QString(const FileError&)>;
void setFileFailureText(FileFailureText text);

// Wraps a member handler so that connecting it routes failures through runCommand.
template <class Window, class Handler> auto guarded(Window* window, Handler handler)
{
    return [window, handler]() { runCommand(window, [&] { (window->*handler)(); }); };
}

// Backstop for failures that reach the event loop outside any guarded handler.
class LumaplateApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
