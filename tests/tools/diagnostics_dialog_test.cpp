// The Diagnostics dialog on the display: the report from a known state of
// scratch Scheduler keys and a missing service, the tasks selected in a task
// list, the copy to the clipboard, the look; and the gallery picture.
#include "DiagDlg.h"
#include "SysInfoTexts.h"
#include "TerminalToolsRes.h"

#include "DialogDriving.h"
#include "TaskListHost.h"
#include "TestRegistry.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Scratch keys standing for HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
class ScratchRoots {
public:
    // The process id in the path keeps two test processes that run at once out of each other's
    // keys. RegCreateKeyExA makes the missing parent keys too, so the first call also creates the
    // folder that the destructor later deletes.
    ScratchRoots()
    {
        m_path = "Software\\ZubToolsTest\\diag" + std::to_string(GetCurrentProcessId());
        RegCreateKeyExA(HKEY_CURRENT_USER, (m_path + "\\User").c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &user, nullptr);
        RegCreateKeyExA(HKEY_CURRENT_USER, (m_path + "\\System").c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &system, nullptr);
    }
    ~ScratchRoots()
    {
        // Both handles are closed before the tree is deleted: Windows keeps a deleted key around
        // until its last open handle is gone.
        RegCloseKey(user);
        RegCloseKey(system);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }
    // Owned by this object. The fixture copies the raw handles into its SettingsPlaces, so they
    // must stay open for as long as a dialog uses them.
    HKEY user = nullptr;
    HKEY system = nullptr;

private:
    std::string m_path;
};

std::string ClipboardText(HWND owner)
{
    std::string text = "<none>";
    if (!OpenClipboard(owner))
        return "<closed>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The handle belongs to the clipboard and must not be freed here. The assignment copies
        // the characters up to the terminating zero, so the result outlives both the unlock and
        // CloseClipboard.
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class DiagnosticsDialogTest : public testing::Test {
protected:
    // Fills the two scratch roots with different values, so a report line that reads the wrong
    // root shows a wrong value. Values left out on purpose test the defaults.
    void SetUp() override
    {
        m_places.userRoot = m_roots.user;
        m_places.systemRoot = m_roots.system;
        m_places.schedulerKey = "Scheduler";
        m_places.terminalKey = "Terminal";
        m_places.runKey = "Run";
        m_places.runServicesKey = "RunServices";
        // A service name that is not installed, so the report must show the system's text for
        // ERROR_SERVICE_DOES_NOT_EXIST.
        m_places.serviceName = "Zub Scheduler Tools Test Absent";
        m_places.programFolder = "C:\\Program Files\\Zub Scheduler\\";
        m_places.windowsNt = true;

        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(m_roots.user, "Scheduler", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr), ERROR_SUCCESS);
        SetTextOrFail(key, "DAT", "C:\\zub\\User.zsf");
        SetTextOrFail(key, "LOG", "C:\\zub\\zub.log");
        SetDwordOrFail(key, "LogF", 1);
        SetDwordOrFail(key, "Active", 1);
        SetDwordOrFail(key, "Warn", 0);
        SetDwordOrFail(key, "RepErr", 1);
        SetDwordOrFail(key, "OneInst", 0);
        SetDwordOrFail(key, "AutoStart", 1);
        SetDwordOrFail(key, "RefreshTime", 7);
        // A password placed beside the ordinary settings. The report test searches the shown text
        // for it and must not find it.
        SetTextOrFail(key, "SMTPpwd", "never shown");
        RegCloseKey(key);
        ASSERT_EQ(RegCreateKeyExA(m_roots.user, "Run", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr), ERROR_SUCCESS);
        // The stored value has its own quotes and the report puts another pair around it, hence
        // the doubled quotes in the expected "Autorun" line.
        SetTextOrFail(key, "ZubScheduler", "\"C:\\Program Files\\Zub Scheduler\\tasker.exe\"");
        RegCloseKey(key);
        // RefreshTime, RepErr and LogF are missing here. The expected system part therefore shows
        // the defaults: a refresh of 10, "Error" NO and "Log" NO.
        ASSERT_EQ(RegCreateKeyExA(m_roots.system, "Scheduler", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr), ERROR_SUCCESS);
        SetTextOrFail(key, "DAT", "C:\\Program Files\\Zub Scheduler\\System.zsf");
        SetDwordOrFail(key, "Active", 0);
        SetDwordOrFail(key, "Warn", 1);
        SetDwordOrFail(key, "AutoStart", 0);
        RegCloseKey(key);
    }

    // Declared before m_places, whose root handles come from here, so it is also destroyed after
    // it.
    ScratchRoots m_roots;
    SettingsPlaces m_places;
};

// Builds the machine-dependent lines at run time from the same system calls, since the version,
// build and processor count differ between machines.
std::string ExpectedSystemLines()
{
    OSVERSIONINFOA os = {};
    // GetVersionExA fails unless the structure's size is filled in first.
    os.dwOSVersionInfoSize = sizeof(os);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&os);
#pragma GCC diagnostic pop
    SYSTEM_INFO cpu = {};
    GetSystemInfo(&cpu);
    char line[512];
    // The space after \xAE ends the hex escape; a hex digit there would be read as part of the
    // character. The mask keeps the low word of the build number.
    std::snprintf(line, sizeof(line), "OS    \t: MS Windows\xAE NT/2000/XP, Version %d.%d, Build %d %s \r\n",
                  (int)os.dwMajorVersion, (int)os.dwMinorVersion, (int)(os.dwBuildNumber & 0xFFFF),
                  os.szCSDVersion);
    std::string text = line;
    // Processor type 586 is printed by name and other types as a number: type 8664 with 8
    // processors gives "8664 (8)".
    if (cpu.dwProcessorType == 586)
        std::snprintf(line, sizeof(line), "CPU  \t: Pentium (%d)\r\n", (int)cpu.dwNumberOfProcessors);
    else
        std::snprintf(line, sizeof(line), "CPU  \t: %d (%d)\r\n", (int)cpu.dwProcessorType,
                      (int)cpu.dwNumberOfProcessors);
    return text + line + "Comctl32\t: 581\r\n";
}

TEST_F(DiagnosticsDialogTest, TheReportOfAKnownStateAndItsCopy)
{
    TaskListHost host;
    host.view.SetSettings(TaskListSettings{});
    // 1505 minutes lie past the end of a day. The report does not wrap them: 1505 / 60 is 25 with
    // 5 left over, so it shows 25:05.
    TaskRecord message = SampleTask("Stretch break", TaskMessage, 1500 + 5, 1);
    std::snprintf(message.Command, sizeof(message.Command), "Time to stretch");
    std::snprintf(message.StartUp, sizeof(message.StartUp), ".");
    // Bits 0 to 4 are Monday to Friday, which the report writes as MoTuWeThFr. A month mask of 0
    // reads "Every".
    message.Days = 0x1F;
    message.Months = 0;
    // The year counts from 1900, so 126 is printed as 2026, while month 12 is printed unchanged.
    // The other task has no last run and shows 00.00.1900 00:00.
    message.LRun = {16, 12, 126, 14, 5, 0};
    TaskRecord shutdown = SampleTask("Night", TaskShutDown, 23 * 60, 0);
    std::snprintf(shutdown.Command, sizeof(shutdown.Command), "SHUTDOWN");
    // 0x60 sets bits 5 and 6, Saturday and Sunday; 0x801 sets bits 0 and 11, January and December.
    shutdown.Days = 0x60;
    shutdown.Months = 0x801;
    shutdown.ActIntervalBeg = 0;
    shutdown.ActIntervalEnd = 1439;
    host.Load({message, SampleTask("Not selected", TaskMessage, 60, 1), shutdown});
    // Clearing the selection first leaves exactly the two named tasks selected, so "Not selected"
    // must be missing from the report.
    host.view.OnUnselectAll();
    for (const char* name : {"Stretch break", "Night"})
        host.view.SetItemState(host.Find(name), LVIS_SELECTED, LVIS_SELECTED);

    CDiagDlg dialog(host.window);
    dialog.m_places = m_places;
    dialog.m_hTaskList = host.view.m_hWnd;
    dialog.m_pSchedule = &host.commands.GetSchedule();
    HWND box = nullptr;
    std::string shown, copied;
    LOGFONTA titleFont = {};
    LONG_PTR editExStyle = 0;
    // The steps are set up before DoModal because that call does not return until the dialog
    // closes. They work on the live dialog and store what they see in the locals above.
    TimedSteps steps({
        WaitForDialog("Diagnostics", &box),
        [&] {
            HWND edit = GetDlgItem(box, IDC_DIAG_REPORT);
            shown = TextOf(edit);
            editExStyle = GetWindowLongPtrA(edit, GWL_EXSTYLE);
            // The font's description is copied while the dialog still exists, since the checks run
            // after its windows are gone.
            GetObjectA((HFONT)SendDlgItemMessageA(box, IDC_DIAG_TITLE, WM_GETFONT, 0, 0),
                       sizeof(titleFont), &titleFont);
            SaveWindowSnapshot(box, "diagnostics");
            // Emptied before the Copy button is clicked, so text left from earlier cannot pass for
            // the report.
            if (OpenClipboard(box)) {
                EmptyClipboard();
                CloseClipboard();
            }
            Click(box, IDC_DIAG_COPY);
            return true;
        },
        [&] {
            copied = ClipboardText(box);
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this stop, the comparisons below would run on texts that no step had filled.
    ASSERT_TRUE(steps.Finished());

    char serviceError[512];
    // The message depends on the language of the system, so it is fetched rather than written out.
    FormatErrorText(serviceError, sizeof(serviceError), ERROR_SERVICE_DOES_NOT_EXIST);
    const std::string expected =
        " - Zub Scheduler  8.20, Build 811 E.\r\n\r\n"
        " - User Scheduler\r\n\r\n"
        "Executive\t: \"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\r\n"
        "Schedule\t: \"C:\\zub\\User.zsf\"\r\n"
        "Refresh:\t: 7\r\n"
        "Autorun \t: YES, REG : \"\"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\"\r\n"
        "Active  \t: YES\r\n"
        "Warn    \t: NO\r\n"
        "Error   \t: YES\r\n"
        "OneInst \t: NO\r\n"
        "Log     \t: YES, \"C:\\zub\\zub.log\"\r\n"
        "\r\n - System Scheduler\r\n\r\n"
        "Service \t: Unavailable : " + std::string(serviceError) + "\r\n"
        "Executive\t: \"C:\\Program Files\\Zub Scheduler\\tasker.exe\"\r\n"
        "Schedule\t: \"C:\\Program Files\\Zub Scheduler\\System.zsf\"\r\n"
        "Refresh:\t: 10\r\n"
        "Autorun \t: NO\r\n"
        "Active  \t: NO\r\n"
        "Warn    \t: YES\r\n"
        "Error   \t: NO\r\n"
        "Log     \t: NO\r\n"
        "\r\n - System Information\r\n\r\n" +
        ExpectedSystemLines() +
        "\r\n - User Tasks\r\n\r\n"
        "Name   \t: Stretch break\r\n"
        "Command\t: MSG> Time to stretch\r\n"
        "Working\t: .\r\n"
        "Status\t: Active\r\n"
        "Logon\t: NO\r\n"
        "ROnce  \t: NO\r\n"
        "Kill   \t: 0\r\n"
        "Quit   \t: 0\r\n"
        "OnErr  \t:\r\n"
        "Month  \t: Every\r\n"
        "Week   \t: MoTuWeThFr\r\n"
        "DOM    \t: \r\n"
        "Time \t: 25:05,[00:00-23:59] \r\n"
        "LRun   \t: 16.12.2026 14:05\r\n"
        "_______________________\r\n\r\n"
        "Name   \t: Night\r\n"
        "Command\t: SDN> SHUTDOWN\r\n"
        "Working\t: \r\n"
        "Status\t: Disabled\r\n"
        "Logon\t: NO\r\n"
        "ROnce  \t: NO\r\n"
        "Kill   \t: 0\r\n"
        "Quit   \t: 0\r\n"
        "OnErr  \t:\r\n"
        "Month  \t: Jan Dec \r\n"
        "Week   \t: SaSu\r\n"
        "DOM    \t: \r\n"
        "Time \t: 23:00,[00:00-23:59] \r\n"
        "LRun   \t: 00.00.1900 00:00\r\n"
        "_______________________\r\n\r\n"
        "<END OF REPORT>";
    // The lists order their items; the entries follow the list.
    const bool nightFirst = host.Find("Night") < host.Find("Stretch break");
    // The expected text has "Stretch break" first. If the list sorts "Night" first, the part from
    // a to b and the part from b to end change places; the head and the end mark stay.
    std::string ordered = expected;
    if (nightFirst) {
        const size_t a = expected.find("Name   \t: Stretch break");
        const size_t b = expected.find("Name   \t: Night");
        const size_t end = expected.find("<END OF REPORT>");
        ordered = expected.substr(0, a) + expected.substr(b, end - b) + expected.substr(a, b - a) +
                  "<END OF REPORT>";
    }
    EXPECT_EQ(dialog.GetReport(), ordered);
    EXPECT_EQ(shown, ordered);
    EXPECT_EQ(copied, ordered);
    EXPECT_EQ(shown.find("never shown"), std::string::npos);
    EXPECT_EQ(titleFont.lfWeight, FW_BOLD);
    // A result other than 0 or 1 leaves the border unchecked.
    if (ExpectedThemeActive() == 1) {
        EXPECT_TRUE(editExStyle & WS_EX_CLIENTEDGE);
    } else if (ExpectedThemeActive() == 0) {
        EXPECT_TRUE(editExStyle & WS_EX_STATICEDGE);
    }
}

// Without selected tasks the title is followed by the end mark; the System
// Schedule names its tasks so.
TEST_F(DiagnosticsDialogTest, NoSelectedTaskEndsTheReportAfterTheTitle)
{
    // An empty schedule and no task list window: the dialog must still build the whole report.
    // Setting m_nSystem to 1 turns the last title into "System Tasks".
    ScheduleList none;
    CDiagDlg dialog;
    dialog.m_places = m_places;
    dialog.m_pSchedule = &none;
    dialog.m_nSystem = 1;
    TimedSteps steps({
        [&] {
            HWND box = FindShownDialog("Diagnostics");
            if (box == nullptr)
                return false;
            // Posted, not sent, so the step returns before the dialog handles the cancel.
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::string& report = dialog.GetReport();
    const std::string tail = "\r\n - System Tasks\r\n\r\n<END OF REPORT>";
    // Guards the subtraction below, which would wrap around for a report shorter than the tail.
    ASSERT_GT(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

}  // namespace
