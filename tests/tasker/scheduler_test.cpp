// The user executive's scheduler object in process, with its real hidden
// window and real threads, settings in a scratch key, the Terminal a
// stand-in that records its command line, and boxes, pop-ups and tray calls
// recorded.
#include "ExecutiveWindow.h"
#include "FakeClock.h"
#include "HeldBoxes.h"
#include "TaskerRecorders.h"
#include "TaskerTestSupport.h"
#include "TextUtils.h"
#include "USRScheduler.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

// Each test gets a registry key, a folder and an empty schedule file of its own. Settings are
// written first, Make then builds the server, the scheduler and its window, and the test itself
// calls Start. Messages are mostly sent rather than posted, so their effect can be checked on the
// next line.
class TaskerSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A window class can be registered only once per process under its name, so the static
        // keeps the outcome of the first attempt for all later tests.
        static bool registered = RegisterExecutiveClass() != 0;
        ASSERT_TRUE(registered);
        // The process id keeps test processes that run at the same time out of each other's
        // settings.
        m_key = "Software\\ZubTests\\TaskerScheduler" + std::to_string(GetCurrentProcessId());
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str());
        m_folder = std::make_unique<CTempFolder>("zub tasker scheduler");
        m_schedule = m_folder->File("user.zsf");
        ASSERT_TRUE(WriteSchedule(m_schedule, {}));
        // The recorders are shared by all tests, so entries left by an earlier one would spoil the
        // counts.
        CBoxRecorder::Instance().Clear();
        CNotifyIconRecorder::Instance().Clear();
    }
    void TearDown() override
    {
        if (m_scheduler != nullptr) {
            // Also reached after a test has already stopped the executive, so Exit has to bear a
            // second call. It runs while the server still exists, and the scheduler is destroyed
            // before the server it was built on.
            m_scheduler->Exit();
            m_scheduler.reset();
        }
        m_server.reset();
        m_folder.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str());
    }

    HKEY Root(int mode) const
    {
        return mode == kSystemSchedule ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    }
    void SetValue(int mode, const char* name, DWORD value)
    {
        SetDwordValue(Root(mode), m_key.c_str(), name, value);
    }
    // A test that leaves this out has no "DAT" value, which is how it reaches the first start of
    // the User Schedule and the refusal of the System Schedule.
    void SetSchedule(int mode) { SetStringValue(Root(mode), m_key.c_str(), "DAT", m_schedule); }
    // With a stand-in Terminal beside it when withTerminal is set.
    void Make(int mode, bool withTerminal = true, ExecutiveBoxProc box = &CBoxRecorder::RecordBox)
    {
        // Remembered so that StoredActive looks in the hive of the mode under test.
        m_mode = mode;
        if (withTerminal) {
            ASSERT_TRUE(CopyFileA((TestProgramFolder() + "zub_test_terminal.exe").c_str(),
                                  m_folder->File("Zub.exe").c_str(), FALSE));
        }
        // The assignment destroys a previous server, so a test that calls Make again first resets
        // m_scheduler, which was built on the old one.
        m_server = std::make_unique<XMsgSvr>();
        m_server->SetSettingsKeyPath(m_key.c_str());
        m_server->SetSystemMode(mode);
        m_scheduler = std::make_unique<XUSRScheduler>(*m_server, mode, GetModuleHandleA(nullptr),
                                                      &m_popups, box);
        // All redirections have to be in place before Start, which reads the settings, may run the
        // Terminal and may add the tray icon.
        m_scheduler->Core().SetSettingsKeyPath(m_key.c_str());
        m_scheduler->SetTerminalPath(m_folder->File("Zub.exe").c_str());
        m_scheduler->SetNotifyIconProc(&CNotifyIconRecorder::RecordCall);
        // With no wait, a first start goes on at once instead of holding the test until the
        // Terminal stores a schedule.
        m_scheduler->SetFirstStartWait(0);
        m_window = CreateHiddenWindow(m_scheduler.get());
        ASSERT_NE(m_window, nullptr);
        // Creating the window must also make it known to the scheduler, since later checks rely on
        // GetWindow turning null at the end.
        EXPECT_EQ(m_scheduler->GetWindow(), m_window);
    }
    std::string TerminalLog() const { return ReadWholeFile(m_folder->File("terminal.log")); }
    bool WaitForTerminal(const std::string& expected)
    {
        // The whole log is compared, so a start too many or a wrong argument fails as surely as a
        // missing start.
        return WaitFor([&] { return TerminalLog() == expected; }, 10000);
    }
    // The folder name contains blanks, so the path has to be quoted to arrive as one argument.
    std::string QuotedTerminal() const { return "\"" + m_folder->File("Zub.exe") + "\""; }
    DWORD StoredActive()
    {
        // kNoValue tells a value that was never written from a stored 0 or 1.
        return GetDwordValue(Root(m_mode), m_key.c_str(), "Active", kNoValue);
    }

    std::string m_key;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_schedule;
    int m_mode = kUserSchedule;
    // The scheduler is given the address of this recorder, which is declared earlier and so
    // destroyed later.
    CPopupRecorder m_popups;
    std::unique_ptr<XMsgSvr> m_server;
    std::unique_ptr<XUSRScheduler> m_scheduler;
    HWND m_window = nullptr;
};

TEST_F(TaskerSchedulerTest, ASecondExecutiveOfTheSameModeIsRefused)
{
    struct Case {
        int mode;
        const char* mutex;
        const char* text;
    } cases[] = {{kUserSchedule, "ZubMutexUsr", "User Scheduler is already running.\t "},
                 {kSystemSchedule, "ZubMutexSys", "System Scheduler is already running.\t "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mutex);
        // Owning the mutex is all it takes to play the executive that is already running.
        HANDLE other = CreateMutexA(nullptr, TRUE, c.mutex);
        ASSERT_NE(other, nullptr);
        SetSchedule(c.mode);
        // A refused executive that wrote the default state, 1, on its way out would overwrite this
        // 0.
        SetValue(c.mode, "Active", 0);
        CBoxRecorder::Instance().Clear();
        Make(c.mode);
        EXPECT_EQ(m_scheduler->Start(), XUSRScheduler::kAlreadyRunning);
        auto boxes = CBoxRecorder::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "Zub Scheduler");
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION | MB_TOPMOST));
        EXPECT_TRUE(CNotifyIconRecorder::Instance().Calls().empty());
        // Closing the refused one leaves the running executive's state alone.
        m_scheduler->Exit();
        EXPECT_EQ(StoredActive(), 0u);
        m_scheduler.reset();
        CloseHandle(other);
    }
}

TEST_F(TaskerSchedulerTest, TheSystemScheduleNeedsARegisteredScheduleFile)
{
    // The box must follow TopMost even though the start fails, so the settings have to be read
    // before the schedule file is missed.
    for (DWORD topMost : {1u, 0u}) {
        SCOPED_TRACE(topMost);
        SetValue(kSystemSchedule, "TopMost", topMost);
        CBoxRecorder::Instance().Clear();
        Make(kSystemSchedule);
        EXPECT_EQ(m_scheduler->Start(), XUSRScheduler::kNoSystemSchedule);
        auto boxes = CBoxRecorder::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "There is no registered System Schedule.");
        EXPECT_EQ(boxes[0].caption, "Zub Scheduler : Error");
        EXPECT_EQ(boxes[0].type, MB_ICONHAND | (topMost ? MB_TOPMOST : 0u));
        // Nothing was started for the Terminal, and the mutex is free again.
        EXPECT_EQ(TerminalLog(), "");
        m_scheduler.reset();
        // Opening succeeds only while some handle to the mutex exists, so null shows that the
        // scheduler closed its own.
        HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "ZubMutexSys");
        EXPECT_EQ(mutex, nullptr);
        if (mutex != nullptr)
            CloseHandle(mutex);
    }
}

TEST_F(TaskerSchedulerTest, AFirstStartOfTheUserScheduleOpensTheTerminal)
{
    Make(kUserSchedule);
    EXPECT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    EXPECT_TRUE(WaitForTerminal(QuotedTerminal() + "\r\n")) << TerminalLog();
    EXPECT_TRUE(CBoxRecorder::Instance().Boxes().empty());
}

// The first start's wait for the Terminal keeps the window answering: a
// message sent meanwhile from another thread is answered, and a close
// request ends the wait and the executive without starting anything or
// writing its state.
TEST_F(TaskerSchedulerTest, TheFirstStartsWaitAnswersTheWindowAndAClosedOneEnds)
{
    Make(kUserSchedule);
    // Ten minutes, longer than the other time limits here, so Start can return in reasonable time
    // only because the close request ended the wait.
    m_scheduler->SetFirstStartWait(600000);
    // Start blocks the test thread, so the messages must come from another one. A message sent
    // across threads is handled only when the window's thread looks at its queue, so an answer
    // proves that the wait does so.
    std::thread other([window = m_window] {
        DWORD_PTR answer = 0;
        EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 60000, &answer), 0)
            << "the window answered during the wait";
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(m_scheduler->Start(), XUSRScheduler::kExitedWhileStarting);
    other.join();
    EXPECT_TRUE(m_scheduler->HasExited());
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_EQ(StoredActive(), kNoValue) << "a schedule that never ran writes no state";
    EXPECT_TRUE(CNotifyIconRecorder::Instance().Calls().empty());
    // The quit message reaches the message loop that follows.
    MSG msg;
    // The quit message belongs to the thread that ran Start, which is this one.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(TaskerSchedulerTest, AFirstStartWithoutTheTerminalEnds)
{
    // No Zub.exe is copied, so the path given to the scheduler names no file and the Terminal
    // cannot be run.
    Make(kUserSchedule, false);
    EXPECT_EQ(m_scheduler->Start(), XUSRScheduler::kNoTerminal);
    auto boxes = CBoxRecorder::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to run Zub Terminal.\nSchedule file not found, so quitting.");
    EXPECT_EQ(boxes[0].caption, "Zub Scheduler : Error");
    // MB_TOPMOST is expected although no TopMost value is stored, so topmost is the default.
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONHAND | MB_TOPMOST));
}

TEST_F(TaskerSchedulerTest, TheTrayIconShowsTheStateUnlessNoIconOrSystemMode)
{
    struct Case {
        int mode;
        DWORD noIcon;
        bool icon;
    } cases[] = {{kUserSchedule, 0, true}, {kUserSchedule, 1, false}, {kSystemSchedule, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.noIcon);
        // The user passes store "Active" when paused, and a value left over would change the state
        // the next pass starts in.
        RegDeleteTreeA(Root(c.mode), m_key.c_str());
        SetSchedule(c.mode);
        SetValue(c.mode, "NoIcon", c.noIcon);
        CNotifyIconRecorder::Instance().Clear();
        Make(c.mode, false);
        ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
        auto calls = CNotifyIconRecorder::Instance().Calls();
        if (!c.icon) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
            EXPECT_EQ(calls[0].window, m_window);
            EXPECT_EQ(calls[0].id, 0u);
            EXPECT_EQ(calls[0].flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
            EXPECT_EQ(calls[0].callback, WM_ZUB_TRAYICON);
            EXPECT_EQ(calls[0].tip, " Zub Scheduler 8 ");
            // The index of a tray icon is the Active state: 1 while the schedule runs, 0 while it
            // is paused.
            EXPECT_EQ(calls[0].icon, m_scheduler->GetTrayIcon(1));
            EXPECT_NE(calls[0].icon, nullptr);
            EXPECT_NE(m_scheduler->GetTrayIcon(0), m_scheduler->GetTrayIcon(1));
        }
        // Pausing through the window still works without an icon.
        SendMessageA(m_window, WM_ZUB_ACTIVATE, 1, 0);
        // The System Schedule ignores the message and nothing has stored "Active" so far, so 99,
        // the value of kNoValue, is expected.
        EXPECT_EQ(StoredActive(), c.mode == kSystemSchedule ? 99u : 0u);
        // A taskbar created anew gets the icon again, in the paused state.
        CNotifyIconRecorder::Instance().Clear();
        // The shell broadcasts this message when it has made a new taskbar, which knows none of
        // the earlier icons. That is why NIM_ADD is expected and not NIM_MODIFY.
        SendMessageA(m_window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
        calls = CNotifyIconRecorder::Instance().Calls();
        if (c.icon) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
            EXPECT_EQ(calls[0].icon, m_scheduler->GetTrayIcon(0));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        CNotifyIconRecorder::Instance().Clear();
        SendMessageA(m_window, WM_ZUB_STOP, c.mode, 0);
        EXPECT_FALSE(IsWindow(m_window));
        calls = CNotifyIconRecorder::Instance().Calls();
        if (c.icon) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_DELETE));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        m_scheduler.reset();
    }
}

TEST_F(TaskerSchedulerTest, ActivateMessagesPauseAndResumeTheUserSchedule)
{
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    CNotifyIconRecorder::Instance().Clear();

    // The parameter is the reverse of the stored value: 1 pauses and stores 0, while 0 resumes and
    // stores 1.
    SendMessageA(m_window, WM_ZUB_ACTIVATE, 1, 0);
    EXPECT_EQ(StoredActive(), 0u);
    SendMessageA(m_window, WM_ZUB_ACTIVATE, 0, 0);
    EXPECT_EQ(StoredActive(), 1u);
    auto calls = CNotifyIconRecorder::Instance().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[0].icon, m_scheduler->GetTrayIcon(0));
    EXPECT_EQ(calls[1].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[1].icon, m_scheduler->GetTrayIcon(1));
}

TEST_F(TaskerSchedulerTest, TheSystemScheduleIgnoresActivateMessages)
{
    SetSchedule(kSystemSchedule);
    SetValue(kSystemSchedule, "Active", 1);
    Make(kSystemSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    SendMessageA(m_window, WM_ZUB_ACTIVATE, 1, 0);
    EXPECT_EQ(StoredActive(), 1u);
    // The state in memory is checked too, because the stored value alone would not show a pause
    // that was never written.
    EXPECT_EQ(m_scheduler->Core().Settings().Active, 1);
}

TEST_F(TaskerSchedulerTest, AStopForTheOtherModeIsIgnoredAndItsOwnEndsTheExecutive)
{
    // Early in a minute: no start-up tick and no minute tick for the next
    // 55 seconds, so no tick reads "Active" back from the registry meanwhile.
    CFakeClock clock;
    clock.SetLocalTime(2026, 12, 17, 10, 4, 5);
    CClockOverride useClock(clock);
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    SetValue(kUserSchedule, "Active", 0);  // as the Terminal would
    // The executive now runs with 0 in memory. The 7 stored next is a value it has never read, so
    // finding 0 after the stop proves that the exit wrote its own state, whereas an exit that
    // wrote nothing would leave 7.
    m_scheduler->Core().ReadSettings();
    SetValue(kUserSchedule, "Active", 7);

    SendMessageA(m_window, WM_ZUB_STOP, kSystemSchedule, 0);
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_FALSE(m_scheduler->HasExited());

    SendMessageA(m_window, WM_ZUB_STOP, kUserSchedule, 0);
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_TRUE(m_scheduler->HasExited());
    EXPECT_EQ(m_scheduler->GetWindow(), nullptr);
    // The state it ran with is written back.
    EXPECT_EQ(StoredActive(), 0u);
    EXPECT_FALSE(m_server->IsSenderRunning());
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(TaskerSchedulerTest, TrayCommandsOpenTheTerminalAndItsAboutBox)
{
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);

    SendMessageA(m_window, WM_COMMAND, ID_TRAY_OPENTERMINAL, 0);
    // The Terminal is a process of its own, so each start is awaited before the next command;
    // otherwise the lines could be logged in either order.
    ASSERT_TRUE(WaitForTerminal(QuotedTerminal() + "\r\n")) << TerminalLog();
    SendMessageA(m_window, WM_COMMAND, ID_TRAY_ABOUT, 0);
    ASSERT_TRUE(WaitForTerminal(QuotedTerminal() + "\r\n" + QuotedTerminal() + " /ABOUT\r\n"))
        << TerminalLog();
    SendMessageA(m_window, WM_ZUB_TRAYICON, 0, WM_LBUTTONDBLCLK);
    std::string three = QuotedTerminal() + "\r\n" + QuotedTerminal() + " /ABOUT\r\n" +
                        QuotedTerminal() + "\r\n";
    ASSERT_TRUE(WaitForTerminal(three)) << TerminalLog();
    // Other mouse messages and commands do nothing.
    SendMessageA(m_window, WM_ZUB_TRAYICON, 0, WM_LBUTTONDOWN);
    SendMessageA(m_window, WM_ZUB_TRAYICON, 0, WM_MOUSEMOVE);
    SendMessageA(m_window, WM_COMMAND, WM_APP + 104, 0);
    // A Terminal started by mistake would need a moment to log its line, so comparing at once
    // would prove little.
    Sleep(500);
    EXPECT_EQ(TerminalLog(), three);
    EXPECT_TRUE(CBoxRecorder::Instance().Boxes().empty());
    EXPECT_TRUE(IsWindow(m_window));
}

TEST_F(TaskerSchedulerTest, WithoutTheTerminalTheTrayShowsBoxes)
{
    SetSchedule(kUserSchedule);
    // Takes MB_TOPMOST out of the expected box types below.
    SetValue(kUserSchedule, "TopMost", 0);
    Make(kUserSchedule, false);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);

    SendMessageA(m_window, WM_COMMAND, ID_TRAY_OPENTERMINAL, 0);
    // Without the Terminal, the executive shows an About box of its own.
    SendMessageA(m_window, WM_COMMAND, ID_TRAY_ABOUT, 0);
    auto boxes = CBoxRecorder::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Unable to run Zub Terminal.\t  ");
    EXPECT_EQ(boxes[0].caption, "Zub Scheduler : Error");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONHAND));
    char second[8];
    // The width of two pads with a blank: second 7 gives "( 7)" and second 42 gives "(42)". Either
    // takes 5 bytes with its terminator.
    std::snprintf(second, sizeof(second), "(%2d)", m_scheduler->GetStartSecond());
    EXPECT_EQ(boxes[1].text, std::string("Zub Scheduler, Version 8.20, Build 811.\n\nThe task "
                                         "scheduler for Microsoft Windows.\n\n") +
                                 second);
    EXPECT_EQ(boxes[1].caption, "About");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(TaskerSchedulerTest, TheActiveCommandFollowsWhatTheTerminalStored)
{
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    // The Terminal paused the schedule meanwhile: Active resumes it.
    SetValue(kUserSchedule, "Active", 0);
    SendMessageA(m_window, WM_COMMAND, ID_TRAY_ACTIVE, 0);
    EXPECT_EQ(StoredActive(), 1u);
    SendMessageA(m_window, WM_COMMAND, ID_TRAY_ACTIVE, 0);
    EXPECT_EQ(StoredActive(), 0u);
}

// What the open tray menu showed, read from inside its menu loop.
struct OpenMenu {
    bool seen = false;
    UINT activeState = 0;
    int items = 0;
};
// A timer callback takes no pointer of the caller's, so the result is passed through a global.
OpenMenu g_openMenu;

// The test is stuck in SendMessageA while the menu is open, but the menu's own loop still
// dispatches timer messages, which lets this callback run in the meantime.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    // "#32768" is the window class of menus. If none is open yet, the timer is left running and
    // the next tick tries again.
    HWND popup = FindWindowA("#32768", nullptr);
    if (popup == nullptr)
        return;
    KillTimer(nullptr, timer);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    g_openMenu.seen = menu != nullptr;
    if (menu != nullptr) {
        g_openMenu.activeState = GetMenuState(menu, ID_TRAY_ACTIVE, MF_BYCOMMAND);
        g_openMenu.items = GetMenuItemCount(menu);
    }
    // Closes the menu, so that the SendMessageA call in the test can return.
    EndMenu();
}

TEST_F(TaskerSchedulerTest, TheRightButtonShowsTheMenuWithTheStoredActiveState)
{
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    // The Terminal paused and then resumed the schedule; no tick has read it.
    for (DWORD active : {0u, 1u}) {
        SCOPED_TRACE(active);
        SetValue(kUserSchedule, "Active", active);
        // Clears what the previous pass read, so a menu that never opens cannot pass on old
        // values.
        g_openMenu = OpenMenu();
        UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadOpenMenu);
        ASSERT_NE(timer, 0u);
        SendMessageA(m_window, WM_ZUB_TRAYICON, 0, WM_RBUTTONDOWN);
        // Needed when no menu appeared and the callback never stopped the timer itself.
        KillTimer(nullptr, timer);
        ASSERT_TRUE(g_openMenu.seen);
        // Separators count as items here.
        EXPECT_EQ(g_openMenu.items, 7);
        EXPECT_EQ((g_openMenu.activeState & MF_CHECKED) != 0, active == 1);
    }
    EXPECT_TRUE(IsWindow(m_window));
}

TEST_F(TaskerSchedulerTest, TheExitCommandEndsTheExecutive)
{
    SetSchedule(kUserSchedule);
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    SendMessageA(m_window, WM_COMMAND, ID_TRAY_EXIT, 0);
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_TRUE(m_scheduler->HasExited());
    // No "Active" value was stored before the start, so this is the default state written by the
    // exit.
    EXPECT_EQ(StoredActive(), 1u);
    // WM_CLOSE as the installer sends it ends a running executive the same way.
    m_scheduler.reset();
    Make(kUserSchedule);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    SendMessageA(m_window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_TRUE(m_scheduler->HasExited());
}

TEST_F(TaskerSchedulerTest, AnOldScheduleFileOffersTheTerminal)
{
    Make(kUserSchedule);
    // The log is checked after both answers and must hold a single line: No starts nothing, Yes
    // starts the Terminal once.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        CBoxRecorder::Instance().Clear(answer);
        m_scheduler->ReportScheduleFileError(ScheduleFileError::WrongSize, "C:\\old.zsf", 0);
        // The box does not hold up the caller, so it has to be closed before the record is read
        // and before the next error is reported.
        ASSERT_TRUE(m_scheduler->FileErrorBox().WaitClosed(10000));
        auto boxes = CBoxRecorder::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Schedule file \"C:\\old.zsf\"\nhas incorrect size. Do you want "
                                 "to run Terminal to convert old file ?");
        EXPECT_EQ(boxes[0].caption, "Zub Scheduler : Error");
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONHAND | MB_YESNO | MB_TOPMOST));
    }
    EXPECT_TRUE(WaitForTerminal(QuotedTerminal() + "\r\n")) << TerminalLog();
}

TEST_F(TaskerSchedulerTest, ScheduleFileErrorsShowThePathAndTheSystemText)
{
    Make(kUserSchedule);
    // Far longer than MAX_PATH (260) and than the 1024 bytes used for the system text, so a path
    // cut to a buffer of either size would show.
    std::string path(1500, 'p');
    char systemText[1024];
    // The expected text comes from the system as well, so the test does not depend on the language
    // of Windows.
    FormatErrorText(systemText, sizeof(systemText), ERROR_FILE_NOT_FOUND);
    struct Case {
        ScheduleFileError error;
        const char* head;
    } cases[] = {{ScheduleFileError::Open, "Error opening Schedule file \""},
                 {ScheduleFileError::Read, "Error reading Schedule file \""}};
    for (const Case& c : cases) {
        CBoxRecorder::Instance().Clear();
        m_scheduler->ReportScheduleFileError(c.error, path.c_str(), ERROR_FILE_NOT_FOUND);
        ASSERT_TRUE(m_scheduler->FileErrorBox().WaitClosed(10000));
        auto boxes = CBoxRecorder::Instance().Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        // The whole path, however long.
        EXPECT_EQ(boxes[0].text, c.head + path + "\"\n" + systemText);
        // No MB_YESNO here: only a wrong size offers to run the Terminal.
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONHAND | MB_TOPMOST));
    }
}

// A box that stays up until the test answers it.
int WINAPI HeldBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // Recorded before the wait, so the test can see the box while it is still up.
    int answer = CBoxRecorder::RecordBox(owner, text, caption, type);
    CBoxHold::WaitWhileHeld();
    return answer;
}

// Started in the middle of a minute, the start-up thread ticks at once; the
// schedule's folder is missing, so that tick shows its open error under the
// scheduler lock. A stop that nobody answers the box for still ends the
// executive within the exit's bound.
TEST_F(TaskerSchedulerTest, AStopIsNotHeldUpByABoxOfTheStartUpTick)
{
    CFakeClock clock;
    clock.SetLocalTime(2026, 12, 17, 10, 4, 20);
    CClockOverride useClock(clock);
    SetStringValue(HKEY_CURRENT_USER, m_key.c_str(), "DAT",
                   m_folder->File("no such folder\\user.zsf"));
    CBoxHold hold;
    HANDLE exited = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The user answers the box at last, long after the exit's bound.
    std::thread user([&] {
        // If the stop did wait for the box, the hold would still be released after twice the
        // bound. The test then fails on the measured time instead of hanging.
        WaitForSingleObject(exited, 2 * XUSRScheduler::kExitWaitMs);
        hold.Release();
    });

    Make(kUserSchedule, true, &HeldBox);
    ASSERT_EQ(m_scheduler->Start(), XUSRScheduler::kStarted);
    // The tick runs on the start-up thread, so its box may come some time after Start has
    // returned.
    EXPECT_TRUE(WaitFor([] { return !CBoxRecorder::Instance().Boxes().empty(); }, 10000));
    auto boxes = CBoxRecorder::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the very beginning, so this tests for
    // a prefix.
    EXPECT_EQ(boxes[0].text.rfind("Error opening Schedule file", 0), 0u) << boxes[0].text;

    DWORD begin = GetTickCount();
    SendMessageA(m_window, WM_ZUB_STOP, kUserSchedule, 0);
    // Unsigned subtraction stays right even when the tick count wraps to 0 in between.
    DWORD took = GetTickCount() - begin;
    SetEvent(exited);
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_LT(took, XUSRScheduler::kExitWaitMs + 5000) << "the stop waited for the box";
    EXPECT_EQ(StoredActive(), 1u);
    EXPECT_FALSE(m_server->IsSenderRunning());
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    // The thread uses both the event and the hold, so it must end before the handle is closed and
    // the hold goes out of scope.
    user.join();
    CloseHandle(exited);
}

// A schedule of the wrong size (a 1-byte file) shows its box; while nobody
// answers it the ticks go on every minute without a second box, and the
// minute after the file was replaced by a valid one the schedule loads again.
TEST_F(TaskerSchedulerTest, AScheduleFileBoxNeverHoldsTheTick)
{
    CFakeClock clock;
    clock.SetLocalTime(2026, 12, 17, 10, 4, 30);
    CClockOverride useClock(clock);
    std::string broken = m_folder->File("broken.zsf");
    ASSERT_TRUE(WriteWholeFile(broken, "x"));
    SetStringValue(HKEY_CURRENT_USER, m_key.c_str(), "DAT", broken);
    SetValue(kUserSchedule, "Active", 1);
    CBoxHold hold;
    Make(kUserSchedule, true, &HeldBox);

    // Start is not called in this test: the ticks are run one by one from here, each at a minute
    // set on the fake clock.
    EXPECT_TRUE(TickReturnsWithin(m_scheduler->Core(), 5000)) << "the tick waited for its box";
    EXPECT_TRUE(WaitFor([] { return !CBoxRecorder::Instance().Boxes().empty(); }, 10000));
    // The failed load stays pending, which makes the next minute's tick try the file again.
    EXPECT_TRUE(m_scheduler->Core().IsReloadPending());

    clock.SetLocalTime(2026, 12, 17, 10, 5, 30);
    EXPECT_TRUE(TickReturnsWithin(m_scheduler->Core(), 5000));
    EXPECT_TRUE(m_scheduler->Core().IsReloadPending());
    // Gives a second box, if one were on its way, time to be recorded before the count.
    Sleep(200);
    auto boxes = CBoxRecorder::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "one box at a time";
    EXPECT_EQ(boxes[0].text.rfind("Schedule file \"" + broken + "\"\nhas incorrect size.", 0), 0u);

    ASSERT_TRUE(WriteSchedule(broken, {}));
    clock.SetLocalTime(2026, 12, 17, 10, 6, 30);
    EXPECT_TRUE(TickReturnsWithin(m_scheduler->Core(), 5000));
    EXPECT_FALSE(m_scheduler->Core().IsReloadPending()) << "the valid file was not loaded";
    // Loading does not depend on the answer: the old box is still up while the valid file is
    // already in use.
    EXPECT_TRUE(m_scheduler->FileErrorBox().IsShowing());

    // Has to precede WaitClosed, because the box cannot close while it is held.
    hold.Release();
    EXPECT_TRUE(m_scheduler->FileErrorBox().WaitClosed(10000));
}

}  // namespace
