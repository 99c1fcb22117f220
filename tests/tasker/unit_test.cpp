// The user executive's pieces that need no window and no shared object: the
// command line, the Terminal and help paths, the tray menu, and the task
// host's boxes and pop-ups.
#include "TaskerRecorders.h"
#include "USRScheduler.h"
#include "UserExecutive.h"
#include "UserTaskHost.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// The switch is matched without regard to case and spaces around it are skipped, but a tab, quotes
// or further text make the answer 0: "   /s   " gives 1, while "\t/s" and "/s extra" give 0.
TEST(TaskerCommandLineTest, OnlySlashSAloneSelectsTheSystemSchedule)
{
    struct Case {
        const char* line;
        int mode;
    } cases[] = {
        {"/S", 1},       {"/s", 1},     {"   /s   ", 1}, {" /S", 1},    {"", 0},
        {"/s extra", 0}, {"-s", 0},     {"/ s", 0},     {"/S/", 0},    {"\"/s\"", 0},
        {"/sys", 0},     {"s", 0},      {"\t/s", 0},    {"//s", 0},
    };
    for (const Case& c : cases) {
        // The brackets make leading and trailing spaces visible when a row fails.
        SCOPED_TRACE(std::string("[") + c.line + "]");
        EXPECT_EQ(ParseExecutiveMode(c.line), c.mode);
    }
    // Null stays out of the table because the trace above builds a std::string from each line.
    EXPECT_EQ(ParseExecutiveMode(nullptr), 0);
}

// The program name after the last backslash, slash or colon is replaced, and arguments are
// dropped: "D:tasker.exe" /s becomes D:Zub.exe. With no folder in the line, or an empty line, the
// bare Zub.exe remains.
TEST(TaskerCommandLineTest, TheTerminalIsZubExeInTheExecutivesFolder)
{
    struct Case {
        const char* line;
        const char* terminal;
    } cases[] = {
        {"\"C:\\Program Files\\Zub\\tasker.exe\"", "C:\\Program Files\\Zub\\Zub.exe"},
        {"\"C:\\Program Files\\Zub\\tasker.exe\"   /s", "C:\\Program Files\\Zub\\Zub.exe"},
        {"C:\\Zub\\tasker.exe /S", "C:\\Zub\\Zub.exe"},
        {"C:\\Zub\\tasker.exe", "C:\\Zub\\Zub.exe"},
        {"tasker.exe", "Zub.exe"},
        {"tasker", "Zub.exe"},
        {"\"D:tasker.exe\" /s", "D:Zub.exe"},
        {"\"C:/zub/tasker.exe\"", "C:/zub/Zub.exe"},
        // A folder whose name holds " /" inside the quotes.
        {"\"C:\\Tools /Old\\Zub\\tasker.exe\" /s", "C:\\Tools /Old\\Zub\\Zub.exe"},
        {"", "Zub.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TerminalPathFromCommandLine(c.line), c.terminal);
    }
}

// Both paths are quoted because folders may hold spaces. A Windows folder that already ends in a
// backslash must not get a second one, as the second case shows.
TEST(TaskerHelpTest, TheViewerRunsByItsFullPathWithTheQuotedTopic)
{
    EXPECT_EQ(HtmlHelpCommand("C:\\windows", "C:\\Program Files\\Zub\\Zub.exe"),
              "\"C:\\windows\\hh.exe\" \"C:\\Program Files\\Zub\\zub.chm::/General.htm\"");
    EXPECT_EQ(HtmlHelpCommand("C:\\windows\\", "D:\\Zub.exe"),
              "\"C:\\windows\\hh.exe\" \"D:\\zub.chm::/General.htm\"");
    EXPECT_EQ(HelpFolderOf("C:\\Program Files\\Zub\\Zub.exe"), "C:\\Program Files\\Zub");
    // A bare file name has no folder part, so the result is empty.
    EXPECT_EQ(HelpFolderOf("Zub.exe"), "");
}

// A scheduler object that is never started: nothing shared is touched.
class TaskerObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's
        // settings.
        m_key = "Software\\ZubTests\\TaskerUnit" + std::to_string(GetCurrentProcessId());
        // Process ids are reused, so a key left behind by an earlier run could otherwise supply
        // old settings.
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        CBoxRecorder::Instance().Clear();
        m_server.SetSettingsKeyPath(m_key.c_str());
        m_scheduler = std::make_unique<XUSRScheduler>(m_server, kUserSchedule,
                                                      GetModuleHandleA(nullptr), &m_popups,
                                                      &CBoxRecorder::RecordBox);
        // The scheduler's core is given the scratch key separately from the server, so that both
        // stay away from the user's real settings.
        m_scheduler->Core().SetSettingsKeyPath(m_key.c_str());
    }
    void TearDown() override
    {
        // The scheduler is destroyed while its server and pop-up recorder still exist, and before
        // the key it reads is deleted.
        m_scheduler.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
    }
    // The value must be written before ReadSettings, which makes the existing scheduler pick it up
    // without being built again.
    void SetTopMost(DWORD value)
    {
        RegSetKeyValueA(HKEY_CURRENT_USER, m_key.c_str(), "TopMost", REG_DWORD, &value,
                        sizeof(value));
        m_scheduler->Core().ReadSettings();
    }

    std::string m_key;
    XMsgSvr m_server;
    CPopupRecorder m_popups;
    // Declared last, so that it would also be destroyed before m_server and m_popups, which it was
    // handed by reference and pointer.
    std::unique_ptr<XUSRScheduler> m_scheduler;
};

// Text beyond 63 characters would be cut by the buffer; an entry without text gives an empty
// string.
std::string MenuText(HMENU menu, int position)
{
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

TEST_F(TaskerObjectTest, TheTrayMenuListsItsCommandsWithActiveCheckedWhenActive)
{
    // Both states are built so that the check mark is seen to come and go while the rest of the
    // menu stays the same.
    for (int active : {1, 0}) {
        SCOPED_TRACE(active);
        HMENU menu = m_scheduler->BuildTrayMenu(active);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(GetMenuItemCount(menu), 7);
        struct Item {
            UINT id;
            const char* text;
        } items[] = {{ID_TRAY_OPENTERMINAL, "Open Zub &Terminal"},
                     {ID_TRAY_ACTIVE, "&Active"},
                     {0, ""},
                     {ID_TRAY_HELP, "&Help"},
                     {ID_TRAY_ABOUT, "A&bout..."},
                     {0, ""},
                     {ID_TRAY_EXIT, "E&xit"}};
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            MENUITEMINFOA info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoA(menu, i, TRUE, &info));
            // Id 0 marks a separator in the table; only its type is checked, as it has no text or
            // state to compare.
            if (items[i].id == 0) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR);
                continue;
            }
            EXPECT_EQ(info.wID, items[i].id);
            EXPECT_EQ(MenuText(menu, i), items[i].text);
            // With active 1 the check belongs to position 1 alone; with active 0 no entry may
            // carry it.
            EXPECT_EQ((info.fState & MFS_CHECKED) != 0, items[i].id == ID_TRAY_ACTIVE && active);
            // The first entry alone is the default one, which Windows draws in bold.
            EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, i == 0);
        }
        // The menu belongs to no window, so nothing else would free it.
        DestroyMenu(menu);
    }
    // These numbers are pinned so that a changed resource id shows up here.
    EXPECT_EQ(ID_TRAY_OPENTERMINAL, 32869u);
    EXPECT_EQ(ID_TRAY_EXIT, 32871u);
    EXPECT_EQ(ID_TRAY_HELP, 32874u);
}

TEST_F(TaskerObjectTest, TheErrorCaptionComesFromTheStringTable)
{
    EXPECT_STREQ(m_scheduler->GetErrorCaption(), "Zub Scheduler : Error");
}

// The recorder stands in for the message box and gives back the row's answer. Only IDRETRY may
// count as a retry; 0, which a message box returns when it fails, counts as a refusal.
TEST_F(TaskerObjectTest, RetryIsOfferedInAStopSignBoxOnTopWhileTopMostIsOn)
{
    struct Case {
        DWORD topMost;
        int answer;
        bool retry;
    } cases[] = {{1, IDRETRY, true}, {1, IDCANCEL, false}, {0, IDRETRY, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topMost << " " << c.answer);
        SetTopMost(c.topMost);
        // Clearing also empties the recorded boxes, so each row can expect exactly one.
        CBoxRecorder::Instance().Clear(c.answer);
        EXPECT_EQ(m_scheduler->Tasks().OfferTaskRetry("Unable to execute \"x\" task :"),
                  c.retry);
        auto boxes = CBoxRecorder::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Unable to execute \"x\" task :");
        EXPECT_EQ(boxes[0].caption, "Zub Scheduler : Error");
        // With TopMost on the type is 0x10 + 0x5 + 0x40000 = 0x40015, and with it off 0x15.
        EXPECT_EQ(boxes[0].type,
                  MB_ICONHAND | MB_RETRYCANCEL | (c.topMost ? MB_TOPMOST : 0u));
    }
}

// A task that asks first must not run on anything but a clear yes, so 0 and -1 are tried beside
// IDNO.
TEST_F(TaskerObjectTest, OnlyYesToTheQuestionRunsTheTask)
{
    for (int answer : {IDYES, IDNO, 0, -1}) {
        SCOPED_TRACE(answer);
        m_popups.SetAnswer(answer);
        EXPECT_EQ(m_scheduler->Tasks().ConfirmTaskRun("Run it ?"), answer == IDYES);
    }
    for (const RecordedPopup& popup : m_popups.Popups()) {
        EXPECT_EQ(popup.text, "Run it ?");
        EXPECT_EQ(popup.style, kPopupQuestion);
    }
}

// The computer name "." means this computer, so the text goes to the pop-up recorder.
TEST_F(TaskerObjectTest, AMessageTaskForThisComputerIsShownInThePopUp)
{
    m_scheduler->Tasks().DeliverMessageTask("Coffee is ready", ".");
    // The pop-up may be recorded after DeliverMessageTask has returned, so the test looks up to
    // 100 times, 50 ms apart, about five seconds in all, and stops here if none came.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 100 && m_popups.Popups().empty(); ++i)
            Sleep(50);
        return !m_popups.Popups().empty();
    }());
    auto popups = m_popups.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, "Coffee is ready");
    EXPECT_EQ(popups[0].style, kPopupMessage);
}

}  // namespace
