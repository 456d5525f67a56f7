#pragma once

#include "ScreenSize.h"

#include <QImage>
#include <array>

// The seven composed screens, 176x208 24-bit RGB each, created white.
enum class ScreenId : int { ScrAcc, ScrCont1, ScrCont2, ScrMenu, ScrChat, ScrSet, ScrInd };
inline constexpr int ScreenCount = 7;

struct ScreenSet
{
    ScreenSet()
    {
        for (QImage& s : screens) {
            s = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
            s.fill(Qt::white);
        }
    }

    QImage& operator[](ScreenId id) { return screens[std::size_t(id)]; }
    const QImage& operator[](ScreenId id) const { return screens[std::size_t(id)]; }

    std::array<QImage, ScreenCount> screens;
};
