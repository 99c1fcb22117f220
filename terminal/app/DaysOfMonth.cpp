/*
 * Builds the normal form in two passes over scratch strings, first without blanks and then with
 * padded days, and writes to the caller's buffer only once the result is known to fit.
 */
#include "DaysOfMonth.h"

#include <cstring>
#include <string>

bool NormalizeDaysOfMonth(char* text, size_t textSize)
{
    if (text == nullptr || textSize == 0)
        return false;
    std::string compact;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ')
            continue;
        compact += *p == ';' ? ',' : *p;
    }

    std::string normal;
    // Both ends of the text count as commas, so a lone "5" becomes "05". In "15" the 1 is followed
    // by a digit and the 5 preceded by one, so neither is padded.
    char previous = ',';
    for (size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        const char next = i + 1 < compact.size() ? compact[i + 1] : ',';
        const bool startsNumber = previous == ',' || previous == '-';
        const bool endsNumber = next == ',' || next == '-';
        if (c >= '1' && c <= '9' && startsNumber && endsNumber)
            normal += '0';
        normal += c;
        previous = c;
    }

    // Equal is already too long because of the terminator: a field of 90 holds at most 89
    // characters.
    if (normal.size() >= textSize)
        return false;
    std::memcpy(text, normal.c_str(), normal.size() + 1);
    return true;
}
