// Clock and date conventions of the user's or the system's default locale.
#pragma once

// 1 when the locale's time format is not the 24-hour clock, else 0.
// userLocale: 1 the user's default locale, 0 the system's.
[[nodiscard]] int IsLocale12Hour(int userLocale);

// The locale's short-date order: 0 month-day-year, 1 day-month-year,
// 2 year-month-day.
[[nodiscard]] int GetLocaleDateOrder(int userLocale);
