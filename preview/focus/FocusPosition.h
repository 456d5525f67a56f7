#pragma once

// The focus slider's positions: the contacts highlight's weight is computed from
// them, and set.ini, the main window and lumaplate all take this range.
inline constexpr int FocusMinimum = 0;
inline constexpr int FocusMaximum = 14;
inline constexpr int DefaultFocus = 14;
