// Where the main window opens: the stored "WindowX".."WindowH" turned into a
// rectangle and a show state, by the rules the main window keeps when it
// closes (all four 1 = it was maximised, all four 2 = minimised).
#pragma once

#include <windows.h>

struct StoredPlacement {
    int x;
    int y;
    int width;
    int height;
};

// The rectangle the window gets when nothing usable is stored, and the
// restored rectangle of a window that opens maximised or minimised.
constexpr StoredPlacement kDefaultPlacement = {45, 15, 575, 340};

struct StartPlacement {
    RECT rect;      // left, top, right, bottom of the (restored) window
    int showState;  // SW_SHOW, SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED
};

// A stored corner at or beyond the screen's width (x) or height (y), and a
// size above it (width, height), compared unsigned so that a negative value
// counts as beyond, take their defaults; a window placed wholly off the
// screen that way opens where a new one would. Then all four 1 opens maximised and all four 2 minimised,
// both with the default rectangle as the restored one; anything else is a
// real rectangle shown normally.
StartPlacement ChooseStartPlacement(const StoredPlacement& stored, int screenWidth,
                                    int screenHeight);
