// The main window's log, schedule-switch, bar, property and tool commands in
// this process; the program launcher is replaced where a program would start.
#include "FrameTestSupport.h"

#include "CCmdUI.h"
#include "CReBar.h"
#include "CToolBar.h"
#include "FrameCommandsRes.h"
#include "ProductAddresses.h"
#include "ProgramLauncher.h"
#include "TerminalRes.h"
#include "TestTasks.h"
#include "ZubMessages.h"

#include <commctrl.h>

namespace {

// Drives a real main frame in the test process with command, notification and mouse messages, then
// reads back its settings, windows, menus and registry values. A fixture test fills m_settings
// before Open, which copies them into the frame; after that only changes to m_frame->m_settings
// reach it. Boxes and pop-up menus hold the sending call inside a modal loop, so the steps that
// answer them are always queued before the message goes out. Where a program or web page would
// start, a recording launcher takes the call instead and returns the error code the test chose.
constexpr DWORD kNoValue = 0xDEAD;

// Keeps the arguments of each call and starts nothing. Start adds to both of its lists and Open to
// both of its own, so equal indexes in a pair of lists belong to the same call. Failed calls are
// recorded too, which the counts in the tests rely on.
class RecordingLauncher : public IProgramLauncher {
public:
    DWORD Start(const std::string& application, const std::string& commandLine) override
    {
        applications.push_back(application);
        commandLines.push_back(commandLine);
        return result;
    }
    DWORD Open(const std::string& address, HWND owner) override
    {
        addresses.push_back(address);
        owners.push_back(owner);
        return result;
    }
    // The code that both Start and Open return. It stays in force until changed, so a test sets it
    // to an error just before the command whose failure it wants to see.
    DWORD result = 0;
    std::vector<std::string> applications;
    std::vector<std::string> commandLines;
    std::vector<std::string> addresses;
    std::vector<HWND> owners;
};

// Replaces the launcher for the scope.
class LauncherScope {
public:
    // SetProgramLauncher hands back the launcher it replaces, and the destructor puts that one
    // back. Declare the launcher before the scope: locals are destroyed in reverse order, so the
    // old launcher is back before the recording one is gone.
    explicit LauncherScope(IProgramLauncher* launcher) : m_previous(SetProgramLauncher(launcher)) {}
    ~LauncherScope() { SetProgramLauncher(m_previous); }

private:
    IProgramLauncher* m_previous;
};

// Builds the expected path from the environment of the machine running the test, so no temporary
// folder is written into the checks.
std::string Expanded(const char* text)
{
    char out[4096];
    ExpandEnvironmentText(text, out, sizeof(out), ExpandFailure::KeepText);
    return out;
}

TEST(ProgramLauncherTest, TheExecutiveIsBesideTheTerminalAndQuoted)
{
    struct Case {
        const char* terminal;
        const char* executive;
    } cases[] = {
        {"C:\\Program Files\\Zub Scheduler\\zub.exe", "C:\\Program Files\\Zub Scheduler\\tasker.exe"},
        {"D:/tools/zub.exe", "D:/tools/tasker.exe"},
        {"C:zub.exe", "C:\\tasker.exe"},
        {"zub.exe", "tasker.exe"},
    };
    // Everything after the last separator gives way to tasker.exe, and the kind of slash is kept.
    // The two cases without a separator differ: "C:zub.exe" gains a backslash and becomes
    // "C:\tasker.exe", while a bare "zub.exe" gives a bare "tasker.exe".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        EXPECT_EQ(ExecutiveProgramPath(c.terminal), c.executive);
    }
    EXPECT_EQ(ExecutiveCommandLine("C:\\Program Files\\Z\\tasker.exe", false),
              "\"C:\\Program Files\\Z\\tasker.exe\"");
    // The switch has to follow the closing quote; inside the quotes it would be read as part of
    // the program's path.
    EXPECT_EQ(ExecutiveCommandLine("C:\\Program Files\\Z\\tasker.exe", true),
              "\"C:\\Program Files\\Z\\tasker.exe\" /s");
    char windows[MAX_PATH];
    // The returned length leaves out the terminating zero, so it can be used directly as the
    // string's length below.
    UINT length = GetWindowsDirectoryA(windows, sizeof(windows));
    ASSERT_GT(length, 0u);
    EXPECT_EQ(NotepadPath(), std::string(windows, length) + "\\notepad.exe");
    EXPECT_EQ(NotepadCommandLine("C:\\windows\\notepad.exe", "C:\\My Logs\\zub.log"),
              "\"C:\\windows\\notepad.exe\" \"C:\\My Logs\\zub.log\"");
}

// Adds the scheduler's user and system registry keys to what the base fixture preserves, and gives
// the user schedule exactly one task. A task count of 1 in the tests therefore means that the user
// schedule is loaded.
class FrameCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the scratch folder and fills in m_settings.UserDAT, the
        // path the schedule is written to below.
        FrameTest::SetUp();
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKeyPath);
        m_systemKey = std::make_unique<CKeyKeeper>(HKEY_LOCAL_MACHINE, kSchedulerKeyPath);
        ASSERT_TRUE(WriteSchedule(m_settings.UserDAT, {EveryMinuteTask("User one", "cmd")}));
    }
    void TearDown() override
    {
        // The base closes the frame here, before the two keepers are released, so whatever the
        // frame does to these keys while closing comes before they are put back.
        FrameTest::TearDown();
        m_systemKey.reset();
        m_userKey.reset();
    }

    // Asks the frame's own update handler about one command with a fresh CCmdUI, so a test can
    // read the enabled state and check mark without opening a menu.
    CCmdUI StateOf(UINT id)
    {
        CCmdUI state(id);
        m_frame->OnUpdateCommand(&state);
        return state;
    }

    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_systemKey;
};

// Notepad from the Windows folder with the trimmed, expanded log path in
// quotes; an empty log beeps only; a failed start is reported. The commands
// are enabled while the log is on.
TEST_F(FrameCommandsTest, ViewLogStartsNotepadOnTheExpandedPath)
{
    m_settings.UserLogF = 1;
    // The blanks at both ends and the variable are there on purpose: the command line checked
    // below must contain neither.
    CopyText(m_settings.UserLOG, sizeof(m_settings.UserLOG), "  %TEMP%\\zub frame\\tasks.log ");
    Open();
    EXPECT_TRUE(StateOf(ID_LOG_VIEW).m_bEnabled);
    EXPECT_TRUE(StateOf(ID_LOG_CLEAR).m_bEnabled);
    // The frame works on its own copy of the settings by now, so the flag is changed there;
    // m_settings would have no effect after Open.
    m_frame->m_settings.UserLogF = 0;
    EXPECT_FALSE(StateOf(ID_LOG_VIEW).m_bEnabled);
    EXPECT_FALSE(StateOf(ID_LOG_CLEAR).m_bEnabled);
    m_frame->m_settings.UserLogF = 1;

    RecordingLauncher launcher;
    LauncherScope scope(&launcher);
    RunCommand(Frame(), ID_LOG_VIEW);
    ASSERT_EQ(launcher.commandLines.size(), 1u);
    EXPECT_EQ(launcher.applications[0], NotepadPath());
    EXPECT_EQ(launcher.commandLines[0],
              "\"" + NotepadPath() + "\" \"" + Expanded("%TEMP%\\zub frame\\tasks.log") + "\"");
    // The expected text comes from an expansion that keeps the text when it fails, so the
    // comparison above could match even with %TEMP% left in on both sides. This check rules that
    // out.
    EXPECT_EQ(launcher.commandLines[0].find('%'), std::string::npos);

    launcher.result = ERROR_FILE_NOT_FOUND;
    AnsweredBox failed;
    RunCommand(Frame(), ID_LOG_VIEW, {AnswerDialog("Error", IDOK, failed, false, "log-view-failed")});
    EXPECT_EQ(failed.text, "Unable to show LOG file. \t\t ");

    // With an empty path the launcher must not be reached. The successful start and the failed one
    // were both recorded, so the count has to stay at 2.
    m_frame->m_settings.UserLOG[0] = '\0';
    RunCommand(Frame(), ID_LOG_VIEW);
    EXPECT_EQ(launcher.commandLines.size(), 2u);
}

// The log goes only after Yes; a missing file is reported with its path and
// the system's text.
TEST_F(FrameCommandsTest, ClearLogDeletesTheFileAfterYes)
{
    const std::string log = File("user log.txt");
    ASSERT_TRUE(WriteWholeFile(log, "12/17/2026 7:42 Executed scheduled task \"A\"\r\n"));
    m_settings.UserLogF = 1;
    CopyText(m_settings.UserLOG, sizeof(m_settings.UserLOG), log.c_str());
    Open();

    AnsweredBox no;
    RunCommand(Frame(), ID_LOG_CLEAR, {AnswerDialog("Warning", IDNO, no, false, "clear-log")});
    EXPECT_EQ(no.text, "Do you want to delete user logfile ?\t \t");
    // The file is read again after No to show that its contents are still there, not just its
    // name.
    EXPECT_FALSE(ReadWholeFile(log).empty());

    AnsweredBox yes;
    RunCommand(Frame(), ID_LOG_CLEAR, {AnswerDialog("Warning", IDYES, yes)});
    EXPECT_EQ(GetFileAttributesA(log.c_str()), INVALID_FILE_ATTRIBUTES);

    AnsweredBox missing;
    // The file is already gone, yet the question still comes first; only after Yes does the delete
    // fail and the error box follow. The two steps answer the boxes in that order.
    RunCommand(Frame(), ID_LOG_CLEAR,
               {AnswerDialog("Warning", IDYES, yes), AnswerDialog("Error", IDOK, missing)});
    EXPECT_EQ(missing.text, "Unable to delete the log file \"" + log + "\"\n" +
                                ErrorText(ERROR_FILE_NOT_FOUND));
}

// The menu commands and the combo box switch the shown schedule; without a
// System Schedule the switch is refused with its notice; a save that fails
// again keeps the shown schedule.
TEST_F(FrameCommandsTest, TheScheduleSwitchLoadsTheOtherSchedule)
{
    const std::string system = File("system.zsf");
    // Two tasks here against one in the user schedule let the counts below tell which of the two
    // is loaded.
    ASSERT_TRUE(WriteSchedule(system, {EveryMinuteTask("System one", "cmd"),
                                       EveryMinuteTask("System two", "cmd")}));
    Open();
    EXPECT_EQ(StateOf(ID_VIEW_USER_SCHEDULE).m_nCheck, 1);
    AnsweredBox none;
    RunCommand(Frame(), ID_VIEW_SYSTEM_SCHEDULE,
               {AnswerDialog("Error", IDOK, none, false, "no-system-schedule")});
    EXPECT_EQ(none.text, "There is no registered System Schedule for this computer.\t");
    EXPECT_EQ(m_frame->m_settings.ActiveSched, 0);

    // The refusal above came from a frame without a system path. Filling the path in on the live
    // frame is enough for the same command to succeed.
    CopyText(m_frame->m_settings.SystemDAT, sizeof(m_frame->m_settings.SystemDAT), system.c_str());
    RunCommand(Frame(), ID_VIEW_SYSTEM_SCHEDULE);
    EXPECT_EQ(m_frame->m_settings.ActiveSched, 1);
    EXPECT_EQ(m_frame->GetSchedule().GetCount(), 2);
    EXPECT_EQ(m_frame->GetTaskList().GetItemCount(), 2);
    EXPECT_EQ(StateOf(ID_VIEW_SYSTEM_SCHEDULE).m_nCheck, 1);
    EXPECT_EQ(StateOf(ID_VIEW_USER_SCHEDULE).m_nCheck, 0);

    // The combo box's pick of "User tasks".
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                                 Frame(), nullptr, nullptr, nullptr);
    // The order matters: "User tasks" gets index 0, the one selected below.
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "User tasks");
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "System tasks");
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // Selecting an item with CB_SETCURSEL sends no notification to the parent, so the one a user's
    // pick would cause is sent by hand, with the combo box's handle in lParam.
    SendMessageA(Frame(), WM_COMMAND, MAKEWPARAM(ID_SCHEDULE_COMBO, CBN_SELENDOK), (LPARAM)combo);
    EXPECT_EQ(m_frame->m_settings.ActiveSched, 0);
    EXPECT_EQ(m_frame->GetSchedule().GetCount(), 1);

    // The last save failed and fails again (another program holds the
    // file): no switch.
    HANDLE held = CreateFileA(m_settings.UserDAT, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // The file was opened with share mode 0, so every other attempt to open it fails until the
    // handle is closed. If the open itself had failed, the save below would not be blocked and the
    // test would prove nothing.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Marks the schedule as having a save outstanding, which makes the switch try to save before
    // it loads the other schedule.
    m_frame->GetSchedule().SetUnsaved(1);
    AnsweredBox saveFailed;
    RunCommand(Frame(), ID_VIEW_SYSTEM_SCHEDULE, {AnswerDialog("Error", IDOK, saveFailed)});
    EXPECT_TRUE(saveFailed.seen);
    EXPECT_EQ(m_frame->m_settings.ActiveSched, 0);
    EXPECT_EQ(m_frame->GetSchedule().GetCount(), 1);
    // Releasing the file lets the outstanding save go through, so the same command now switches
    // and the unsaved flag returns to 0.
    CloseHandle(held);
    RunCommand(Frame(), ID_VIEW_SYSTEM_SCHEDULE);
    EXPECT_EQ(m_frame->m_settings.ActiveSched, 1);
    EXPECT_EQ(m_frame->GetSchedule().GetUnsaved(), 0);
    DestroyWindow(combo);
}

// "Active" missing counts as checked; the command writes 0 and then 1 again.
TEST_F(FrameCommandsTest, ActiveFlipsTheShownSchedulesValue)
{
    // Removes the whole key so that "Active" is really missing at the first check; the fixture's
    // keeper holds the earlier contents.
    RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
    Open();
    EXPECT_EQ(StateOf(ID_SCHEDULER_ACTIVE).m_nCheck, 1);
    RunCommand(Frame(), ID_SCHEDULER_ACTIVE);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue), 0u);
    EXPECT_EQ(StateOf(ID_SCHEDULER_ACTIVE).m_nCheck, 0);
    RunCommand(Frame(), ID_SCHEDULER_ACTIVE);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", kNoValue), 1u);
    EXPECT_EQ(StateOf(ID_SCHEDULER_ACTIVE).m_nCheck, 1);
}

// The page of the shown schedule in its own sheet.
TEST_F(FrameCommandsTest, SchedulePropertiesShowTheShownSchedule)
{
    // Stored before the sheet opens, as this is the source of the "Inactive" half of the state
    // text checked at the end.
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", 0);
    Open();
    AnsweredBox seen;
    std::string file, size, tasks, state;
    RunCommand(Frame(), ID_SCHEDULE_PROPERTIES,
               {[&] {
                    HWND sheet = FindShownDialog("User Schedule properties");
                    HWND page = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
                    // Returning false leaves the step pending, so it is tried again until both the
                    // sheet and its page exist.
                    if (page == nullptr)
                        return false;
                    // The texts are copied out while the sheet is open, because its controls are
                    // gone once the OK click below has been handled.
                    file = ItemText(page, 501);
                    size = ItemText(page, 711);
                    tasks = ItemText(page, 712);
                    state = ItemText(page, 710);
                    SaveWindowSnapshot(sheet, "schedule-properties");
                    PostClick(sheet, IDOK);
                    return true;
                }});
    EXPECT_EQ(file, m_settings.UserDAT);
    // The exact size belongs to the one-task file that SetUp writes; changing what that file holds
    // can change this number.
    EXPECT_EQ(size, "2139b");
    EXPECT_EQ(tasks, "1");
    EXPECT_EQ(state, "Stopped, Inactive");
}

// Yes makes the converted file the shown schedule and its stored "DAT" (with
// its terminating zero); No changes nothing.
TEST_F(FrameCommandsTest, AConvertedFileBecomesTheWorkingSchedule)
{
    SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", m_settings.UserDAT);
    const std::string converted = File("converted.zsf");
    ASSERT_TRUE(WriteSchedule(converted, {EveryMinuteTask("A", "a"), EveryMinuteTask("B", "b"),
                                          EveryMinuteTask("C", "c")}));
    Open();
    AnsweredBox no;
    // The frame is called directly here rather than through RunCommand, so the test queues the
    // answering step itself. It must exist before the call, which does not return until the box is
    // answered.
    TimedSteps refuse({AnswerDialog("Query", IDNO, no, false, "use-converted")});
    m_frame->UseConvertedSchedule(converted.c_str());
    EXPECT_EQ(no.text, "The file have been converted.\r\nDo you want to set it as working Schedule file ?\t");
    EXPECT_EQ(m_frame->GetSchedule().GetCount(), 1);

    AnsweredBox yes;
    TimedSteps accept({AnswerDialog("Query", IDYES, yes)});
    m_frame->UseConvertedSchedule(converted.c_str());
    EXPECT_TRUE(yes.seen);
    EXPECT_EQ(m_frame->GetSchedule().GetCount(), 3);
    EXPECT_STREQ(m_frame->m_settings.UserDAT, converted.c_str());
    HKEY key = nullptr;
    // The value is read with the plain registry call because the test needs the stored type and
    // byte count as well as the text.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSchedulerKeyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    char stored[1024] = {};
    DWORD type = 0, bytes = sizeof(stored);
    EXPECT_EQ(RegQueryValueExA(key, "DAT", nullptr, &type, (BYTE*)stored, &bytes), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    // The buffer starts zeroed, so a missing terminator would not show in the text. The byte count
    // does show it: a path of 20 characters must be stored as 21 bytes.
    EXPECT_EQ(bytes, converted.size() + 1);
    EXPECT_EQ(stored[converted.size()], '\0');
    EXPECT_EQ(std::string(stored), converted);
}

// The report's notice: Cancel goes no further and asks again next time; its
// check box with OK turns it off.
TEST_F(FrameCommandsTest, TheDiagnosticsNoticeCanBeTurnedOff)
{
    Open();
    AnsweredBox cancel;
    // Only one step is given: after Cancel no report dialog may follow. The next command then has
    // to meet the notice again.
    RunCommand(Frame(), ID_DIAGNOSTICS, {AnswerDialog("Query", IDCANCEL, cancel)});
    EXPECT_TRUE(cancel.seen);
    // OK goes on to the report's dialog, which the steps close.
    AnsweredBox notice;
    AnsweredBox report;
    // The true argument ticks the notice's check box before OK is pressed, and this is what the
    // third command below depends on.
    RunCommand(Frame(), ID_DIAGNOSTICS,
               {AnswerDialog("Query", IDOK, notice, true, "diagnostics-notice"),
                AnswerDialog("Diagnostics", IDOK, report)});
    EXPECT_NE(notice.text.find("This will collect some information on Program and"), std::string::npos);
    EXPECT_TRUE(report.seen);
    AnsweredBox again;
    AnsweredBox reportAgain;
    RunCommand(Frame(), ID_DIAGNOSTICS, {AnswerDialog("Diagnostics", IDOK, reportAgain)});
    // This step is meant to stay unanswered. It looks out for a late notice while messages are
    // pumped for half a second, so its completion is not checked.
    TimedSteps watch({AnswerDialog("Query", IDCANCEL, again)});
    PumpMessagesFor(500);
    EXPECT_FALSE(again.seen);
    EXPECT_TRUE(reportAgain.seen);
}

// The schedule bar follows "DBR", and the command's check mark with it.
TEST_F(FrameCommandsTest, TheScheduleBarCommandFlipsItsFlag)
{
    // Starts from a shown bar, so the two commands take the flag from 1 to 0 and back to 1.
    m_settings.DBR = 1;
    Open();
    EXPECT_EQ(StateOf(ID_VIEW_SCHEDULE_BAR).m_nCheck, 1);
    RunCommand(Frame(), ID_VIEW_SCHEDULE_BAR);
    EXPECT_EQ(m_frame->m_settings.DBR, 0);
    EXPECT_EQ(StateOf(ID_VIEW_SCHEDULE_BAR).m_nCheck, 0);
    RunCommand(Frame(), ID_VIEW_SCHEDULE_BAR);
    EXPECT_EQ(m_frame->m_settings.DBR, 1);
}

// Each toolbar command shows and hides the band that holds its toolbar,
// wherever the user moved it, and the band's shown flag in the stored layout
// follows.
TEST_F(FrameCommandsTest, TheToolbarCommandsShowAndHideTheirOwnBands)
{
    Open();
    HWND rebar = ::FindWindowExA(Frame(), nullptr, REBARCLASSNAMEA, nullptr);
    ASSERT_NE(rebar, nullptr);
    // The band (its position in the rebar) that holds the toolbar of the id.
    auto bandOf = [&](UINT id) {
        const int count = (int)SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0);
        for (int band = 0; band < count; ++band) {
            REBARBANDINFOA info = {};
            info.cbSize = sizeof(info);
            info.fMask = RBBIM_CHILD;
            SendMessageA(rebar, RB_GETBANDINFOA, band, (LPARAM)&info);
            // Matching on the child's control id finds the band whatever its place in the rebar;
            // bands without a child window are passed over.
            if (info.hwndChild != nullptr && (UINT)GetDlgCtrlID(info.hwndChild) == id)
                return band;
        }
        return -1;
    };
    auto bandShown = [&](int band) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE;
        SendMessageA(rebar, RB_GETBANDINFOA, band, (LPARAM)&info);
        return (info.fStyle & RBBS_HIDDEN) == 0;
    };
    // Hiding a band does not change its position, so these two indexes, taken once, hold for the
    // rest of the test.
    const int mainBand = bandOf(IDW_TOOLBAR);
    const int listBand = bandOf(IDW_TASKLIST_TOOLBAR);
    ASSERT_GE(mainBand, 0);
    ASSERT_GE(listBand, 0);
    HWND mainBar = GetDlgItem(rebar, IDW_TOOLBAR);
    EXPECT_EQ(StateOf(ID_VIEW_MAIN_TOOLBAR).m_nCheck, 1);

    RunCommand(Frame(), ID_VIEW_MAIN_TOOLBAR);
    EXPECT_FALSE(bandShown(mainBand));
    EXPECT_TRUE(bandShown(listBand));
    EXPECT_FALSE(IsWindowVisible(mainBar));
    // The shown flags in the layout start at element 6, one for each band position: a toolbar in
    // band 1 has its flag in element 7. The flag of the other band is checked too, so that hiding
    // one does not disturb the other.
    EXPECT_EQ(m_frame->m_settings.RBLayout[6 + mainBand], 0);
    EXPECT_EQ(m_frame->m_settings.RBLayout[6 + listBand], 1);
    EXPECT_EQ(StateOf(ID_VIEW_MAIN_TOOLBAR).m_nCheck, 0);
    EXPECT_EQ(StateOf(ID_VIEW_TASKLIST_TOOLBAR).m_nCheck, 1);

    RunCommand(Frame(), ID_VIEW_TASKLIST_TOOLBAR);
    EXPECT_FALSE(bandShown(listBand));
    EXPECT_EQ(m_frame->m_settings.RBLayout[6 + listBand], 0);

    RunCommand(Frame(), ID_VIEW_MAIN_TOOLBAR);
    EXPECT_TRUE(bandShown(mainBand));
    EXPECT_TRUE(IsWindowVisible(mainBar));
    EXPECT_EQ(m_frame->m_settings.RBLayout[6 + mainBand], 1);
}

// The items of the pop-up menu a step finds open, read and closed.
std::vector<std::string> OpenPopupItems(HWND frame, UINT msg, WPARAM wp, LPARAM lp)
{
    std::vector<std::string> items;
    HWND popup = nullptr;
    // The message sent below does not return while the menu is open, so both steps are queued
    // first. The first waits until a window of the system's menu class is visible; the second
    // reads the items and ends the menu, which lets the send return.
    TimedSteps steps({[&] {
        popup = FindWindowA("#32768", nullptr);
        return popup != nullptr && IsWindowVisible(popup);
    }, [&] {
        // The menu window gives up its menu handle through this message, so the items can be read
        // without knowing which menu the frame loaded.
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[128] = "";
            GetMenuStringA(menu, (UINT)i, text, sizeof(text), MF_BYPOSITION);
            // A separator has no text and is stored as an empty string, which is why the expected
            // lists contain "" entries.
            items.push_back(text);
        }
        EndMenu();
        return true;
    }});
    SendMessageA(frame, msg, wp, lp);
    PumpMessagesFor(100);
    EXPECT_TRUE(steps.Finished());
    return items;
}

// A right click on the schedule bar, or on a control of it, opens the
// schedule bar's own pop-up; on the task list the task list's.
TEST_F(FrameCommandsTest, TheScheduleBarHasItsOwnContextMenu)
{
    m_settings.DBR = 1;
    Open();
    HWND bar = m_frame->GetScheduleBar();
    ASSERT_NE(bar, nullptr);
    RECT rc;
    GetWindowRect(bar, &rc);
    // WM_CONTEXTMENU carries screen coordinates. The same point is used for the task list further
    // down, so the window in wParam, not the position, has to decide which menu opens.
    const LPARAM point = MAKELPARAM(rc.left + 5, rc.top + 5);
    const std::vector<std::string> scheduleBar = {"View &User Schedule", "View S&ystem Schedule",
                                                  "Schedule &Properties", "", "S&chedule Bar"};
    EXPECT_EQ(OpenPopupItems(Frame(), WM_CONTEXTMENU, (WPARAM)bar, point), scheduleBar);
    if (HWND child = GetWindow(bar, GW_CHILD)) {
        EXPECT_EQ(OpenPopupItems(Frame(), WM_CONTEXTMENU, (WPARAM)child, point), scheduleBar);
    }
    const std::vector<std::string> list =
        OpenPopupItems(Frame(), WM_CONTEXTMENU, (WPARAM)m_frame->GetTaskList().m_hWnd, point);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "&New...");
}

// Details, List and Large Icons carry the radio mark of the list's view in
// the main menu and are checked in the task list toolbar.
TEST_F(FrameCommandsTest, TheViewCommandsShowTheCurrentView)
{
    Open();
    // A separate copy of the menu is loaded, so the test can update and read it without touching
    // the frame's own; it is destroyed at the end.
    HMENU main = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(main, nullptr);
    HMENU view = nullptr;
    for (int i = 0; i < GetMenuItemCount(main) && view == nullptr; ++i) {
        HMENU sub = GetSubMenu(main, i);
        // GetMenuState returns -1 when the command is not in the menu, so the right submenu is
        // found by its contents and not by its position.
        if (sub != nullptr && GetMenuState(sub, ID_VIEW_DETAILS, MF_BYCOMMAND) != (UINT)-1)
            view = sub;
    }
    ASSERT_NE(view, nullptr);
    CToolBarXP& bar = m_frame->GetTaskListToolBar();
    const UINT ids[] = {ID_VIEW_DETAILS, ID_VIEW_LIST, ID_VIEW_LARGEICONS};
    for (UINT chosen : {ID_VIEW_LIST, ID_VIEW_LARGEICONS, ID_VIEW_DETAILS}) {
        SCOPED_TRACE(chosen);
        RunCommand(Frame(), chosen);
        // The menu is never opened here, so both updates are run by hand to bring the menu and the
        // toolbar up to date with the command just sent.
        CCmdUI::UpdateMenu(view, m_frame.get());
        bar.OnUpdateCmdUI(m_frame.get(), FALSE);
        for (UINT id : ids) {
            MENUITEMINFOA mii = {};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_FTYPE | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoA(view, id, FALSE, &mii));
            EXPECT_EQ((mii.fState & MFS_CHECKED) != 0, id == chosen) << id;
            EXPECT_NE(mii.fType & MFT_RADIOCHECK, 0u) << id;
            EXPECT_EQ(StateOf(id).m_nCheck, id == chosen ? 1 : 0) << id;
            // The index is negative when the toolbar has no button for the command; such a view is
            // then checked through the menu and its command state alone.
            if (bar.SendMessage(TB_COMMANDTOINDEX, id) >= 0) {
                EXPECT_EQ(bar.SendMessage(TB_ISBUTTONCHECKED, id) != 0, id == chosen) << id;
            }
        }
    }
    DestroyMenu(main);
}

// A refill puts the focus into the list; a reload shows the schedule's path
// in status pane 1.
TEST_F(FrameCommandsTest, ARefreshFocusesTheListAndShowsThePath)
{
    Open();
    // The focus is moved off the list and the pane emptied first, so the checks below cannot pass
    // on what was left from opening the frame.
    SetFocus(m_frame->GetScheduleCombo() ? m_frame->GetScheduleCombo()->m_hWnd : Frame());
    m_frame->GetStatusBar().SetPaneText(1, "");
    RunCommand(Frame(), ID_SCHEDULE_REFRESH);
    EXPECT_EQ(GetFocus(), m_frame->GetTaskList().m_hWnd);
    char text[1400] = "";
    m_frame->GetStatusBar().GetPaneText(1, text, sizeof(text));
    EXPECT_STREQ(text, m_settings.UserDAT);
}

// The Start button's drop-down is the menu of the shown schedule's
// executive, its first item the default; its commands reach the frame.
TEST_F(FrameCommandsTest, TheStartButtonOpensTheExecutiveMenu)
{
    Open();
    CToolBar bar;
    const UINT ids[] = {ID_TASK_NEW, ID_SCHEDULER_START};
    // The test builds its own toolbar under the main toolbar's id, with known buttons, so the
    // notification below comes from a window that really holds the Start button.
    ASSERT_TRUE(bar.Create(Frame(), WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_TOOLBAR));
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    m_frame->RecalcLayout();
    for (int schedule : {0, 1}) {
        SCOPED_TRACE(schedule);
        // Only the setting is changed and no schedule is loaded, so the menu's wording must follow
        // ActiveSched by itself.
        m_frame->m_settings.ActiveSched = schedule;
        NMTOOLBARA note = {};
        note.hdr.hwndFrom = bar;
        note.hdr.idFrom = IDW_TOOLBAR;
        note.hdr.code = TBN_DROPDOWN;
        note.iItem = ID_SCHEDULER_START;
        std::vector<std::string> items;
        // Starts at -1, the value GetMenuDefaultItem also gives for a menu without a default item,
        // so the 0 expected below means the first item was really marked.
        UINT defaultItem = (UINT)-1;
        HWND popup = nullptr;
        TimedSteps steps({[&] {
            popup = FindWindowA("#32768", nullptr);
            return popup != nullptr && IsWindowVisible(popup);
        }, [&] {
            HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                char text[128] = "";
                GetMenuStringA(menu, (UINT)i, text, sizeof(text), MF_BYPOSITION);
                items.push_back(text);
            }
            defaultItem = GetMenuDefaultItem(menu, TRUE, 0);
            EndMenu();
            return true;
        }});
        // The drop-down notification is sent as the toolbar would send it. A result of 0 is
        // TBDDRET_DEFAULT, which tells the toolbar that the drop-down was handled.
        EXPECT_EQ(SendMessageA(Frame(), WM_NOTIFY, IDW_TOOLBAR, (LPARAM)&note), 0);
        PumpMessagesFor(100);
        EXPECT_TRUE(steps.Finished());
        const char* who = schedule == 0 ? "User" : "System";
        EXPECT_EQ(items, (std::vector<std::string>{std::string("Sta&rt ") + who + " Scheduler...",
                                                   std::string("S&top ") + who + " Scheduler...",
                                                   "", "&Active"}));
        EXPECT_EQ(defaultItem, 0u);
    }
}

// Each web command of the Help menu opens its own address, owned by the
// frame; a page that cannot be opened shows nothing.
TEST_F(FrameCommandsTest, TheWebCommandsOpenTheirAddresses)
{
    Open();
    RecordingLauncher launcher;
    LauncherScope scope(&launcher);
    // Spaces in the subject are written as %20, since a mailto address cannot hold plain blanks.
    const std::string mail =
        std::string("mailto:") + kSupportAddress + "?subject=Zub%20Scheduler%20support";
    struct Case {
        UINT command;
        std::string address;
    } cases[] = {
        {ID_WEB_SITE, kMakerWebSite},          {ID_WEB_PRODUCT_PAGE, kProductPage},
        {ID_WEB_SUPPORT, kProductPage},        {ID_WEB_HOMEPAGE, kHomePage},
        {ID_WEB_SUPPORT_MAIL, mail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared for each command, so entry 0 below always belongs to the current one.
        launcher.addresses.clear();
        launcher.owners.clear();
        RunCommand(Frame(), c.command);
        ASSERT_EQ(launcher.addresses.size(), 1u);
        EXPECT_EQ(launcher.addresses[0], c.address);
        EXPECT_EQ(launcher.owners[0], Frame());
    }
    // If the two addresses were equal, swapped commands would go unnoticed in the table above.
    EXPECT_NE(std::string(kProductPage), kHomePage);
    EXPECT_TRUE(launcher.commandLines.empty());

    launcher.result = ERROR_FILE_NOT_FOUND;
    RunCommand(Frame(), ID_WEB_HOMEPAGE);
    // Gives an error box time to appear before the test looks for one.
    PumpMessagesFor(300);
    EXPECT_EQ(FindShownDialog("Error"), nullptr);
    // The lists were last cleared at the start of the final round, so they hold that round's
    // address and the failed one: the open was tried, though nothing was shown.
    EXPECT_EQ(launcher.addresses.size(), 2u);
}

// The main toolbar's "Web site" button, clicked, opens the maker's web site.
TEST_F(FrameCommandsTest, TheWebSiteButtonOpensTheMakersSite)
{
    Open();
    RecordingLauncher launcher;
    LauncherScope scope(&launcher);
    HWND bar = m_frame->GetMainToolBar().m_hWnd;
    ASSERT_TRUE(IsWindowVisible(bar));
    const LRESULT index = SendMessageA(bar, TB_COMMANDTOINDEX, ID_WEB_SITE, 0);
    ASSERT_GE(index, 0);
    RECT button = {};
    ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)&button));
    // The item's rectangle and the mouse messages both use the toolbar's client coordinates, so
    // the centre needs no conversion.
    const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SendMessageA(bar, WM_MOUSEMOVE, 0, at);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(bar, WM_LBUTTONUP, 0, at);
    // Pumps messages until the launcher has been called or five seconds are over, so the check
    // does not depend on the command having run before the button-up message returned.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !launcher.addresses.empty(); }, 5000));
    EXPECT_EQ(launcher.addresses, std::vector<std::string>{kMakerWebSite});
}

// At start the task list takes the colours and the font the user chose; with
// the window's colours wanted it keeps the system's colours and font.
TEST_F(FrameCommandsTest, TheTaskListStartsWithTheChosenColoursAndFont)
{
    struct Case {
        int defColors;
        int customFont;
        bool chosenFont;
        bool chosenColours;
    };
    // The first row takes both choices and the second only the colours. In the third, DefColors is
    // 1 and overrules CustomFont, so neither the chosen font nor the chosen colours appear.
    const Case cases[] = {{0, 1, true, true}, {0, 0, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defColors * 10 + c.customFont);
        m_settings.DefColors = c.defColors;
        m_settings.CustomFont = c.customFont;
        m_settings.UseColors = 0;
        m_settings.View = 0;
        m_settings.TextColor = RGB(200, 10, 20);
        m_settings.BkColor = RGB(10, 20, 120);
        LOGFONTA chosen{};
        chosen.lfHeight = -23;
        chosen.lfWeight = FW_BOLD;
        CopyText(chosen.lfFaceName, sizeof(chosen.lfFaceName), "Courier New");
        m_settings.Font = chosen;
        // The settings are applied at start, so each row gets a new frame, opened after its
        // settings are filled in and closed at the end of the round.
        Open();
        HWND list = m_frame->GetTaskList().m_hWnd;
        LOGFONTA shown{};
        HFONT font = (HFONT)::SendMessageA(list, WM_GETFONT, 0, 0);
        // WM_GETFONT returns null when a control uses the system font; the stock font stands in
        // then, so there is always an object to describe.
        ASSERT_NE(::GetObjectA(font ? (HGDIOBJ)font : ::GetStockObject(SYSTEM_FONT), sizeof(shown),
                               &shown),
                  0);
        EXPECT_EQ(shown.lfHeight == -23 && shown.lfWeight == FW_BOLD, c.chosenFont);
        const COLORREF text = (COLORREF)::SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0);
        const COLORREF back = (COLORREF)::SendMessageA(list, LVM_GETBKCOLOR, 0, 0);
        if (c.chosenColours) {
            EXPECT_EQ(text, RGB(200, 10, 20));
            EXPECT_EQ(back, RGB(10, 20, 120));
        } else {
            EXPECT_EQ(text, ::GetSysColor(COLOR_WINDOWTEXT));
            EXPECT_EQ(back, ::GetSysColor(COLOR_WINDOW));
        }
        Close();
    }
}

}  // namespace
