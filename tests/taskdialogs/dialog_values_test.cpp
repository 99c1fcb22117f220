// How the task dialogs read and map their values, without a display: the
// seconds fields, the priority classes and the shut-down keywords.
#include "CASetDlg.h"
#include "CSDNDlg.h"

#include <gtest/gtest.h>

namespace {

// Spaces between digits are skipped, so "99 999" reads as 99999, and reading stops at the first
// other character: "12abc" gives 12 and "abc" gives 0. Values below 0 or above 99999 are refused.
TEST(AdvancedValuesTest, SecondsFieldsReadAsTheRefusalMessageWritesThem)
{
    struct Case {
        const char* text;
        bool accepted;
        int seconds;
    };
    const Case cases[] = {
        {"", true, 0},        {"0", true, 0},           {"30", true, 30},
        {"99 999", true, 99999}, {"9 9 9", true, 999},  {"99999", true, 99999},
        {"100000", false, 0}, {"-1", false, 0},         {"- 5", false, 0},
        {"abc", true, 0},     {"12abc", true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The value -7 matches no expected result, so it shows whether a refused text left the
        // caller's variable untouched.
        int seconds = -7;
        EXPECT_EQ(CASetDlg::ParseSeconds(c.text, &seconds), c.accepted);
        EXPECT_EQ(seconds, c.accepted ? c.seconds : -7) << "a refused field stores nothing";
    }
}

// The four known classes must survive the way to the combo and back. Everything else falls back to
// Normal in either direction, so a class without an item of its own does not come back unchanged.
TEST(AdvancedValuesTest, PriorityClassesMapToTheComboAndBack)
{
    const std::pair<int, int> known[] = {
        {REALTIME_PRIORITY_CLASS, 0},
        {HIGH_PRIORITY_CLASS, 1},
        {NORMAL_PRIORITY_CLASS, 2},
        {IDLE_PRIORITY_CLASS, 3},
    };
    for (auto [priorityClass, item] : known) {
        SCOPED_TRACE(priorityClass);
        EXPECT_EQ(CASetDlg::PriorityItem(priorityClass), item);
        EXPECT_EQ(CASetDlg::PriorityClass(item), priorityClass);
    }
    for (int other : {0, 16384, BELOW_NORMAL_PRIORITY_CLASS, -1}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(CASetDlg::PriorityItem(other), 2) << "shown as Normal";
    }
    // A combo box reports -1 when nothing is selected; 4 is one past the last item.
    EXPECT_EQ(CASetDlg::PriorityClass(-1), NORMAL_PRIORITY_CLASS) << "no selection";
    EXPECT_EQ(CASetDlg::PriorityClass(4), NORMAL_PRIORITY_CLASS);
}

// Keywords match in any case but only as a whole: "reboot" gives 2, while " REBOOT" with its
// leading space falls back to 0, as empty and unknown commands do.
TEST(ShutDownChoiceValuesTest, CommandsOpenOnTheirKeywordsItem)
{
    const std::pair<const char*, int> cases[] = {
        {"TURNOFF", 0}, {"SHUTDOWN", 1}, {"REBOOT", 2}, {"LOGOFF", 3},
        {"reboot", 2},  {"LogOff", 3},   {"", 0},       {"RESTART", 0},
        {" REBOOT", 0}, {"notepad.exe", 0},
    };
    for (auto [command, choice] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(CSDNDlg::ChoiceOf(command), choice);
    }
    EXPECT_STREQ(CSDNDlg::Keyword(0), "TURNOFF");
    EXPECT_STREQ(CSDNDlg::Keyword(1), "SHUTDOWN");
    EXPECT_STREQ(CSDNDlg::Keyword(2), "REBOOT");
    EXPECT_STREQ(CSDNDlg::Keyword(3), "LOGOFF");
}

}  // namespace
