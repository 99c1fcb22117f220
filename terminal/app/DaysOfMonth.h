// The days-of-month text of a task's schedule in its normal form.
#pragma once

#include <cstddef>

// Room of the days-of-month field, terminator included.
constexpr size_t kDaysOfMonthSize = 90;

// Turns every ';' into ',', removes the blanks and writes each single-digit
// day 1-9 with a leading '0' ("1;5 - 9, 12" becomes "01,05-09,12"). False,
// and the text unchanged, when the normal form does not fit the field (the
// caller refuses the text); an empty text stays empty.
[[nodiscard]] bool NormalizeDaysOfMonth(char* text, size_t textSize = kDaysOfMonthSize);
