// The Terminal's start-up rules as plain functions: the switches of the
// command line, the placement of the main window from its stored values and
// the schedule file proposed to a new user.
#include "DefaultSchedule.h"
#include "StartPlacement.h"
#include "StartupSwitches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One row of the switch table: the text to parse and the result expected. A row without a usable
// /ADD expects an empty command, not a null one, because EXPECT_STREQ tells the two apart.
struct SwitchCase {
    const char* arguments;
    bool about;
    bool add;
    bool tooLong;
    const char* command;
};

TEST(StartupSwitchesTest, FindsTheSwitchesAnywhereInAnyCase)
{
    // /ADD counts only with a space behind it, so "/ADD" and "/ADDC:\x.exe" add nothing while
    // "/ADD " adds an empty command. Just that one space is dropped: "x /Add  two" gives " two".
    // The rest is kept as typed, with its quotes and case, and a later /About stays in the command
    // although it also sets about.
    const SwitchCase cases[] = {
        {"", false, false, false, ""},
        {"/about", true, false, false, ""},
        {"  /About  ", true, false, false, ""},
        {"/ABOUT /ADD C:\\x.exe", true, true, false, "C:\\x.exe"},
        {"/add C:\\Program Files\\Tool.exe", false, true, false, "C:\\Program Files\\Tool.exe"},
        {"/add \"c:\\my docs\\a b.txt\" -q", false, true, false, "\"c:\\my docs\\a b.txt\" -q"},
        {"/ADD", false, false, false, ""},
        {"/ADDC:\\x.exe", false, false, false, ""},
        {"/ADD ", false, true, false, ""},
        {"x /Add  two", false, true, false, " two"},
        {"/aDd C:\\Tools\\MixedCase.EXE /About", true, true, false, "C:\\Tools\\MixedCase.EXE /About"},
        {"/abou", false, false, false, ""},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        StartupSwitches s = ParseStartupSwitches(c.arguments);
        EXPECT_EQ(s.about, c.about);
        EXPECT_EQ(s.add, c.add);
        EXPECT_EQ(s.addTooLong, c.tooLong);
        EXPECT_STREQ(s.addCommand, c.command);
    }
}

// The command holds what a task's command holds (511 characters): one more
// is refused, never cut; so is a text that would not even fit the settings.
TEST(StartupSwitchesTest, RefusesACommandLongerThanItsField)
{
    std::string fits = "/ADD " + std::string(kAddCommandLength, 'a');
    StartupSwitches s = ParseStartupSwitches(fits.c_str());
    EXPECT_TRUE(s.add);
    EXPECT_FALSE(s.addTooLong);
    EXPECT_EQ(std::string(s.addCommand), std::string(kAddCommandLength, 'a'));

    // Lengths just past the command's limit and around the buffer size, where an off-by-one in the
    // length check or the copy would show.
    for (size_t length : {kAddCommandLength + 1, kAddCommandSize - 1, kAddCommandSize}) {
        SCOPED_TRACE(length);
        std::string tooLong = "/ADD " + std::string(length, 'a');
        s = ParseStartupSwitches(tooLong.c_str());
        EXPECT_FALSE(s.add);
        EXPECT_TRUE(s.addTooLong);
        EXPECT_STREQ(s.addCommand, "");
        // A refused command must not hide the other switches: /about still counts.
        s = ParseStartupSwitches(("/about " + tooLong).c_str());
        EXPECT_TRUE(s.about);
    }
}

TEST(StartupSwitchesTest, NullArgumentsAreNoSwitches)
{
    StartupSwitches s = ParseStartupSwitches(nullptr);
    EXPECT_FALSE(s.about);
    EXPECT_FALSE(s.add);
}

// The stored values are x, y, width and height, while rect holds edges: {100, 50, 600, 400}
// becomes {100, 50, 700, 450}.
struct PlacementCase {
    const char* name;
    StoredPlacement stored;
    RECT rect;
    int show;
};

TEST(StartPlacementTest, FollowsTheStoredValues)
{
    // A fixed screen size keeps the results independent of the machine that runs the test.
    const int cx = 1280, cy = 1024;
    // Each bad value is replaced alone, by x 45, y 15, width 575 or height 340; x 5000 with width
    // 600 gives 45 to 645. A position must lie below the screen size, but a width or height may
    // equal it: 1280 is refused as x and kept as width, so right is 45 + 1280 = 1325. The right
    // and bottom edges may pass the screen.
    const PlacementCase cases[] = {
        {"a real rectangle", {100, 50, 600, 400}, {100, 50, 700, 450}, SW_SHOW},
        {"all four 1: maximised", {1, 1, 1, 1}, {45, 15, 620, 355}, SW_SHOWMAXIMIZED},
        {"all four 2: minimised", {2, 2, 2, 2}, {45, 15, 620, 355}, SW_SHOWMINIMIZED},
        {"mixed 1 and 2: a rectangle", {1, 1, 1, 2}, {1, 1, 2, 3}, SW_SHOW},
        {"x beyond the screen", {5000, 50, 600, 400}, {45, 50, 645, 450}, SW_SHOW},
        {"y beyond the screen", {100, 2000, 600, 400}, {100, 15, 700, 415}, SW_SHOW},
        {"negative x counts as beyond", {-300, 50, 600, 400}, {45, 50, 645, 450}, SW_SHOW},
        {"too wide and too high", {10, 10, 4000, 3000}, {10, 10, 585, 350}, SW_SHOW},
        {"all off the screen", {9000, 9000, 9000, 9000}, {45, 15, 620, 355}, SW_SHOW},
        {"the screen's size as the corner: on the screen", {1280, 1024, 1280, 1024},
         {45, 15, 1325, 1039}, SW_SHOW},
        {"the last pixel is still on the screen", {1279, 1023, 600, 400}, {1279, 1023, 1879, 1423},
         SW_SHOW},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlacement p = ChooseStartPlacement(c.stored, cx, cy);
        EXPECT_EQ(p.rect.left, c.rect.left);
        EXPECT_EQ(p.rect.top, c.rect.top);
        EXPECT_EQ(p.rect.right, c.rect.right);
        EXPECT_EQ(p.rect.bottom, c.rect.bottom);
        EXPECT_EQ(p.showState, c.show);
    }
}

TEST(DefaultScheduleTest, NamesTheFileAfterTheUserInTheProgramFolder)
{
    struct {
        const char* program;
        const char* user;
        const char* expected;
    } cases[] = {
        {"C:\\Apps\\zub.exe", "guest", "C:\\Apps\\guest.zsf"},
        {"C:\\Apps\\zub.exe", nullptr, "C:\\Apps\\Default.zsf"},
        {"C:\\Apps\\zub.exe", "  Anna Berg  ", "C:\\Apps\\Anna Berg.zsf"},
        {"C:/tools/zub.exe", "bob", "C:/tools/bob.zsf"},
        {"D:zub.exe", "bob", "D:bob.zsf"},
        {"zub.exe", "bob", "bob.zsf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        char path[1300];
        EXPECT_STREQ(ProposeScheduleFile(c.program, c.user, path, sizeof(path)), c.expected);
    }
}

TEST(DefaultScheduleTest, StaysWithinItsBuffer)
{
    // At 1411 characters the program path alone overfills the 1300-byte buffer.
    std::string program = "C:\\" + std::string(1400, 'p') + "\\zub.exe";
    char path[1300];
    // Filling the buffer with non-zero bytes means the terminator strlen finds must have been
    // written by the call. The expected 1299 characters show a cut result that uses all the room.
    memset(path, 'x', sizeof(path));
    ProposeScheduleFile(program.c_str(), "user", path, sizeof(path));
    EXPECT_EQ(strlen(path), sizeof(path) - 1);
}

}  // namespace
