// Log lines, error reports and the labels they are built from.
#include <gtest/gtest.h>

#include <string>

#include "ErrorReport.h"
#include "MsgSvr.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "TimeText.h"

using namespace testsupport;

namespace {

// Takes the expected system message from FormatErrorText itself, so the tests hold whatever
// language or wording Windows uses for a code. They therefore check where that text is placed, not
// what it says.
std::string ErrorText(DWORD code)
{
    char text[1024];
    return FormatErrorText(text, sizeof(text), code);
}

// A server with the user executive's labels and fixed locales for the two
// schedules: English (US) for the user, German for the system.
class MessageTextsTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so a mode or setting changed in one test
    // does not reach the next. Labels and locales have to be in place before a line is composed.
    void SetUp() override
    {
        m_server.LoadLabels(kUserExecutiveLabelBase);
        m_server.SetLocales(kEnglishUs, kGerman);
    }

    // Starts from default-constructed settings, so each call applies defaults for everything
    // except the clock flag.
    void SetAmpm(bool on)
    {
        XMsgSettings settings;
        settings.m_ampm = on;
        m_server.ApplySettings(settings);
    }

    XMsgSvr m_server;
    // Thursday, 17 November 2005, 14:05:09 (two-digit day and month, so
    // every locale's picture shows the same digits).
    TimeSnapshot m_afternoon = Snapshot(2005, 11, 17, 14, 5, 9, 4);
};

// Mode 0 selects the user's locale and mode 1 the system's. With AMPM on, 14:05:09 becomes "2:05
// PM" in English, with no leading zero on the hour, and the seconds are left out in both clocks.
TEST_F(MessageTextsTest, LogLinesInBothClocksAndBothLocales)
{
    struct Case {
        int systemMode;
        bool ampm;
        DWORD code;
        const char* expectedStart;
    };
    const Case cases[] = {
        {0, false, 0, "11/17/2005 14:05 Executed scheduled task \"Backup\""},
        {0, true, 0, "11/17/2005 2:05 PM Executed scheduled task \"Backup\""},
        {1, false, 0, "17.11.2005 14:05 Executed scheduled task \"Backup\""},
        // A 24-hour locale keeps its clock when AMPM is on.
        {1, true, 0, "17.11.2005 14:05 Executed scheduled task \"Backup\""},
        {0, false, 2, "11/17/2005 14:05 Error executing the task \"Backup\". Error: "},
        {1, true, 5, "17.11.2005 14:05 Error executing the task \"Backup\". Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.systemMode << " ampm " << c.ampm
                                        << " code " << c.code);
        // The server is shared by all cases, so both mode and clock are set on every pass;
        // otherwise a case would inherit the values of the one before.
        m_server.SetSystemMode(c.systemMode);
        SetAmpm(c.ampm);
        char line[4096];
        m_server.FormatLogLine({"Backup", c.code, m_afternoon}, line, sizeof(line));
        std::string expected = c.expectedStart;
        // Code 0 means success, and its line ends after the quoted name. Any other code has the
        // system text appended directly after "Error: ".
        if (c.code != 0)
            expected += ErrorText(c.code);
        EXPECT_EQ(expected, line);
    }
}

TEST_F(MessageTextsTest, MidnightAndNoonWithTheTwelveHourClock)
{
    SetAmpm(true);
    char line[4096];
    // Hour 0 has to print as 12 AM, and 59 seconds must not round the minute up.
    TimeSnapshot midnight = Snapshot(2005, 12, 31, 0, 0, 59, 6);
    m_server.FormatLogLine({"T", 0, midnight}, line, sizeof(line));
    EXPECT_EQ("12/31/2005 12:00 AM Executed scheduled task \"T\"", std::string(line));
    // Hour 12 stays 12 and turns to PM. This date also shows that month and day are not padded:
    // "1/1/2006".
    TimeSnapshot noon = Snapshot(2006, 1, 1, 12, 30, 0, 7);
    m_server.FormatLogLine({"T", 0, noon}, line, sizeof(line));
    EXPECT_EQ("1/1/2006 12:30 PM Executed scheduled task \"T\"", std::string(line));
}

// The line keeps line breaks of the name as they are; the log pass turns
// them into blanks when it writes the file.
TEST_F(MessageTextsTest, TaskNameWithLineBreaksIsKeptInTheComposedLine)
{
    char line[4096];
    m_server.FormatLogLine({"Back\r\nup\n", 0, m_afternoon}, line, sizeof(line));
    EXPECT_EQ("11/17/2005 14:05 Executed scheduled task \"Back\r\nup\n\"", std::string(line));
}

TEST_F(MessageTextsTest, LongTaskNameIsCutAtTheBuffer)
{
    std::string name(3000, 'x');
    char line[64];
    // Filling the buffer with a non-zero byte proves that the terminator found at index 63 was
    // written by the call and was not there already.
    std::memset(line, '#', sizeof(line));
    m_server.FormatLogLine({name.c_str(), 2, m_afternoon}, line, sizeof(line));
    EXPECT_EQ(63u, std::strlen(line));
    // The prefix is 17 characters: ten for the date, five for the time and a blank after each.
    // Cutting the line must leave this start intact.
    EXPECT_EQ(0, std::string(line).compare(0, 17, "11/17/2005 14:05 "));
}

TEST_F(MessageTextsTest, ErrorReportByteForByte)
{
    struct Case {
        int systemMode;
        bool ampm;
        const char* schedule;
        const char* when;
    };
    const Case cases[] = {
        {0, false, "USER", "11/17/2005 14:05"},
        {0, true, "USER", "11/17/2005 2:05 PM"},
        {1, false, "SYSTEM", "17.11.2005 14:05"},
    };
    char computer[1024];
    char user[1024];
    DWORD size = sizeof(computer) - 1;
    ASSERT_TRUE(GetComputerNameA(computer, &size));
    // GetComputerNameA has overwritten size with the length of the name, so it must be set again
    // to the capacity of the next buffer.
    size = sizeof(user) - 1;
    ASSERT_TRUE(GetUserNameA(user, &size));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule + std::string(c.ampm ? " ampm" : ""));
        SetAmpm(c.ampm);
        char report[8192];
        m_server.FormatErrorReport({"Nightly copy", 1314, m_afternoon}, c.systemMode, report,
                                   sizeof(report));
        // The spacing is part of the expected text: Computer and Schedule are followed by one
        // blank, the shorter labels by a tab and two blanks. Nothing is added after the error
        // text.
        std::string expected = std::string("Zub Scheduler was unable to execute a task.\n\n") +
                               "Computer: " + computer + "\n" +
                               "User:\t  " + user + "\n" +
                               "Schedule: " + c.schedule + "\n" +
                               "Task:\t  Nightly copy\n" +
                               "Time:\t  " + c.when + "\n" +
                               "Error:\t  " + ErrorText(1314);
        EXPECT_EQ(expected, report);
    }
}

// The report follows the mode it is given, not the server's.
TEST_F(MessageTextsTest, ErrorReportUsesTheLocaleOfItsOwnMode)
{
    // The server is put in mode 0 while the report is asked for mode 1, so a report that read the
    // server's own mode would show the US date and USER.
    m_server.SetSystemMode(0);
    char report[8192];
    m_server.FormatErrorReport({"T", 2, m_afternoon}, 1, report, sizeof(report));
    EXPECT_NE(std::string::npos, std::string(report).find("Time:\t  17.11.2005 14:05\n"));
    EXPECT_NE(std::string::npos, std::string(report).find("Schedule: SYSTEM\n"));
}

TEST(MessageLabelsTest, LoadedFromTheStringTableAndEmptyWhenMissing)
{
    XMsgSvr server;
    server.LoadLabels(kUserExecutiveLabelBase);
    EXPECT_STREQ("Error", server.GetLabel(kLabelError));
    EXPECT_STREQ("Zub Scheduler message", server.GetLabel(kLabelMessageSubject));
    EXPECT_STREQ("Executed scheduled task", server.GetLabel(kLabelExecuted));
    // The ID list further down fills indexes 0 to 11, so 12 is one past the last of them and must
    // give an empty string.
    EXPECT_STREQ("", server.GetLabel(12));

    // The service's base: this table lacks 7519 and 7520, and labels loaded
    // before do not survive in their place.
    server.LoadLabels(kServiceLabelBase);
    // Labels take consecutive IDs from the base: index 0 is 7519, index 2 is 7521 and index 11 is
    // 7530.
    EXPECT_STREQ("", server.GetLabel(0));
    EXPECT_STREQ("", server.GetLabel(1));
    EXPECT_STREQ("Error", server.GetLabel(2));
    EXPECT_STREQ("Zub Scheduler message", server.GetLabel(11));

    // An explicit list maps each index to any ID, here in descending order. ID 9999 has no string,
    // so index 11 must become empty instead of keeping the text loaded above.
    const UINT ids[kLabelCount] = {7532, 7531, 7530, 7529, 7528, 7527,
                                   7526, 7525, 7524, 7523, 7522, 9999};
    server.SetLabels(ids);
    EXPECT_STREQ("Executed scheduled task", server.GetLabel(0));
    EXPECT_STREQ("Task", server.GetLabel(10));
    EXPECT_STREQ("", server.GetLabel(11));
}

TEST(MessageTimeKeyTest, FollowsTheLocalTimeAndIsZeroWithoutSnapshot)
{
    TimeSnapshot a = Snapshot(2005, 3, 7, 14, 5, 9, 1);
    TimeSnapshot b = Snapshot(2005, 3, 7, 14, 5, 10, 1);
    // This time is later than the others in month, day and hour but lies in an earlier year, so
    // the key must weigh the year first.
    TimeSnapshot c = Snapshot(2004, 12, 31, 23, 59, 59, 5);
    EXPECT_LT(SnapshotTimeKey(&a), SnapshotTimeKey(&b));
    EXPECT_LT(SnapshotTimeKey(&c), SnapshotTimeKey(&a));
    EXPECT_EQ(0u, SnapshotTimeKey(nullptr));
    // One second is ten million units.
    EXPECT_EQ(10000000u, SnapshotTimeKey(&b) - SnapshotTimeKey(&a));
}

}  // namespace
