#include "DateMacros.h"

#include <cstdio>
#include <cstring>

namespace {

enum MacroValue { Year, Month, Day, Hour, Minute, Year2, Weekday2, Weekday, Month3 };

struct DateMacro {
    const char* name;
    MacroValue value;
};

// Tried in this order at every percent sign. Each name ends with its closing
// percent sign, so none is the start of another.
const DateMacro kMacros[] = {
    {"%ZUB.YEAR%", Year},       {"%ZUB.MONTH%", Month},       {"%ZUB.DAY%", Day},
    {"%ZUB.HOUR%", Hour},       {"%ZUB.MINUTE%", Minute},     {"%ZUB.YEAR2%", Year2},
    {"%ZUB.WEEKDAY2%", Weekday2}, {"%ZUB.WEEKDAY%", Weekday}, {"%ZUB.MONTH3%", Month3},
};

const char* const kWeekdayNames[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
const char* const kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text at this position spells the (upper-case) name in any letter case.
bool StartsWithName(const char* text, const char* name)
{
    for (; *name != '\0'; ++name, ++text) {
        if (*text == '\0' || UpperAscii(*text) != *name)
            return false;
    }
    return true;
}

// The macro's value as the system writes it. A value out of its range gives
// an empty text.
void FormatValue(MacroValue value, const TimeSnapshot& now, char* out, size_t outSize)
{
    out[0] = '\0';
    switch (value) {
    case Year:
        std::snprintf(out, outSize, "%.4d", now.Year);
        break;
    case Month:
        std::snprintf(out, outSize, "%.2d", now.Month);
        break;
    case Day:
        std::snprintf(out, outSize, "%.2d", now.Day);
        break;
    case Hour:
        std::snprintf(out, outSize, "%.2d", now.Hour);
        break;
    case Minute:
        std::snprintf(out, outSize, "%.2d", now.Minute);
        break;
    case Year2:
        std::snprintf(out, outSize, "%.2d", now.Year % 100);
        break;
    case Weekday2:
        if (now.Weekday >= 1 && now.Weekday <= 7)
            std::snprintf(out, outSize, "%2s", kWeekdayNames[now.Weekday - 1]);
        break;
    case Weekday:
        std::snprintf(out, outSize, "%1d", now.Weekday % 7);
        break;
    case Month3:
        if (now.Month >= 1 && now.Month <= 12)
            std::snprintf(out, outSize, "%3s", kMonthNames[now.Month - 1]);
        break;
    }
}

}  // namespace

// Scans the text once. At a percent sign the macros are tried in their
// order; a match is overwritten by its value, the rest of the text moves left,
// and scanning goes on after the value. A value that would not be shorter
// than its macro (only a snapshot far out of range gives one) leaves the
// macro as it is, so the text never grows.
char* ExpandDateMacros(char* text, const TimeSnapshot& now)
{
    if (text == nullptr)
        return text;
    size_t pos = 0;
    while (text[pos] != '\0') {
        if (text[pos] != '%') {
            ++pos;
            continue;
        }
        const DateMacro* found = nullptr;
        for (const DateMacro& macro : kMacros) {
            if (StartsWithName(text + pos, macro.name)) {
                found = &macro;
                break;
            }
        }
        if (found == nullptr) {
            ++pos;
            continue;
        }
        const size_t nameLength = std::strlen(found->name);
        char value[32];
        FormatValue(found->value, now, value, sizeof(value));
        const size_t valueLength = std::strlen(value);
        if (valueLength >= nameLength) {
            pos += nameLength;
            continue;
        }
        std::memcpy(text + pos, value, valueLength);
        char* rest = text + pos + nameLength;
        std::memmove(text + pos + valueLength, rest, std::strlen(rest) + 1);
        pos += valueLength;
    }
    return text;
}

int Hour24To12(int hour, int* pm, bool amPm)
{
    if (!amPm)
        return hour;
    if (hour == 0) {
        *pm = 0;
        return 12;
    }
    if (hour == 12) {
        *pm = 1;
        return 12;
    }
    if (hour >= 13 && hour <= 23) {
        *pm = 1;
        return hour - 12;
    }
    *pm = 0;
    return hour;
}

int Hour12To24(int hour, int pm, bool amPm)
{
    if (!amPm)
        return hour;
    if (hour <= 0 || hour > 12)
        return 24;
    if (pm != 0)
        return hour == 12 ? 12 : hour + 12;
    return hour == 12 ? 0 : hour;
}
