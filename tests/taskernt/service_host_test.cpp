// The service's scheduler object and its hosts, in process: the boxes and
// event entries of a tick, the service state that follows "Active", a stop or
// pause that a box cannot hold up, and the start-up without a schedule.
#include "ActiveService.h"
#include "FakeClock.h"
#include "HeldBoxes.h"
#include "NTService.h"
#include "SYSScheduler.h"
#include "ServiceEventLogSink.h"
#include "ServiceTaskHost.h"
#include "TaskExecution.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "TextUtils.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct BoxCall {
    std::string text;
    std::string caption;
    UINT type;
};

CRITICAL_SECTION* CallLock()
{
    static CRITICAL_SECTION lock;
    static bool ready = (InitializeCriticalSection(&lock), true);
    (void)ready;
    return &lock;
}

std::vector<BoxCall> g_boxes;
std::vector<std::pair<WORD, std::string>> g_events;
std::atomic<int> g_boxAnswer{IDOK};

int WINAPI FakeBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    EXPECT_EQ(owner, nullptr);
    EnterCriticalSection(CallLock());
    g_boxes.push_back({text, caption, type});
    LeaveCriticalSection(CallLock());
    CBoxHold::WaitWhileHeld();
    return g_boxAnswer;
}

HANDLE WINAPI FakeRegister(LPCSTR, LPCSTR source)
{
    return std::string(source) == "Zub Scheduler" ? reinterpret_cast<HANDLE>(0x42) : nullptr;
}

BOOL WINAPI FakeReport(HANDLE, WORD type, WORD, DWORD eventId, PSID, WORD count, DWORD,
                       LPCSTR* strings, LPVOID)
{
    EXPECT_EQ(eventId, 0u);
    EXPECT_EQ(count, 1);
    EnterCriticalSection(CallLock());
    g_events.emplace_back(type, strings[0]);
    LeaveCriticalSection(CallLock());
    return TRUE;
}

BOOL WINAPI FakeDeregister(HANDLE)
{
    return TRUE;
}

const ApplicationLog::EventApi kFakeEvents = {FakeRegister, FakeReport, FakeDeregister};

// A running service whose hooks run the real scheduler's pause and continue,
// with the boxes and the event log replaced and the settings in a scratch key.
class CTestService : public CNTService {
public:
    XSYSScheduler* m_scheduler = nullptr;
    std::atomic<int> m_pauses{0}, m_continues{0};

protected:
    void OnPause() override
    {
        ++m_pauses;
        if (m_scheduler != nullptr)
            m_scheduler->Deactivate();
    }
    void OnContinue() override
    {
        ++m_continues;
        if (m_scheduler != nullptr)
            m_scheduler->Activate();
    }
};

class ServiceHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        g_events.clear();
        g_boxAnswer = IDOK;
        std::snprintf(m_key, sizeof(m_key), "Software\\Dovrin\\Zub Host Test %lu",
                      static_cast<unsigned long>(GetCurrentProcessId()));
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key);
        m_frame.EventLog().SetEventApi(kFakeEvents);
        ASSERT_TRUE(m_frame.EventLog().Open("Zub Scheduler", 0));
        m_frame.Setup("Zub Scheduler");
        m_frame.SetStatus(SERVICE_RUNNING);
        m_scheduler.Core().SetSettingsKeyPath(m_key);
        m_scheduler.SetModule(GetModuleHandleA(nullptr));
        m_frame.m_scheduler = &m_scheduler;
    }
    void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key); }

    void SetDword(const char* name, DWORD value)
    {
        ASSERT_EQ(SetDwordValue(HKEY_LOCAL_MACHINE, m_key, name, value), ERROR_SUCCESS);
    }
    DWORD ReadActive() { return GetDwordValue(HKEY_LOCAL_MACHINE, m_key, "Active", 0xDEAD); }

    char m_key[128];
    XMsgSvr m_server;
    CTestService m_frame;
    XSYSScheduler m_scheduler{m_server, m_frame.EventLog(), &m_frame, FakeBox};
};

TEST_F(ServiceHostTest, ScheduleFileErrorsBeepReportAndShowServiceBoxes)
{
    const char* path = "C:\\Schedules\\System %s %1.zsf";
    char errorText[512];
    FormatErrorText(errorText, sizeof(errorText), ERROR_ACCESS_DENIED);
    struct Case {
        ScheduleFileError error;
        int topMost;
        std::string text;
        const char* caption;
    };
    const Case cases[] = {
        {ScheduleFileError::Open, 1,
         std::string("Error opening Schedule file \"") + path + "\"\n" + errorText,
         "Zub Scheduler"},
        {ScheduleFileError::Read, 0,
         std::string("Error reading Schedule file \"") + path + "\"\n" + errorText,
         "Zub Scheduler"},
        {ScheduleFileError::WrongSize, 1,
         std::string("Schedule file \"") + path +
             "\"\nhas incorrect size. Run Terminal and convert old file.",
         "Zub Scheduler: Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        g_boxes.clear();
        g_events.clear();
        SetDword("TopMost", c.topMost);
        m_scheduler.Core().ReadSettings();
        m_scheduler.ReportScheduleFileError(c.error, path, ERROR_ACCESS_DENIED);
        ASSERT_TRUE(m_scheduler.FileErrorBox().WaitClosed(10000));
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0].first, EVENTLOG_ERROR_TYPE);
        EXPECT_EQ(g_events[0].second, c.text);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].text, c.text);
        EXPECT_EQ(g_boxes[0].caption, c.caption);
        UINT expected = MB_SERVICE_NOTIFICATION | MB_ICONHAND | (c.topMost ? MB_TOPMOST : 0);
        EXPECT_EQ(g_boxes[0].type, expected);
    }
}

TEST_F(ServiceHostTest, ALongPathIsReportedWhole)
{
    std::string path = "C:\\" + std::string(2590, 'p') + ".zsf";
    m_scheduler.ReportScheduleFileError(ScheduleFileError::WrongSize, path.c_str(), 0);
    ASSERT_TRUE(m_scheduler.FileErrorBox().WaitClosed(10000));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find(path + "\"\nhas incorrect size."), std::string::npos);
}

// The schedule's folder is missing: the tick reports it to the event log and
// shows its box; while nobody answers it every tick still reports, no second
// box comes up, and the minute after the folder and a valid file are back the
// schedule loads again.
TEST_F(ServiceHostTest, AScheduleFileBoxNeverHoldsTheTick)
{
    CFakeClock clock;
    clock.SetLocalTime(2026, 12, 17, 10, 4, 30);
    CClockOverride useClock(clock);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    std::snprintf(name, sizeof name, "zub host gone %lu", GetCurrentProcessId());
    std::string folder = std::string(temp) + name;
    std::string dat = folder + "\\System.zsf";
    ASSERT_EQ(SetStringValue(HKEY_LOCAL_MACHINE, m_key, "DAT", dat), ERROR_SUCCESS);
    SetDword("Active", 1);
    CBoxHold hold;

    EXPECT_TRUE(TickReturnsWithin(m_scheduler.Core(), 5000)) << "the tick waited for its box";
    for (int i = 0; i < 500 && g_boxes.empty(); ++i)
        Sleep(10);
    clock.SetLocalTime(2026, 12, 17, 10, 5, 30);
    EXPECT_TRUE(TickReturnsWithin(m_scheduler.Core(), 5000));
    Sleep(200);
    EXPECT_EQ(g_boxes.size(), 1u) << "one box at a time";
    EXPECT_EQ(g_events.size(), 2u) << "every tick reports to the event log";
    EXPECT_TRUE(m_scheduler.Core().IsReloadPending());

    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    HANDLE file = CreateFileA(dat.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    clock.SetLocalTime(2026, 12, 17, 10, 6, 30);
    EXPECT_TRUE(TickReturnsWithin(m_scheduler.Core(), 5000));
    EXPECT_FALSE(m_scheduler.Core().IsReloadPending()) << "the file was not loaded again";
    EXPECT_TRUE(m_scheduler.FileErrorBox().IsShowing());

    hold.Release();
    EXPECT_TRUE(m_scheduler.FileErrorBox().WaitClosed(10000));
    DeleteFileA(dat.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(ServiceHostTest, AChangeOfActiveMovesTheServiceStateOnce)
{
    SetDword("Active", 1);
    m_scheduler.Core().ReadSettings();
    m_scheduler.FollowActiveState(1);
    EXPECT_EQ(m_frame.m_pauses + m_frame.m_continues, 0);

    m_scheduler.FollowActiveState(0);
    EXPECT_EQ(m_frame.m_pauses, 1);
    EXPECT_EQ(m_frame.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_PAUSED));
    EXPECT_EQ(ReadActive(), 0u);
    m_scheduler.FollowActiveState(0);
    EXPECT_EQ(m_frame.m_pauses, 1);

    m_scheduler.FollowActiveState(1);
    EXPECT_EQ(m_frame.m_continues, 1);
    EXPECT_EQ(m_frame.GetStatus().dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(ReadActive(), 1u);

    // A pause through the control manager is not echoed by the next tick.
    m_frame.Handler(SERVICE_CONTROL_PAUSE);
    EXPECT_EQ(m_frame.m_pauses, 2);
    m_scheduler.FollowActiveState(0);
    EXPECT_EQ(m_frame.m_pauses, 2);
}

// "Active" written in the registry moves the service at the next tick, both
// ways, on the engine's clock (the real service shows one direction against
// the real minute).
TEST_F(ServiceHostTest, TheTickFollowsActiveWrittenInTheRegistry)
{
    CFakeClock clock;
    CClockOverride use(clock);
    const std::string folder = TestScratchFolder("zub host");
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(SetStringValue(HKEY_LOCAL_MACHINE, m_key, "DAT", folder + "System.zsf"),
              ERROR_SUCCESS);
    struct Step {
        DWORD active;
        DWORD state;
    } steps[] = {{1, SERVICE_RUNNING}, {0, SERVICE_PAUSED}, {0, SERVICE_PAUSED},
                 {1, SERVICE_RUNNING}};
    int minute = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(minute);
        SetDword("Active", step.active);
        ASSERT_TRUE(clock.SetLocalTime(2026, 12, 17, 10, minute++, 1));
        m_scheduler.Core().MinuteTick();
        EXPECT_EQ(m_frame.GetStatus().dwCurrentState, step.state);
    }
    EXPECT_EQ(m_frame.m_pauses, 1);
    EXPECT_EQ(m_frame.m_continues, 1);
}

TEST_F(ServiceHostTest, APauseIsNotHeldUpByABoxTheTickShows)
{
    CBoxHold hold;
    std::atomic<bool> tickDone{false};
    // The tick shows its box holding the scheduler lock.
    std::thread tick([&] {
        CSchedulerLock lock(m_scheduler.Core());
        m_scheduler.ReportScheduleFileError(ScheduleFileError::Open, "C:\\x.zsf", 2);
        tickDone = true;
    });
    for (int i = 0; i < 500 && g_boxes.empty(); ++i)
        Sleep(10);
    ASSERT_EQ(g_boxes.size(), 1u);

    std::atomic<bool> paused{false};
    std::thread pause([&] {
        m_frame.Handler(SERVICE_CONTROL_PAUSE);
        paused = true;
    });
    for (int i = 0; i < 1000 && !paused; ++i)
        Sleep(10);
    EXPECT_TRUE(paused) << "the pause waited for the box";
    EXPECT_TRUE(tickDone);
    EXPECT_EQ(ReadActive(), 0u);

    hold.Release();  // the user answers the box at last
    pause.join();
    tick.join();
    Sleep(100);  // the box's own thread lets go of its texts
}

// The stop of a running scheduler whose own tick shows an unanswered box: the
// tick lets go of the box, its thread ends and the stop returns well within
// the bound after which it would end the thread by force.
TEST_F(ServiceHostTest, AStopIsNotHeldUpByABoxTheTickShows)
{
    // At second 0 the time-control thread ticks at once; the schedule's
    // folder is missing, so the tick shows its open error.
    CFakeClock clock;
    clock.SetLocalTime(2026, 12, 17, 10, 4, 0);
    CClockOverride useClock(clock);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dat = std::string(temp) + "zub no such folder\\System.zsf";
    ASSERT_EQ(SetStringValue(HKEY_LOCAL_MACHINE, m_key, "DAT", dat), ERROR_SUCCESS);
    SetDword("Active", 1);
    CBoxHold hold;
    ASSERT_EQ(m_scheduler.Start(), XSYSScheduler::kStarted);
    for (int i = 0; i < 500 && g_boxes.empty(); ++i)
        Sleep(10);
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ(g_boxes[0].type & MB_SERVICE_NOTIFICATION, static_cast<UINT>(MB_SERVICE_NOTIFICATION));

    std::atomic<bool> stopped{false};
    std::thread stop([&] {
        m_scheduler.Stop();
        stopped = true;
    });
    for (int i = 0; i < 500 && !stopped; ++i)
        Sleep(10);
    EXPECT_TRUE(stopped) << "the stop waited for the box";
    hold.Release();  // the user answers the box at last
    stop.join();
    EXPECT_FALSE(m_server.IsSenderRunning());
    EXPECT_EQ(ReadActive(), 1u);
    Sleep(100);  // the box's own thread lets go of its texts
}

TEST_F(ServiceHostTest, StartWithoutASystemScheduleFailsWithItsEvent)
{
    EXPECT_EQ(m_scheduler.Start(), XSYSScheduler::kNoSystemSchedule);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].first, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(g_events[0].second, "There is no registered System Schedule.");
    EXPECT_FALSE(m_server.IsSenderRunning());
}

TEST_F(ServiceHostTest, StartAndStopWithARegisteredScheduleKeepActive)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dat = std::string(temp) + "zub host test.zsf";
    ASSERT_EQ(SetStringValue(HKEY_LOCAL_MACHINE, m_key, "DAT", dat), ERROR_SUCCESS);
    SetDword("Active", 0);
    ASSERT_EQ(m_scheduler.Start(), XSYSScheduler::kStarted);
    // Started with the schedule paused: the service runs, the schedule waits.
    EXPECT_EQ(m_scheduler.GetPreviousActive(), 0);
    EXPECT_TRUE(m_server.IsSenderRunning());
    EXPECT_EQ(m_scheduler.Stop(), 0);
    EXPECT_FALSE(m_server.IsSenderRunning());
    EXPECT_EQ(ReadActive(), 0u);
    EXPECT_TRUE(g_events.empty());
}

// The boxes of the task threads.
TEST(ServiceTaskHostTest, PromptAndRetryBoxesAreServiceNotifications)
{
    XMsgSvr server;
    CServiceTaskHost host(server, FakeBox);
    struct Case {
        int topMost;
        int answer;
        bool confirmed;
        bool retried;
    };
    const Case cases[] = {
        {1, IDYES, true, false},  {0, IDNO, false, false},     {1, IDRETRY, false, true},
        {0, IDCANCEL, false, false}, {1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        g_boxes.clear();
        g_boxAnswer = c.answer;
        host.SetTopMost(c.topMost);
        EXPECT_EQ(host.ConfirmTaskRun("It's time"), c.confirmed);
        EXPECT_EQ(host.OfferTaskRetry("Unable"), c.retried);
        ASSERT_EQ(g_boxes.size(), 2u);
        UINT top = c.topMost ? MB_TOPMOST : 0;
        EXPECT_EQ(g_boxes[0].type, MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO | top);
        EXPECT_EQ(g_boxes[0].caption, "Zub Scheduler");
        EXPECT_EQ(g_boxes[0].text, "It's time");
        EXPECT_EQ(g_boxes[1].type, MB_SERVICE_NOTIFICATION | MB_ICONHAND | MB_RETRYCANCEL | top);
        EXPECT_EQ(g_boxes[1].caption, "Zub Scheduler");
    }
}

// The task thread's prompt and failure box in the service carry the service's
// own texts (strings 7515 and 7516), not the user executive's.
TEST(ServiceTaskHostTest, PromptAndRetryBoxesCarryTheServicesTexts)
{
    class CNoOutcome : public ITaskOutcome {
    public:
        void Report(const TaskOutcome&) override {}
    } outcome;
    XMsgSvr server;
    CServiceTaskHost host(server, FakeBox);
    host.SetModule(GetModuleHandleA(nullptr));
    host.SetTopMost(0);
    g_boxes.clear();
    g_boxAnswer = IDNO;  // the prompt is declined: nothing starts

    TaskRecord task{};
    CopyText(task.Name, sizeof task.Name, "Nightly");
    CopyText(task.Command, sizeof task.Command, "\"C:\\Tools\\backup.exe\" /x");
    task.Type = TaskApplication;
    TimeSnapshot when{};
    ExecutionJob job{task, 1, 1, when, &host, &outcome};
    RunTaskExecution(job);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "It's time to execute:\n\"C:\\Tools\\backup.exe\" /x\n\nRun it ?");

    char text[1024];
    host.FormatFailure("Nightly", "\"C:\\Tools\\backup.exe\" /x", ERROR_FILE_NOT_FOUND, text,
                       sizeof text);
    char error[1024];
    FormatErrorText(error, sizeof error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(std::string(text),
              std::string("Unable to execute \"Nightly\" task:\n\"C:\\Tools\\backup.exe\" /x\n") +
                  error);
    // Cut to the buffer, never overrun.
    char small[16];
    host.FormatPrompt("Nightly", std::string(3000, 'c').c_str(), small, sizeof small);
    EXPECT_EQ(std::string(small), "It's time to ex");
}

TEST(ServiceTaskHostTest, MessageTaskBoxIsAlwaysTopmost)
{
    XMsgSvr server;
    CServiceTaskHost host(server, FakeBox);
    host.SetTopMost(0);
    g_boxes.clear();
    host.DeliverMessageTask("Backup finished", "");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_TOPMOST | MB_ICONINFORMATION));
    EXPECT_EQ(g_boxes[0].caption, "Zub Scheduler");
    EXPECT_EQ(g_boxes[0].text, "Backup finished");
}

// The message server's event-log pass.
TEST(ServiceEventLogSinkTest, ReportsTheLogLineAsAnErrorEventUnderTheServiceSource)
{
    g_events.clear();
    CServiceEventLogSink sink;
    sink.Log().SetEventApi(kFakeEvents);
    XMsgInfo entry;
    entry.m_logLine = "17.12.2026 10:04 Error executing the task \"%1 %s\" (2) ???";
    EXPECT_FALSE(sink.Log().IsOpen());
    ASSERT_TRUE(sink.Open());
    EXPECT_TRUE(sink.Report(entry));
    sink.Close();
    EXPECT_FALSE(sink.Log().IsOpen());
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].first, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(g_events[0].second, entry.m_logLine);
}

}  // namespace
