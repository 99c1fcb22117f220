// Date macros in task commands ("%ZUB.YEAR%" and its kin) and the hour
// conversions between the 24-hour and the 12-hour clock.
#pragma once

#include "TimeSnapshot.h"

// Replaces every date macro in the text, in any letter case, by its value
// from the snapshot. The text only shrinks. Any other percent sign (an
// environment variable, for example) is left for the caller. Returns text.
char* ExpandDateMacros(char* text, const TimeSnapshot& now);

// The hour to show. With AM/PM display on, *pm is set (0 or 1) and 0-23 map
// to 12, 1-11, 12, 1-11; with it off the hour is returned and *pm untouched.
[[nodiscard]] int Hour24To12(int hour, int* pm, bool amPm);

// The 24-hour hour of an entered hour; with AM/PM display on, an hour of 0 or
// above 12 gives 24, which marks an invalid entry.
[[nodiscard]] int Hour12To24(int hour, int pm, bool amPm);
