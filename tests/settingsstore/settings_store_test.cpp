// The Terminal's settings store on scratch keys: defaults, stored values that
// break their rules, the types and sizes written, and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ScratchPlaces.h"

namespace {

using SettingsStoreTest = ScratchPlaces;

// Takes ints so that a table row can mix numbers and character literals in one list. Each is cut
// to its low 8 bits, so an entry has to lie between 0 and 255 to arrive unchanged.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

// Copies the value as it lies in memory, which on Windows is low byte first: 5000 is 0x1388 and
// gives 88 13 00 00. The result has the 4 bytes of a proper DWORD, so a case that stores it as
// REG_BINARY breaks the type rule and not the size rule.
std::vector<BYTE> DwordBytes(DWORD value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(p, p + sizeof(value));
}

// The icon title font depends on the user's Windows settings, so the expected font is asked for at
// run time instead of being written into the test.
LOGFONTA IconTitleFont()
{
    LOGFONTA font{};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    return font;
}

// The three runs cover 10 + 5 + 4 = 19 entries, the 76 bytes of a stored "ColorHL". The two plain
// colours are checked as well, so a refused array must also leave those at their defaults.
void ExpectDefaultHighlights(const TerminalSettings& s)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.ColorHL[i], 0xFFFFFFu) << i;
    for (int i = 10; i < 15; ++i)
        EXPECT_EQ(s.ColorHL[i], 0xFF0000u) << i;
    for (int i = 15; i < 19; ++i)
        EXPECT_EQ(s.ColorHL[i], 0xA00000u) << i;
    EXPECT_EQ(s.TextColor, 0xFF0000u);
    EXPECT_EQ(s.BkColor, 0xFFFFFFu);
}

TEST_F(SettingsStoreTest, FirstStartWithoutAnyKeyGivesTheDefaults)
{
    TerminalSettings s;
    // These three fields start with values that are not the defaults. The expectations below then
    // prove that the reader assigns a default for a missing value and does not leave what the
    // struct held.
    s.WindowX = 7;
    s.TaskW = 100;
    s.TextColor = 0x123456;
    // Missing keys are no error to the reader: it reports 0 and fills in the defaults.
    EXPECT_EQ(0, ReadAllSettings(s, m_places));
    EXPECT_EQ(s.WindowX, 45);
    EXPECT_EQ(s.WindowY, 15);
    EXPECT_EQ(s.WindowW, 575);
    EXPECT_EQ(s.WindowH, 340);
    ExpectDefaultHighlights(s);
    EXPECT_EQ(s.TaskW, -1);
    EXPECT_EQ(s.View, 0);
    EXPECT_EQ(s.Grid, 1);
    EXPECT_EQ(s.DefColors, 1);
    EXPECT_EQ(s.WMark, 1);
    EXPECT_EQ(s.RLabs, 1);
    EXPECT_EQ(s.DBR, 1);
    EXPECT_EQ(s.ColOrder[0], -1);
    // In the layouts the tests accept, the first three bytes are 0, 1 and 2 in some order and the
    // other six are 0 or 1. The bad cases further down break one of these two rules or the size.
    const BYTE layout[9] = {0, 1, 2, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(s.RBLayout.data(), layout, 9));
    EXPECT_EQ(s.CustomFont, 0);
    const LOGFONTA icon = IconTitleFont();
    EXPECT_EQ(s.Font.lfHeight, icon.lfHeight);
    EXPECT_STREQ(s.Font.lfFaceName, icon.lfFaceName);
    // The user key is missing: no schedule yet, and the executives' defaults.
    EXPECT_EQ(s.NoSchedule, 1);
    EXPECT_EQ(s.OneInst, 1);
    EXPECT_EQ(s.UserAutoStart, 1);
    EXPECT_EQ(s.AMPM, 0);
    EXPECT_EQ(s.UserRefreshTime, 10);
    EXPECT_STREQ(s.UserDAT, "");
    EXPECT_STREQ(s.SystemDAT, "");

    // The second reader runs over the struct the first one has filled, with the key still missing,
    // and has to give its own defaults too.
    ReadUserSchedulerSettings(s, m_places);
    EXPECT_EQ(s.RepErr, 0);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.UserTopMost, 1);
    EXPECT_EQ(s.UserDelROTasks, 1);

    // Zeros to begin with, so that eight ones can come from nothing but the reader's default.
    ConfirmFlags flags = {0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, ReadConfirmFlags(flags, m_places));
    for (BYTE flag : flags)
        EXPECT_EQ(flag, 1);

    // The system font is not the user's choice: no Font value is stored.
    ASSERT_EQ(0, WriteTerminalSettings(s, m_places));
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "FontH", type, data));
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "FontFc", type, data));
    // Shows that the save reached the key. Without it the two checks above would also pass if
    // nothing at all had been written.
    EXPECT_TRUE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "WindowX", type, data));
}

// One stored Terminal value that breaks its rule, and what the field shows.
struct BadValue {
    // Goes into the trace, so a failure inside the shared loop names its case.
    const char* what;
    const char* name;
    // Stored as given, even where it does not suit the data; that mismatch is the point of several
    // cases.
    DWORD type;
    std::vector<BYTE> data;
    // A function and not an expected number, since the cases look at different fields and some
    // look at more than one.
    std::function<void(const TerminalSettings&)> expect;
};

// Every case builds a sound set of values, replaces or adds one raw value that breaks its rule,
// reads everything back and lets the case look at the field concerned.
TEST_F(SettingsStoreTest, StoredValuesThatBreakTheirRuleGiveTheDefault)
{
    // One pixel more than the primary screen is wide, for example 1921 on a 1920 pixel screen.
    // Taking it from the system keeps the case out of range on any monitor.
    const DWORD wide = static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN)) + 1;
    // One byte short of the 76 that 19 colours of 4 bytes need. The array has to fall back as a
    // whole: no entry may show 0x11111111, although 18 of them would be complete.
    std::vector<BYTE> colors75(75, 0x11);
    const std::vector<BadValue> cases = {
        {"WindowX 5000", "WindowX", REG_DWORD, DwordBytes(5000),
         [](const TerminalSettings& s) { EXPECT_EQ(s.WindowX, 45); }},
        {"WindowX beyond the screen", "WindowX", REG_DWORD, DwordBytes(wide),
         [](const TerminalSettings& s) { EXPECT_EQ(s.WindowX, 45); }},
        {"WindowX negative", "WindowX", REG_DWORD, DwordBytes(static_cast<DWORD>(-20)),
         [](const TerminalSettings& s) { EXPECT_EQ(s.WindowX, 45); }},
        {"WindowY as binary", "WindowY", REG_BINARY, DwordBytes(20),
         [](const TerminalSettings& s) { EXPECT_EQ(s.WindowY, 15); }},
        {"WindowW of 2 bytes", "WindowW", REG_DWORD, Bytes({10, 0}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.WindowW, 575); }},
        {"View 3", "View", REG_DWORD, DwordBytes(3),
         [](const TerminalSettings& s) { EXPECT_EQ(s.View, 0); }},
        {"View as text", "View", REG_SZ, Bytes({'2', 0}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.View, 0); }},
        {"Grid as a QWORD", "Grid", REG_QWORD, Bytes({0, 0, 0, 0, 0, 0, 0, 0}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.Grid, 1); }},
        {"ColorHL of 75 bytes", "ColorHL", REG_BINARY, colors75,
         [](const TerminalSettings& s) { ExpectDefaultHighlights(s); }},
        {"ColOrder of 28 bytes", "ColOrder", REG_BINARY, std::vector<BYTE>(28, 1),
         [](const TerminalSettings& s) { EXPECT_EQ(s.ColOrder[0], -1); }},
        {"XPLook as a DWORD", "XPLook", REG_DWORD, DwordBytes(1),
         [](const TerminalSettings& s) { EXPECT_EQ(s.XPLook, 0); }},
        {"DateW beyond the screen", "DateW", REG_DWORD, DwordBytes(wide),
         [](const TerminalSettings& s) { EXPECT_EQ(s.TaskW, -1); }},
        {"RBLayout 1,1,1", "RBLayout", REG_BINARY, Bytes({1, 1, 1, 0, 1, 1, 1, 1, 1}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.RBLayout[0], 0); }},
        {"RBLayout 0,0,3", "RBLayout", REG_BINARY, Bytes({0, 0, 3, 0, 1, 1, 1, 1, 1}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.RBLayout[2], 2); }},
        {"RBLayout with a flag 2", "RBLayout", REG_BINARY, Bytes({2, 1, 0, 0, 2, 1, 1, 1, 1}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.RBLayout[0], 0); }},
        {"RBLayout of 8 bytes", "RBLayout", REG_BINARY, Bytes({2, 1, 0, 0, 0, 0, 1, 1}),
         [](const TerminalSettings& s) { EXPECT_EQ(s.RBLayout[0], 0); }},
        {"FontFc too long", "FontFc", REG_SZ, std::vector<BYTE>(40, 'A'),
         [](const TerminalSettings& s) { EXPECT_EQ(s.CustomFont, 0); }},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a key without the bad value of the case before it; a leftover "View" or
        // "RBLayout" would otherwise be read along with the next one.
        Clean();
        // A complete custom font and widths that fit, so that only the bad
        // value decides.
        SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "FontH", 12);
        SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "FontW", 0);
        SetText(HKEY_CURRENT_USER, m_places.terminalKey, "FontFc", "Tahoma");
        for (const char* width : {"TaskW", "DateW", "TimeW", "MonthW", "CommW", "SFoldW",
                                  "IntW", "LRW"})
            SetDword(HKEY_CURRENT_USER, m_places.terminalKey, width, 50);
        // Has to follow the good values, because it overwrites the one of the same name. "DateW"
        // is 50 until here and then wider than the screen; the case expects TaskW to be -1
        // although its own stored 50 is fine, so one bad width discards a good neighbour.
        SetRaw(HKEY_CURRENT_USER, m_places.terminalKey, c.name, c.type, c.data);
        TerminalSettings s;
        ReadAllSettings(s, m_places);
        c.expect(s);
    }
}

// The stored values differ from the defaults, so a reader that fell back would be noticed. "View"
// 2 is the largest number accepted here; the 3 in the test above is refused.
TEST_F(SettingsStoreTest, StoredValuesThatKeepTheirRuleAreTaken)
{
    SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "TextColor", 0x00FF00);
    SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "BkColor", 0x000080);
    std::vector<BYTE> colors(76, 0x22);
    SetRaw(HKEY_CURRENT_USER, m_places.terminalKey, "ColorHL", REG_BINARY, colors);
    SetRaw(HKEY_CURRENT_USER, m_places.terminalKey, "RBLayout", REG_BINARY,
           Bytes({2, 1, 0, 0, 0, 0, 1, 1, 1}));
    SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "DBR", 0);
    SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "View", 2);
    TerminalSettings s;
    ReadAllSettings(s, m_places);
    EXPECT_EQ(s.TextColor, 0x00FF00u);
    EXPECT_EQ(s.BkColor, 0x000080u);
    // Four bytes of 0x22 make one entry. The top byte comes back too, so the reader does not mask
    // a stored colour down to 24 bits.
    EXPECT_EQ(s.ColorHL[0], 0x22222222u);
    const BYTE layout[9] = {2, 1, 0, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(s.RBLayout.data(), layout, 9));
    EXPECT_EQ(s.DBR, 0);
    EXPECT_EQ(s.View, 2);
    // Some column width missing: the list's default widths.
    EXPECT_EQ(s.TaskW, -1);
    // No font value was stored, so the system font stays in use.
    EXPECT_EQ(s.CustomFont, 0);
}

TEST_F(SettingsStoreTest, ConfirmFlagsNeedExactlyEightBytes)
{
    // Seven zeros, one byte short. Were they taken as far as they go, the first seven flags would
    // read 0; the value must be refused as a whole and give eight ones.
    SetRaw(HKEY_CURRENT_USER, m_places.terminalKey, "Confirm", REG_BINARY,
           Bytes({0, 0, 0, 0, 0, 0, 0}));
    ConfirmFlags flags = {};
    ReadConfirmFlags(flags, m_places);
    for (BYTE flag : flags)
        EXPECT_EQ(flag, 1);

    // A mix of 0 and 1, so that neither the all-ones default nor the zeros that "read" starts with
    // can pass for the stored flags.
    const ConfirmFlags written = {1, 0, 1, 0, 1, 1, 0, 0};
    ASSERT_EQ(ERROR_SUCCESS, WriteConfirmFlags(written, m_places));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "Confirm", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data.size(), 8u);
    ConfirmFlags read = {};
    ReadConfirmFlags(read, m_places);
    EXPECT_EQ(0, std::memcmp(read, written, 8));
}

TEST_F(SettingsStoreTest, TerminalValuesAreWrittenWithTheirTypesAndReadBack)
{
    TerminalSettings s;
    // Fills the struct with valid defaults first, because the writer below stores more values than
    // this test sets.
    ReadAllSettings(s, m_places);
    s.WindowX = 100;
    s.WindowY = 120;
    s.WindowW = 600;
    s.WindowH = 400;
    // All eight widths are set: with one of them missing or bad, TaskW would come back as -1 and
    // the round trip could not be checked.
    s.TaskW = 90;
    s.DateW = 80;
    s.TimeW = 70;
    s.IntW = 60;
    s.CommW = 150;
    s.MonthW = 50;
    s.SFoldW = 40;
    s.LRW = 30;
    s.View = 1;
    s.Sort = 9;
    s.ColOrder = {7, 6, 5, 4, 3, 2, 1, 0};
    s.ColorHL[3] = 0x010203;
    s.XPLook = 1;
    s.RBLayout = {1, 2, 0, 1, 0, 0, 1, 0, 1};
    s.OneInst = 0;
    s.CustomFont = 1;
    s.Font = LOGFONTA{};
    // A negative height has to survive storage as an unsigned DWORD: -13 goes out as FFFFFFF3 and
    // must be read back signed.
    s.Font.lfHeight = -13;
    s.Font.lfWeight = FW_BOLD;
    s.Font.lfItalic = 1;
    s.Font.lfCharSet = ANSI_CHARSET;
    std::strcpy(s.Font.lfFaceName, "Tahoma");
    ASSERT_EQ(0, WriteTerminalSettings(s, m_places));

    struct Written {
        const char* name;
        DWORD type;
        size_t size;
    };
    // The sizes follow from the fields: 19 colours of 4 bytes are 76, 8 column positions of 4
    // bytes are 32, and "Tahoma" with its terminator is 7. "XPLook" is a single binary byte, which
    // is why the DWORD in the bad cases is refused.
    const Written written[] = {
        {"WindowX", REG_DWORD, 4}, {"TextColor", REG_DWORD, 4}, {"ColorHL", REG_BINARY, 76},
        {"ColOrder", REG_BINARY, 32}, {"XPLook", REG_BINARY, 1}, {"RBLayout", REG_BINARY, 9},
        {"FontH", REG_DWORD, 4}, {"FontIt", REG_BINARY, 1}, {"FontPF", REG_BINARY, 1},
        {"FontFc", REG_SZ, 7}, {"DBR", REG_DWORD, 4}, {"LRW", REG_DWORD, 4},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(w.name);
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.terminalKey, w.name, type, data));
        EXPECT_EQ(type, w.type);
        EXPECT_EQ(data.size(), w.size);
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    // The confirm flags have a writer of their own, so saving the Terminal's settings must not
    // create their value.
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "Confirm", type, data));
    // The Terminal's writer stores this one value under the scheduler's key, not under its own.
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "OneInst", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

    // A fresh struct, so that what matches "s" below has come through the registry.
    TerminalSettings back;
    ReadAllSettings(back, m_places);
    EXPECT_EQ(back.WindowX, 100);
    EXPECT_EQ(back.WindowH, 400);
    EXPECT_EQ(back.TaskW, 90);
    EXPECT_EQ(back.LRW, 30);
    EXPECT_EQ(back.View, 1);
    EXPECT_EQ(back.Sort, 9);
    EXPECT_EQ(back.ColOrder, s.ColOrder);
    EXPECT_EQ(back.ColorHL, s.ColorHL);
    EXPECT_EQ(back.RBLayout, s.RBLayout);
    EXPECT_EQ(back.XPLook, 1);
    EXPECT_EQ(back.OneInst, 0);
    EXPECT_EQ(back.CustomFont, 1);
    EXPECT_EQ(back.Font.lfHeight, -13);
    EXPECT_EQ(back.Font.lfWeight, FW_BOLD);
    EXPECT_EQ(back.Font.lfItalic, 1);
    EXPECT_STREQ(back.Font.lfFaceName, "Tahoma");

    // A later save with the system font leaves the stored font alone.
    back.CustomFont = 0;
    ASSERT_EQ(0, WriteTerminalSettings(back, m_places));
    TerminalSettings again;
    ReadAllSettings(again, m_places);
    EXPECT_EQ(again.CustomFont, 1);
    EXPECT_STREQ(again.Font.lfFaceName, "Tahoma");
}

TEST_F(SettingsStoreTest, SchedulerValuesRoundTripByTheExecutivesRules)
{
    TerminalSettings s;
    // The numbers for Active, RepErr, AMPM, UserTopMost, UserRefreshTime, UserDelROTasks and
    // UserAutoStart differ from the defaults checked in the first test, so a value that was not
    // stored shows up on reading.
    std::strcpy(s.UserDAT, "C:\\zub\\User.zsf");
    std::strcpy(s.UserLOG, "C:\\zub\\zub.log");
    std::strcpy(s.UserWAV, "C:\\zub\\ding.wav");
    s.UserLogF = 1;
    s.Active = 0;
    s.Warn = 1;
    s.RepErr = 1;
    s.AMPM = 1;
    s.UserTopMost = 0;
    s.UserActDlg = 1;
    s.UserRefreshTime = 30;
    s.UserDelROTasks = 0;
    s.UserAutoStart = 0;
    ASSERT_EQ(0, WriteUserSchedulerSettings(s, m_places));

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(data.size(), std::strlen("C:\\zub\\User.zsf") + 1);  // with its terminator
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "EvLog", type, data));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data.size(), 4u);

    TerminalSettings back;
    ReadUserSchedulerSettings(back, m_places);
    EXPECT_STREQ(back.UserDAT, "C:\\zub\\User.zsf");
    EXPECT_STREQ(back.UserLOG, "C:\\zub\\zub.log");
    EXPECT_STREQ(back.UserWAV, "C:\\zub\\ding.wav");
    EXPECT_EQ(back.UserLogF, 1);
    EXPECT_EQ(back.Active, 0);
    EXPECT_EQ(back.Warn, 1);
    EXPECT_EQ(back.RepErr, 1);
    EXPECT_EQ(back.AMPM, 1);
    EXPECT_EQ(back.UserTopMost, 0);
    EXPECT_EQ(back.UserActDlg, 1);
    EXPECT_EQ(back.UserRefreshTime, 30);
    EXPECT_EQ(back.UserDelROTasks, 0);
    EXPECT_EQ(back.UserAutoStart, 0);

    // The same values through the system writer and reader.
    std::strcpy(s.SystemDAT, "C:\\Program Files\\Zub Scheduler\\System.zsf");
    // The system side has fields of its own for the schedule path, the refresh time and the
    // automatic start. Other numbers than on the user side reveal a writer that picks the wrong
    // field.
    s.SystemRefreshTime = 5;
    s.SystemAutoStart = 0;
    ASSERT_EQ(0u, WriteSystemSchedulerSettings(s, m_places));
    TerminalSettings system;
    EXPECT_EQ(0u, ReadSystemSchedulerSettings(system, m_places));
    EXPECT_STREQ(system.SystemDAT, "C:\\Program Files\\Zub Scheduler\\System.zsf");
    EXPECT_EQ(system.SystemRefreshTime, 5);
    EXPECT_EQ(system.SystemAutoStart, 0);
    // "OneInst" belongs to the user key only.
    EXPECT_TRUE(Query(HKEY_CURRENT_USER, m_places.schedulerKey, "OneInst", type, data));
    EXPECT_FALSE(Query(HKEY_LOCAL_MACHINE, m_places.schedulerKey, "OneInst", type, data));
}

TEST_F(SettingsStoreTest, SchedulerReadersApplyTheExecutivesRules)
{
    struct Case {
        const char* what;
        DWORD refreshTime;
        int32_t expected;
    };
    // The accepted range is 1 to 60 with both ends included: 60 and 1 are kept, while 61 and 0
    // give the default 10 and are not moved to the nearest limit.
    const Case cases[] = {{"0", 0, 10}, {"61", 61, 10}, {"60", 60, 60}, {"1", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "RefreshTime", c.refreshTime);
        // The same value goes into both hives, so one table holds the user reader and the system
        // reader to the same rule.
        SetDword(HKEY_LOCAL_MACHINE, m_places.schedulerKey, "RefreshTime", c.refreshTime);
        TerminalSettings s;
        ReadUserSchedulerSettings(s, m_places);
        EXPECT_EQ(s.UserRefreshTime, c.expected);
        (void)ReadSystemSchedulerSettings(s, m_places);
        EXPECT_EQ(s.SystemRefreshTime, c.expected);
    }

    // An empty "DAT": the reader of the Options keeps the path it had, the
    // start-up reader asks for a schedule.
    SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", "");
    SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "LogF", 1);
    TerminalSettings s;
    // A marker path: it has to survive the first reader and be cleared by the start-up reader
    // below.
    std::strcpy(s.UserDAT, "C:\\kept.zsf");
    ReadUserSchedulerSettings(s, m_places);
    EXPECT_STREQ(s.UserDAT, "C:\\kept.zsf");
    // No "LOG": the stored "LogF" is kept as it is, by both readers.
    EXPECT_EQ(s.UserLogF, 1);
    ReadAllSettings(s, m_places);
    EXPECT_EQ(s.NoSchedule, 1);
    EXPECT_STREQ(s.UserDAT, "");
    EXPECT_EQ(s.UserLogF, 1);
    SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "LOG", "");
    ReadAllSettings(s, m_places);
    EXPECT_EQ(s.UserLogF, 1);

    // Values of another type count as missing.
    SetRaw(HKEY_CURRENT_USER, m_places.schedulerKey, "RepErr", REG_BINARY, DwordBytes(1));
    SetRaw(HKEY_CURRENT_USER, m_places.schedulerKey, "Active", REG_BINARY, DwordBytes(0));
    ReadUserSchedulerSettings(s, m_places);
    EXPECT_EQ(s.RepErr, 0);
    EXPECT_EQ(s.Active, 1);
}

TEST_F(SettingsStoreTest, ProductPlacesNameTheProductsKeys)
{
    // The key names are spelled out here on purpose: settings already stored on a user's machine
    // are found under exactly these paths, so a changed constant would lose them.
    const SettingsPlaces product = SettingsPlaces::Product();
    EXPECT_EQ(product.userRoot, HKEY_CURRENT_USER);
    EXPECT_EQ(product.systemRoot, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(product.terminalKey, "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal");
    EXPECT_EQ(product.schedulerKey, "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler");
    EXPECT_EQ(product.runKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_EQ(product.runServicesKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices");
    EXPECT_EQ(product.serviceName, "Zub Scheduler");
    // An ASSERT, since back() on an empty string is undefined.
    ASSERT_FALSE(product.programFolder.empty());
    // File names are appended directly to the folder, so it has to end with its backslash.
    EXPECT_EQ(product.programFolder.back(), '\\');
}

}  // namespace
