/*
 * Derives the screen ids and their count from the rows of ScreenRows.h and keeps one picture per
 * row, so row order, enum value and array index agree.
 */
#pragma once

#include "ScreenRows.h"
#include "ScreenSize.h"

#include <QImage>
#include <array>

// The composed screens, 176x208 24-bit RGB each, created white.
#define LUMAPLATE_SCREEN_ID(id, templ, steps, name, caption, columns) id,
enum class ScreenId : int { LUMAPLATE_SCREEN_ROWS(LUMAPLATE_SCREEN_ID) };
#undef LUMAPLATE_SCREEN_ID
#define LUMAPLATE_ONE(...) +1
inline constexpr int ScreenCount = 0 LUMAPLATE_SCREEN_ROWS(LUMAPLATE_ONE);
#undef LUMAPLATE_ONE

struct ScreenSet
{
    ScreenSet()
    {
        for (QImage& s : screens) {
            s = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
            // A new QImage has uninitialised pixels; this fill is what makes them white.
            s.fill(Qt::white);
        }
    }

    QImage& operator[](ScreenId id) { return screens[std::size_t(id)]; }
    const QImage& operator[](ScreenId id) const { return screens[std::size_t(id)]; }

    std::array<QImage, ScreenCount> screens;
};
