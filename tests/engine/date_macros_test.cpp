/*
 * Checks the replacement of date macros inside a text buffer and the conversions between 24-hour
 * and 12-hour clocks. The macro tests go through Expand, which runs ExpandDateMacros on a marked
 * buffer and so checks the bounds of the write along with the resulting text. Snapshots are built
 * by hand, so neither the real clock nor a fake one takes part.
 */
#include "DateMacros.h"
#include "TestTimes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// A time at second 42.
TimeSnapshot At(int year, int month, int day, int hour, int minute, int weekday)
{
    return Snapshot(year, month, day, hour, minute, 42, weekday);
}

// The expansion happens in place, so the result must never be longer than the text it replaces.
// The buffer is much larger than the inputs and filled with a marker, which lets an overrun be
// seen instead of damaging the stack.
std::string Expand(const char* text, const TimeSnapshot& now)
{
    char buffer[600];
    std::memset(buffer, 'Z', sizeof(buffer));
    std::strcpy(buffer, text);
    const size_t length = std::strlen(text);
    EXPECT_EQ(ExpandDateMacros(buffer, now), buffer);
    EXPECT_LE(std::strlen(buffer), length);
    // The original terminator sits at index length, so length + 1 is the first byte that strcpy
    // left as a marker.
    EXPECT_EQ(buffer[length + 1], 'Z') << "nothing written past the original text";
    return buffer;
}

TEST(ExpandDateMacrosTest, EveryMacroInAnyLetterCase)
{
    const TimeSnapshot mon = At(2005, 3, 7, 8, 5, 1);   // Monday 7 March 2005, 08:05
    const TimeSnapshot sun = At(2009, 12, 6, 23, 59, 7);
    struct Case {
        const char* in;
        const TimeSnapshot* now;
        const char* out;
    } cases[] = {
        {"%ZUB.YEAR%", &mon, "2005"},
        {"%zub.year%", &mon, "2005"},
        {"%ZUB.MONTH%", &mon, "03"},
        {"%Zub.Month%", &sun, "12"},
        {"%ZUB.DAY%", &mon, "07"},
        {"%zUb.DaY%", &sun, "06"},
        {"%ZUB.HOUR%", &mon, "08"},
        {"%zub.hour%", &sun, "23"},
        {"%ZUB.MINUTE%", &mon, "05"},
        {"%Zub.Minute%", &sun, "59"},
        {"%ZUB.YEAR2%", &mon, "05"},
        {"%zub.year2%", &sun, "09"},
        {"%ZUB.WEEKDAY2%", &mon, "MO"},
        {"%zub.weekday2%", &sun, "SU"},
        {"%ZUB.WEEKDAY%", &mon, "1"},
        {"%Zub.Weekday%", &sun, "0"},
        {"%ZUB.MONTH3%", &mon, "MAR"},
        {"%zub.month3%", &sun, "DEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Expand(c.in, *c.now), c.out);
    }

    const char* weekdays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 7; ++i) {
        // 7 March 2005 is a Monday, so adding i keeps date and weekday in step. The snapshot
        // counts Sunday as 7 but the macro prints 0, hence the remainder: for i = 6, (6 + 1) % 7
        // is 0.
        const TimeSnapshot day = At(2005, 3, 7 + i, 0, 0, i + 1);
        EXPECT_EQ(Expand("%ZUB.WEEKDAY2%/%ZUB.WEEKDAY%", day),
                  std::string(weekdays[i]) + "/" + std::to_string((i + 1) % 7));
    }
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(Expand("%zub.month3%", At(2005, m, 1, 0, 0, 1)), months[m - 1]);
    // The long year is padded to four digits and the short one keeps the last two, so 987 gives
    // 0987 and 87.
    EXPECT_EQ(Expand("%ZUB.YEAR%|%ZUB.YEAR2%", At(987, 1, 1, 0, 0, 1)), "0987|87");
    EXPECT_EQ(Expand("%ZUB.YEAR2%", At(2000, 1, 1, 0, 0, 1)), "00");
}

TEST(ExpandDateMacrosTest, SeveralInOneTextAndOthersLeftAlone)
{
    const TimeSnapshot now = At(2005, 3, 7, 8, 5, 1);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"backup_%zub.year%-%Zub.Month%-%ZUB.DAY%.zip", "backup_2005-03-07.zip"},
        {"%ZUB.DAY%%ZUB.MONTH%%ZUB.YEAR%", "07032005"},
        {"%TEMP%\\%ZUB.DAY%", "%TEMP%\\07"},
        {"%ZUB.DAY%\\%TEMP%", "07\\%TEMP%"},
        {"100% %ZUB.HOUR%:%ZUB.MINUTE% %", "100% 08:05 %"},
        {"%%ZUB.YEAR%%", "%2005%"},
        {"%ZUB.YEAR", "%ZUB.YEAR"},
        {"ZUB.YEAR%", "ZUB.YEAR%"},
        {"%ZUB.YEARS%", "%ZUB.YEARS%"},
        {"%ZUB.WEEK%", "%ZUB.WEEK%"},
        {"%ZUB.%", "%ZUB.%"},
        {"%", "%"},
        {"", ""},
        {"no macros", "no macros"},
        {"%ZUB.YEAR2%%ZUB.YEAR%", "052005"},
        {"\"C:\\Logs\\%ZUB.MONTH3%\" /d %ZUB.WEEKDAY2%", "\"C:\\Logs\\MAR\" /d MO"},
    };
    // Unknown names and unclosed macros must come through unchanged, and a stray percent sign must
    // not hide a macro after it. In "%%ZUB.YEAR%%" the outer signs stay and the inner pair is
    // replaced, which gives %2005%.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Expand(c.in, now), c.out);
    }
}

TEST(ExpandDateMacrosTest, ValuesOutOfRangeNeverGrowTheText)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Printed in full it takes 11 characters, one more than the 10 of %ZUB.YEAR%, so an unlimited
    // conversion would make the text grow.
    TimeSnapshot odd = At(-2147483647 - 1, 99, -5, 2147483647, -1, 0);
    const char* in = "%ZUB.YEAR%%ZUB.MONTH%%ZUB.DAY%%ZUB.HOUR%%ZUB.MINUTE%%ZUB.YEAR2%"
                     "%ZUB.WEEKDAY2%%ZUB.WEEKDAY%%ZUB.MONTH3%";
    (void)Expand(in, odd);  // bounds are checked inside
}

TEST(HourConversionsTest, TwentyFourAndTwelveHourClocks)
{
    struct To12 {
        int hour;
        int shown;
        int pm;
    } to12[] = {{0, 12, 0}, {1, 1, 0}, {11, 11, 0}, {12, 12, 1}, {13, 1, 1}, {23, 11, 1}};
    for (const To12& c : to12) {
        SCOPED_TRACE(c.hour);
        // 7 is neither of the two results, so it shows whether the function wrote to pm.
        int pm = 7;
        EXPECT_EQ(Hour24To12(c.hour, &pm, true), c.shown);
        EXPECT_EQ(pm, c.pm);
        pm = 7;
        EXPECT_EQ(Hour24To12(c.hour, &pm, false), c.hour);
        EXPECT_EQ(pm, 7) << "untouched without AM/PM";
        // Back again.
        EXPECT_EQ(Hour12To24(c.shown, c.pm, true), c.hour);
    }

    struct To24 {
        int hour;
        int pm;
        int result;
    } to24[] = {{12, 0, 0}, {12, 1, 12}, {1, 0, 1}, {1, 1, 13}, {11, 1, 23},
                {0, 0, 24}, {0, 1, 24}, {13, 0, 24}, {13, 1, 24}, {-1, 0, 24}};
    // With the 12-hour clock on, an hour outside 1 to 12 gives 24, which no valid hour can
    // produce. With it off, the hour passes through unchecked, even 13 or -1.
    for (const To24& c : to24) {
        SCOPED_TRACE(testing::Message() << c.hour << (c.pm ? " PM" : " AM"));
        EXPECT_EQ(Hour12To24(c.hour, c.pm, true), c.result);
        EXPECT_EQ(Hour12To24(c.hour, c.pm, false), c.hour);
    }
}

}  // namespace
