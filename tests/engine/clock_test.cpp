/*
 * Checks the clock that the rest of the engine reads through CurrentClock, and the fake one that
 * tests put in its place. A CClockOverride installs a CFakeClock for as long as the override
 * lives, and GetTimeSnapshot then reports the fake time. The tests cover that switch, the
 * conversion into snapshot fields, and how Sleep moves the fake's time and uptime.
 */
#include "Clock.h"
#include "FakeClock.h"
#include "TimeSnapshot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

namespace {

TEST(ClockTest, SystemClockUntilAnotherIsInstalledAndAfterItIsRemoved)
{
    CFakeClock fake;
    ASSERT_TRUE(fake.SetLocalTime(1999, 12, 31, 23, 59, 30));
    EXPECT_NE(&CurrentClock(), static_cast<IClock*>(&fake));
    {
        CClockOverride use(fake);
        EXPECT_EQ(&CurrentClock(), static_cast<IClock*>(&fake));
        TimeSnapshot now;
        GetTimeSnapshot(&now);
        EXPECT_EQ(now.Year, 1999);
    }
    // The inner block has ended, so the override's destructor has already taken the fake out,
    // although the fake itself is still alive.
    EXPECT_NE(&CurrentClock(), static_cast<IClock*>(&fake));

    // The system's clock agrees with the system's own local time.
    SYSTEMTIME before;
    ::GetLocalTime(&before);
    TimeSnapshot now;
    GetTimeSnapshot(&now);
    SYSTEMTIME after;
    ::GetLocalTime(&after);
    // The snapshot was taken between two system readings. If a field rolls over in that time, it
    // still equals the value from one side or the other.
    EXPECT_TRUE(now.Year == before.wYear || now.Year == after.wYear);
    EXPECT_TRUE(now.Day == before.wDay || now.Day == after.wDay);
    EXPECT_TRUE(now.Minute == before.wMinute || now.Minute == after.wMinute);
}

TEST(TimeSnapshotTest, FieldsAndWeekdayFromMondayOneToSundaySeven)
{
    struct Case {
        int year, month, day, hour, minute, second;
        int weekday;
    } cases[] = {
        {2005, 3, 6, 0, 0, 0, 7},     // Sunday
        {2005, 3, 7, 8, 30, 15, 1},   // Monday
        {2005, 3, 12, 23, 59, 59, 6}, // Saturday
        {2004, 2, 29, 12, 0, 1, 7},
        {2100, 3, 1, 6, 7, 8, 1},
    };
    CFakeClock fake;
    CClockOverride use(fake);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        ASSERT_TRUE(fake.SetLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        TimeSnapshot now;
        // The pattern fill makes a field that is left unwritten show up, including the two
        // reserved ones that must come back as zero.
        std::memset(&now, 0x55, sizeof(now));
        GetTimeSnapshot(&now);
        EXPECT_EQ(now.Second, c.second);
        EXPECT_EQ(now.Minute, c.minute);
        EXPECT_EQ(now.Hour, c.hour);
        EXPECT_EQ(now.Day, c.day);
        EXPECT_EQ(now.Month, c.month);
        EXPECT_EQ(now.Year, c.year);
        EXPECT_EQ(now.Weekday, c.weekday);
        EXPECT_EQ(now.Reserved1, 0);
        EXPECT_EQ(now.Reserved2, 0);
    }
}

TEST(FakeClockTest, SleepMovesTimeAndUptimeOnWithoutWaiting)
{
    CFakeClock fake;
    ASSERT_TRUE(fake.SetLocalTime(2004, 2, 28, 23, 59, 59));
    fake.SetTickCount(179000);
    const DWORD realStart = ::GetTickCount();
    fake.Sleep(1000);
    fake.Sleep(86400000);  // one day
    // Unsigned subtraction gives the right distance even when the real tick count wraps between
    // the two readings.
    EXPECT_LT(::GetTickCount() - realStart, 5000u);

    SYSTEMTIME now;
    fake.GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2004);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 1);  // 29 February passed
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wMinute, 0);
    EXPECT_EQ(now.wSecond, 0);
    // SYSTEMTIME counts weekdays from Sunday as 0, so 1 is Monday here.
    EXPECT_EQ(now.wDayOfWeek, 1);
    EXPECT_EQ(fake.GetTickCount64(), 179000u + 1000u + 86400000u);
    EXPECT_EQ(fake.Sleeps(), (std::vector<DWORD>{1000, 86400000}));
    fake.ClearSleeps();
    EXPECT_TRUE(fake.Sleeps().empty());

    // A date that does not exist is refused, and the time reached before stays as it was.
    EXPECT_FALSE(fake.SetLocalTime(2005, 2, 30, 0, 0, 0));
    fake.GetLocalTime(&now);
    EXPECT_EQ(now.wDay, 1);
}

}  // namespace
