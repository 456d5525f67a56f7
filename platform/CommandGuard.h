#pragma once

#include <QApplication>
#include <functional>

class QWidget;

// The application title, also the title of the box that reports a failed command.
inline constexpr const char* ApplicationTitle = "LumaplateEditor";

// Runs one command. A failure that escapes it ends the command and is shown in
// an error box titled "LumaplateEditor" with its message; the program goes on.
void runCommand(QWidget* owner, const std::function<void()>& command);

// Wraps a member handler so that connecting it routes failures through runCommand.
template <class Window, class Handler>
auto guarded(Window* window, Handler handler)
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
