#include "WindowSystem.h"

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
    if (QWindow* handle = window->windowHandle()) handle->startSystemMove();
}

void setWindowShape(QWidget* window, const QRegion& region)
{
    window->setMask(region);
    window->update();
}

#if defined(Q_OS_UNIX)
namespace {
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
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        [[maybe_unused]] const auto n = ::read(terminationPipe[1], &byte, 1);
        window->close();
    });
#else
    Q_UNUSED(window);
#endif
}
