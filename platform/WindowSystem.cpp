#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

void startWindowMove(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->startSystemMove();
}

void setWindowShape(QWidget* window, const QRegion& region)
{
    window->setMask(region);
    window->update();
}
