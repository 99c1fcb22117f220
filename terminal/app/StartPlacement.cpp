#include "StartPlacement.h"

namespace {

int WithinOrDefault(int value, int limit, int fallback)
{
    return (unsigned)value > (unsigned)limit ? fallback : value;
}

// A corner at the screen's edge or beyond would put the whole window off the
// screen: such a position takes the default one.
int OnScreenOrDefault(int value, int limit, int fallback)
{
    return (unsigned)value >= (unsigned)limit ? fallback : value;
}

RECT RectOf(const StoredPlacement& p)
{
    return RECT{p.x, p.y, p.x + p.width, p.y + p.height};
}

}  // namespace

StartPlacement ChooseStartPlacement(const StoredPlacement& stored, int screenWidth,
                                    int screenHeight)
{
    StoredPlacement p;
    p.x = OnScreenOrDefault(stored.x, screenWidth, kDefaultPlacement.x);
    p.y = OnScreenOrDefault(stored.y, screenHeight, kDefaultPlacement.y);
    p.width = WithinOrDefault(stored.width, screenWidth, kDefaultPlacement.width);
    p.height = WithinOrDefault(stored.height, screenHeight, kDefaultPlacement.height);

    bool allOne = p.x == 1 && p.y == 1 && p.width == 1 && p.height == 1;
    bool allTwo = p.x == 2 && p.y == 2 && p.width == 2 && p.height == 2;
    if (allOne)
        return {RectOf(kDefaultPlacement), SW_SHOWMAXIMIZED};
    if (allTwo)
        return {RectOf(kDefaultPlacement), SW_SHOWMINIMIZED};
    return {RectOf(p), SW_SHOW};
}
