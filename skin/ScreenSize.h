#pragma once

// The phone's display, which every skin is drawn for: the composed screens
// have this size, and the skin strip is as wide as the display.
inline constexpr int ScreenWidth = 176;
inline constexpr int ScreenHeight = 208;
