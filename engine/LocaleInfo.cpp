/*
 * Asks Windows for one locale setting as short text and turns it into a number.
 */
#include "LocaleInfo.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

LCID DefaultLocale(int userLocale)
{
    return userLocale ? LOCALE_USER_DEFAULT : LOCALE_SYSTEM_DEFAULT;
}

}  // namespace

// The time-format indicator is "1" for the 24-hour clock and "0" otherwise.
int IsLocale12Hour(int userLocale)
{
    // Zeroed so that a call that writes nothing leaves empty text, which gives 1.
    char value[8] = {};
    GetLocaleInfoA(DefaultLocale(userLocale), LOCALE_ITIME, value, sizeof(value));
    return std::strcmp(value, "1") != 0 ? 1 : 0;
}

int GetLocaleDateOrder(int userLocale)
{
    char value[8] = {};
    GetLocaleInfoA(DefaultLocale(userLocale), LOCALE_IDATE, value, sizeof(value));
    // Empty text converts to 0, month-day-year.
    return std::atoi(value);
}
