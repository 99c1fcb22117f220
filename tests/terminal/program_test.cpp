// The real zub.exe run as separate processes on the display, on the
// product's own Terminal and Scheduler keys (kept as they were by each test)
// and its mutex "ZUBTERMINAL". A Terminal still running at the end of a test
// is ended with it.
#include "GuiTestSupport.h"
#include "Notify.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kSchedulerKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";
const char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kThemeKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
const char kMainTitle[] = "Zub Scheduler 8";
const char kMutexName[] = "ZUBTERMINAL";
// The frame's commands: New task, Properties and Save.
constexpr UINT kNewTaskCommand = 2101;
constexpr UINT kPropertiesCommand = 2102;
constexpr UINT kSaveCommand = 2106;

// The top-level windows with the main window's title, of any process.
std::vector<HWND> MainWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            char title[64] = "";
            GetWindowTextA(hwnd, title, sizeof(title));
            if (strcmp(title, kMainTitle) == 0)
                reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        (LPARAM)&found);
    return found;
}

HWND MainWindowOf(DWORD processId)
{
    for (HWND hwnd : MainWindows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == processId)
            return hwnd;
    }
    return nullptr;
}

// The first visible top-level dialog of the process.
HWND DialogOf(DWORD processId)
{
    HWND hwnd = FindProcessWindow(processId, "#32770", true);
    return hwnd;
}

std::string WindowTitle(HWND hwnd)
{
    char title[256] = "";
    GetWindowTextA(hwnd, title, sizeof(title));
    return title;
}

// The process's top-level windows and their children, for a failure's
// message.
std::string ProcessWindows(DWORD processId)
{
    struct Walk {
        DWORD id;
        std::string text;
    } walk{processId, ""};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != w->id || !IsWindowVisible(hwnd))
                return TRUE;
            char cls[64] = "", title[128] = "";
            GetClassNameA(hwnd, cls, sizeof(cls));
            GetWindowTextA(hwnd, title, sizeof(title));
            w->text += std::string("[") + cls + " \"" + title + "\"]";
            EnumChildWindows(
                hwnd,
                [](HWND child, LPARAM lp2) -> BOOL {
                    char c[64] = "", t[128] = "";
                    GetClassNameA(child, c, sizeof(c));
                    GetWindowTextA(child, t, sizeof(t));
                    *reinterpret_cast<std::string*>(lp2) += std::string(" (") + c + " " +
                                                             std::to_string(GetDlgCtrlID(child)) +
                                                             " \"" + t + "\")";
                    return TRUE;
                },
                (LPARAM)&w->text);
            w->text += "\n";
            return TRUE;
        },
        (LPARAM)&walk);
    return walk.text;
}

class TerminalProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKey);
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        m_folder = std::make_unique<CTempFolder>("zub terminal program");
        m_schedule = m_folder->File("user tasks.zsf");
        ASSERT_TRUE(WriteSchedule(m_schedule, {}));
        RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKey);
        ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSchedulerKey, "DAT", m_schedule),
                  ERROR_SUCCESS);
        // No tip of the day at start-up, so the first-run step ends at once.
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "TipsAtStart", REG_BINARY,
                              {0, 0, 0, 0}),
                  ERROR_SUCCESS);
        ASSERT_FALSE(MutexExists(kMutexName));
    }
    void TearDown() override
    {
        for (auto& program : m_programs)
            program->Kill();
        m_programs.clear();
        m_folder.reset();
        m_terminalKey.reset();
        m_userKey.reset();
    }

    static std::string Zub() { return TestProgramFolder() + "zub.exe"; }

    CProgram& Start(const std::string& arguments)
    {
        m_programs.push_back(std::make_unique<CProgram>());
        CProgram& program = *m_programs.back();
        EXPECT_TRUE(program.Start(Zub(), arguments));
        return program;
    }

    // Starts a Terminal and waits until its main window is shown (the window
    // has its title from its creation on, before it is placed and shown).
    HWND StartTerminal(CProgram*& started, const std::string& arguments = "")
    {
        CProgram& program = Start(arguments);
        started = &program;
        HWND main = nullptr;
        EXPECT_TRUE(WaitFor(
            [&] {
                main = MainWindowOf(program.Id());
                return main != nullptr && IsWindowVisible(main);
            },
            20000));
        return main;
    }

    // Closes the main window as the user does and waits for the program.
    static DWORD Close(CProgram& program, HWND main)
    {
        PostMessageA(main, WM_CLOSE, 0, 0);
        return program.Wait(20000);
    }

    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_terminalKey;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_schedule;
    std::vector<std::unique_ptr<CProgram>> m_programs;
};

// With a stored schedule of no tasks the main window opens, holds the
// mutex, and ends the program when it is closed.
TEST_F(TerminalProgramTest, OpensItsMainWindowOnAnEmptySchedule)
{
    CProgram* program = nullptr;
    HWND main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(MutexExists(kMutexName));
    HWND list = FindWindowExA(main, nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetDlgCtrlID(list), 0xE900);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    HWND status = GetDlgItem(main, 0xE801);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(IsWindowVisible(status));
    EXPECT_EQ(SendMessageA(status, SB_GETPARTS, 0, 0), 3);
    // Pane 2 says the schedule is empty; the text's length reaches this
    // process (the text itself would not).
    EXPECT_TRUE(WaitFor([&] {
        return LOWORD(SendMessageA(status, SB_GETTEXTLENGTHA, 2, 0)) ==
               strlen("The Schedule is empty.");
    }, 5000));
    EXPECT_EQ(Close(*program, main), 0u);
    EXPECT_FALSE(MutexExists(kMutexName));
}

// A second Terminal brings the first to the front and ends: one main window
// remains.
TEST_F(TerminalProgramTest, ASecondTerminalHandsOverToTheFirst)
{
    CProgram* first = nullptr;
    HWND main = StartTerminal(first);
    ASSERT_NE(main, nullptr);
    CProgram& second = Start("");
    EXPECT_EQ(second.Wait(20000), 0u);
    EXPECT_EQ(MainWindows().size(), 1u);
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(Close(*first, main), 0u);
}

// With "OneInst" 0, or with "/ADD ", a second Terminal opens its own window
// beside the first without holding the mutex.
TEST_F(TerminalProgramTest, ASecondTerminalRunsBesideWhenAskedTo)
{
    CProgram* first = nullptr;
    HWND main = StartTerminal(first);
    ASSERT_NE(main, nullptr);

    CProgram* adding = nullptr;
    HWND addWindow = StartTerminal(adding, "/add c:\\some tool.exe");
    ASSERT_NE(addWindow, nullptr);
    EXPECT_EQ(MainWindows().size(), 2u);
    EXPECT_EQ(Close(*adding, addWindow), 0u);

    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, "OneInst", 0);
    CProgram* beside = nullptr;
    HWND besideWindow = StartTerminal(beside);
    ASSERT_NE(besideWindow, nullptr);
    EXPECT_EQ(Close(*beside, besideWindow), 0u);

    // The first Terminal still holds the mutex.
    EXPECT_TRUE(MutexExists(kMutexName));
    EXPECT_EQ(Close(*first, main), 0u);
}

// "/about" in any case shows the About box alone: no main window, no mutex,
// and the program ends when the box is closed.
TEST_F(TerminalProgramTest, TheAboutSwitchShowsOnlyTheAboutBox)
{
    CProgram& program = Start("/about");
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = DialogOf(program.Id())) != nullptr; }, 20000));
    EXPECT_EQ(WindowTitle(box), "About Zub Scheduler");
    SaveWindowSnapshot(box, "about-only");
    EXPECT_FALSE(MutexExists(kMutexName));
    EXPECT_EQ(MainWindowOf(program.Id()), nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.Wait(20000), 0u);
}

// The Exit commands of the menu (ID_APP_EXIT) and of the main toolbar
// (32833, which posts the menu's) close the window and end the program,
// storing the Terminal's values as a close does.
TEST_F(TerminalProgramTest, TheExitCommandsEndTheProgram)
{
    for (WPARAM command : {WPARAM(0xE141), WPARAM(32833)}) {
        SCOPED_TRACE(command);
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kTerminalKey, "WindowX");
        CProgram* program = nullptr;
        HWND main = StartTerminal(program);
        ASSERT_NE(main, nullptr);
        PostMessageA(main, WM_COMMAND, command, 0);
        EXPECT_EQ(program->Wait(20000), 0u);
        EXPECT_FALSE(IsWindow(main));
        EXPECT_FALSE(MutexExists(kMutexName));
        EXPECT_NE(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowX", 0xFFFFFFFF),
                  0xFFFFFFFFu);
    }
}

// The About command (Shift+F1, ID_APP_ABOUT) shows the About box over the
// main window; closing it leaves the Terminal running.
TEST_F(TerminalProgramTest, TheAboutCommandShowsTheAboutBox)
{
    CProgram* program = nullptr;
    HWND main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_COMMAND, 0xE140, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = DialogOf(program->Id())) != nullptr; }, 20000));
    EXPECT_EQ(WindowTitle(box), "About");
    EXPECT_EQ(GetWindow(box, GW_OWNER), main);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 10000));
    EXPECT_TRUE(program->IsRunning());
    EXPECT_EQ(Close(*program, main), 0u);
}

// The placement is stored at close: all four values 1 after a maximised
// window, and a maximised window opens maximised again.
TEST_F(TerminalProgramTest, AMaximisedWindowIsStoredAndReopenedMaximised)
{
    CProgram* program = nullptr;
    HWND main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    ShowWindowAsync(main, SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(main) != FALSE; }, 10000));
    EXPECT_EQ(Close(*program, main), 0u);
    for (const char* name : {"WindowX", "WindowY", "WindowW", "WindowH"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, name, 0), 1u);
    }

    main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsZoomed(main));
    // Restored, it takes the default rectangle (another process's restored
    // rectangle cannot be read before).
    // The maximised state ends before the window has its restored size, so
    // wait for the size as well.
    RECT maximised;
    GetWindowRect(main, &maximised);
    ShowWindowAsync(main, SW_RESTORE);
    RECT rc = maximised;
    EXPECT_TRUE(WaitFor(
        [&] {
            GetWindowRect(main, &rc);
            return !IsZoomed(main) && !EqualRect(&rc, &maximised);
        },
        10000));
    EXPECT_EQ(rc.left, 45);
    EXPECT_EQ(rc.top, 15);
    EXPECT_EQ(rc.right - rc.left, 575);
    EXPECT_EQ(rc.bottom - rc.top, 340);
    EXPECT_EQ(Close(*program, main), 0u);
}

// A window that was moved is stored with its rectangle and opens there.
TEST_F(TerminalProgramTest, APlainWindowKeepsItsRectangle)
{
    CProgram* program = nullptr;
    HWND main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    SetWindowPos(main, nullptr, 120, 80, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Close(*program, main), 0u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowX", 0), 120u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowY", 0), 80u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowW", 0), 640u);
    EXPECT_EQ(GetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowH", 0), 420u);

    main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    RECT rc;
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(rc.top, 80);
    EXPECT_EQ(rc.right - rc.left, 640);
    EXPECT_EQ(rc.bottom - rc.top, 420);
    EXPECT_EQ(Close(*program, main), 0u);
}

// Without a stored "DAT" the new user's dialog proposes the user's file in
// the program's folder; OK stores it, and the first load makes the file.
TEST_F(TerminalProgramTest, ANewUserConfirmsTheProposedSchedule)
{
    ASSERT_EQ(DeleteValue(HKEY_CURRENT_USER, kSchedulerKey, "DAT"), ERROR_SUCCESS);
    char user[300] = "";
    DWORD size = sizeof(user);
    ASSERT_TRUE(GetUserNameA(user, &size));
    std::string proposed = TestProgramFolder() + user + ".zsf";
    DeleteFileA(proposed.c_str());

    CProgram& program = Start("");
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = DialogOf(program.Id())) != nullptr; }, 20000));
    char path[1300] = "";
    GetDlgItemTextA(box, 520, path, sizeof(path));
    EXPECT_EQ(std::string(path), proposed);
    SaveWindowSnapshot(box, "new-user");
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    HWND main = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            main = MainWindowOf(program.Id());
            return main != nullptr && GetFileAttributesA(proposed.c_str()) != INVALID_FILE_ATTRIBUTES;
        },
        20000));
    EXPECT_EQ(ReadWholeFile(proposed).size(), 0u);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSchedulerKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char stored[1300] = "";
    DWORD type = 0, bytes = sizeof(stored);
    EXPECT_EQ(RegQueryValueExA(key, "DAT", nullptr, &type, (BYTE*)stored, &bytes), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    EXPECT_EQ(std::string(stored), proposed);
    EXPECT_EQ(bytes, proposed.size() + 1);
    EXPECT_EQ(Close(program, main), 0u);
    DeleteFileA(proposed.c_str());
}

// "/ADD <file>" asks for the schedule, then the new-task wizard opens with
// the file as the command, letters' case kept; Finish saves the new task
// into the schedule file.
TEST_F(TerminalProgramTest, TheAddSwitchCreatesATaskThroughTheWizard)
{
    const std::string tool = m_folder->File("Report Tool.exe");
    ASSERT_TRUE(WriteWholeFile(tool, "MZ"));
    CProgram& program = Start("/ADD " + tool);

    HWND select = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        select = DialogOf(program.Id());
        return select != nullptr && WindowTitle(select) == "Select the Schedule";
    }, 20000));
    // The User Schedule (the list's first item) is picked by the keyboard.
    HWND schedules = GetDlgItem(select, 1060);
    ASSERT_NE(schedules, nullptr);
    PostMessageA(schedules, WM_KEYDOWN, VK_HOME, 0);
    PostMessageA(schedules, WM_KEYUP, VK_HOME, 0);
    PostMessageA(select, WM_COMMAND, IDOK, 0);

    // The wizard's sheet: a dialog of the process whose first page holds the
    // command edit with the dropped file.
    HWND sheet = nullptr;
    HWND page = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        sheet = DialogOf(program.Id());
        page = sheet ? FindWindowExA(sheet, nullptr, "#32770", nullptr) : nullptr;
        return page != nullptr && GetDlgItem(page, 502) != nullptr;
    }, 20000)) << ProcessWindows(program.Id());
    char command[600] = "";
    GetDlgItemTextA(page, 502, command, sizeof(command));
    // The switch's text reaches the task as it was given.
    EXPECT_EQ(std::string(command), tool);
    SendDlgItemMessageA(page, 501, WM_SETTEXT, 0, (LPARAM) "Weekly report");
    SaveWindowSnapshot(sheet, "add-wizard-command");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);

    // The command holds a blank and no quotes: the warning asks whether to
    // go on (the command is quoted automatically); Yes.
    HWND warning = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        warning = DialogOf(program.Id());
        return warning != nullptr && WindowTitle(warning) == "Warning";
    }, 10000)) << ProcessWindows(program.Id());
    PostMessageA(warning, WM_COMMAND, IDOK, 0);

    // The second page (day and time) comes up; Finish keeps its defaults.
    ASSERT_TRUE(WaitFor([&] {
        HWND shown = (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        return shown != nullptr && shown != page;
    }, 10000)) << ProcessWindows(program.Id());
    // Without a day the task is refused with the rules' message; the first
    // of the month then lets it through.
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    HWND refusal = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        refusal = DialogOf(program.Id());
        return refusal != nullptr && WindowTitle(refusal) == "Error";
    }, 10000)) << ProcessWindows(program.Id());
    PostMessageA(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return DialogOf(program.Id()) == sheet; }, 10000));
    HWND schedulePage = (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    SendDlgItemMessageA(schedulePage, 504, WM_SETTEXT, 0, (LPARAM) "1");
    SaveWindowSnapshot(sheet, "add-wizard-schedule");
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);

    // The task reaches the file: one record of 2139 bytes with its name.
    ASSERT_TRUE(WaitFor([&] { return ReadWholeFile(m_schedule).size() == 2139u; }, 20000))
        << ProcessWindows(program.Id());
    const std::string saved = ReadWholeFile(m_schedule);
    EXPECT_EQ(saved.compare(0, strlen("Weekly report") + 1,
                            std::string("Weekly report") + std::string(1, '\0')),
              0);
    // The command was quoted automatically and kept its letters' case.
    EXPECT_NE(saved.find("\"" + tool + "\""), std::string::npos);
    HWND main = MainWindowOf(program.Id());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Close(program, main), 0u);
}

// The local time's minute of the day, and the minute of the day moved on.
int MinuteOfDay()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 60 + now.wMinute;
}

// A control's text in another process: GetWindowText would not ask an edit
// of another process for it.
std::string ControlText(HWND control)
{
    char text[256] = "";
    SendMessageA(control, WM_GETTEXT, sizeof(text), (LPARAM)text);
    return text;
}

std::string TwoDigits(int value)
{
    char text[8];
    snprintf(text, sizeof(text), "%02d", value);
    return text;
}

// The check boxes of a check-box list of another process, as a bit mask.
int CheckedMask(HWND list)
{
    int mask = 0;
    const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        const UINT state = (UINT)SendMessageA(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK);
        if ((state >> 12) == 2)
            mask |= 1 << i;
    }
    return mask;
}

// The schedule's bytes; empty while an executive holds the file.
std::vector<unsigned char> ScheduleBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1 << 24)) {
        bytes.resize((size_t)size.QuadPart);
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

// A copy of the file's record of that name, read once the file can be had.
bool ReadFileTask(const std::string& path, const char* name, TaskRecord& task)
{
    const std::vector<unsigned char> bytes = ScheduleBytes(path);
    const TaskRecord* found = FileTask(bytes, name);
    if (found == nullptr)
        return false;
    task = *found;
    return true;
}

// Sets the activity interval dialog of the process (opened by a page's
// "&Interval..." button) to one minute of the day, and presses OK.
void SetIntervalTo(DWORD processId, int minute, const char* snapshot)
{
    HWND interval = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        interval = DialogOf(processId);
        return interval != nullptr && WindowTitle(interval) == "Activity Interval";
    }, 10000)) << ProcessWindows(processId);
    EXPECT_EQ(ControlText(GetDlgItem(interval, 507)).size(), 2u) << "the hours are shown as two digits";
    for (int id : {507, 509})
        SendDlgItemMessageA(interval, id, WM_SETTEXT, 0, (LPARAM)TwoDigits(minute / 60).c_str());
    for (int id : {508, 510})
        SendDlgItemMessageA(interval, id, WM_SETTEXT, 0, (LPARAM)TwoDigits(minute % 60).c_str());
    SaveWindowSnapshot(interval, snapshot);
    PostMessageA(interval, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(interval); }, 10000)) << ProcessWindows(processId);
}

// Editing beside the running user executive: an existing task opened with
// the frame's Properties command shows its stored time and day on the Day and
// Time page; the time is set to a coming minute, every day is chosen and the
// activity window is set through "&Interval..." to that minute; OK and Save
// put the new values into the file. The wizard then adds a task repeated
// every minute whose activity window, set through its "&Interval...", is the
// same minute. The executive, told of the save, starts both at that minute
// and the repeated one at no other.
TEST_F(TerminalProgramTest, ATaskEditedInTheSheetAndOneMadeByTheWizardRunAtTheirNewMinute)
{
    const std::string ranEdited = m_folder->File("edited.txt");
    const std::string ranNew = m_folder->File("new.txt");
    SYSTEMTIME today;
    GetLocalTime(&today);
    const int todayBit = (today.wDayOfWeek + 6) % 7;  // bit 0 is Monday
    const int otherDay = 1 << ((todayBit + 3) % 7);
    const int away = (MinuteOfDay() + 720) % 1440;     // a window far from now
    TaskRecord stored = DailyTask("Backup", 8 * 60 + 30);
    snprintf(stored.Command, sizeof(stored.Command), "%s", TouchCommand(ranEdited).c_str());
    stored.Days = (int8_t)otherDay;
    stored.Months = 0xFFF;
    stored.Window = 3;
    stored.ActIntervalBeg = stored.ActIntervalEnd = away;
    stored.ProcPriority = NORMAL_PRIORITY_CLASS;
    ASSERT_TRUE(WriteSchedule(m_schedule, {stored}));
    for (const char* name : {"Active", "NoIcon"})
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, name, 1);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, "Warn", 0);
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, "AMPM", 0);
    // Only a save or the reload message makes the executive read the file.
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKey, "RefreshTime", 60);
    ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "Confirm", REG_BINARY,
                          {0, 0, 0, 0, 0, 0, 0, 0}),
              ERROR_SUCCESS);
    ASSERT_FALSE(MutexExists("ZubMutexUsr"));
    CProgram executive;
    ASSERT_TRUE(executive.Start(TestProgramFolder() + "tasker.exe", ""));
    ASSERT_TRUE(WaitFor([] { return MutexExists("ZubMutexUsr"); }, 15000));
    CProgram* program = nullptr;
    HWND main = StartTerminal(program);
    ASSERT_NE(main, nullptr);
    const DWORD id = program->Id();

    // At least a whole minute ahead, so that both saves come before it.
    if (SYSTEMTIME now; GetLocalTime(&now), now.wSecond > 40) {
        ASSERT_TRUE(WaitFor([] { SYSTEMTIME t; GetLocalTime(&t); return t.wSecond < 5; }, 30000));
    }
    const int target = (MinuteOfDay() + 2) % 1440;

    // Properties (the schedule's only task): the host dialog with the sheet.
    PostMessageA(main, WM_COMMAND, kPropertiesCommand, 0);
    HWND host = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        host = DialogOf(id);
        return host != nullptr && WindowTitle(host) == "\"Backup\" properties";
    }, 15000)) << ProcessWindows(id);
    HWND sheet = FindWindowExA(host, nullptr, "#32770", nullptr);
    ASSERT_NE(sheet, nullptr);
    SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    HWND page = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        page = (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        return page != nullptr && GetDlgItem(page, 518) != nullptr && IsWindowVisible(page);
    }, 10000)) << ProcessWindows(id);
    EXPECT_EQ(ControlText(GetDlgItem(page, 518)), "08");
    EXPECT_EQ(ControlText(GetDlgItem(page, 519)), "30");
    EXPECT_EQ(CheckedMask(GetDlgItem(page, 3003)), otherDay);
    EXPECT_EQ(CheckedMask(GetDlgItem(page, 3004)), 0xFFF);
    SaveWindowSnapshot(host, "properties-day-and-time");

    SendDlgItemMessageA(page, 518, WM_SETTEXT, 0, (LPARAM)TwoDigits(target / 60).c_str());
    SendDlgItemMessageA(page, 519, WM_SETTEXT, 0, (LPARAM)TwoDigits(target % 60).c_str());
    // The weekday strip's "Daily", as the strip sends it through the host.
    SendMessageA(host, WM_COMMAND, 916, 0);
    EXPECT_EQ(CheckedMask(GetDlgItem(page, 3003)), 0x7F);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(920, BN_CLICKED), (LPARAM)GetDlgItem(page, 920));
    SetIntervalTo(id, target, "properties-activity-interval");
    // The time lies in the new window: OK asks nothing and closes.
    PostMessageA(host, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(host); }, 10000)) << ProcessWindows(id);
    PostMessageA(main, WM_COMMAND, kSaveCommand, 0);

    TaskRecord edited{};
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileTask(m_schedule, "Backup", edited) && edited.Time == target;
    }, 15000)) << ProcessWindows(id);
    EXPECT_EQ(edited.Days, 0x7F);
    EXPECT_EQ(edited.ActIntervalBeg, target);
    EXPECT_EQ(edited.ActIntervalEnd, target);
    EXPECT_EQ(edited.Cycled, 0);

    // The wizard: a task repeated every minute, inside the same window.
    PostMessageA(main, WM_COMMAND, kNewTaskCommand, 0);
    HWND wizard = nullptr;
    HWND first = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        wizard = DialogOf(id);
        first = wizard ? (HWND)SendMessageA(wizard, PSM_GETCURRENTPAGEHWND, 0, 0) : nullptr;
        return first != nullptr && GetDlgItem(first, 502) != nullptr;
    }, 15000)) << ProcessWindows(id);
    SendDlgItemMessageA(first, 501, WM_SETTEXT, 0, (LPARAM) "Minute window");
    SendDlgItemMessageA(first, 502, WM_SETTEXT, 0, (LPARAM)TouchCommand(ranNew).c_str());
    PostMessageA(wizard, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    HWND second = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        second = (HWND)SendMessageA(wizard, PSM_GETCURRENTPAGEHWND, 0, 0);
        return second != nullptr && second != first && GetDlgItem(second, 505) != nullptr;
    }, 10000)) << ProcessWindows(id);
    SendDlgItemMessageA(second, 7795, CB_SETCURSEL, 1, 0);
    SendMessageA(second, WM_COMMAND, MAKEWPARAM(7795, CBN_SELCHANGE),
                 (LPARAM)GetDlgItem(second, 7795));
    SendDlgItemMessageA(second, 505, WM_SETTEXT, 0, (LPARAM) "00");
    SendDlgItemMessageA(second, 506, WM_SETTEXT, 0, (LPARAM) "01");
    SendMessageA(second, WM_COMMAND, 904, 0);  // "Daily"
    PostMessageA(second, WM_COMMAND, MAKEWPARAM(907, BN_CLICKED), (LPARAM)GetDlgItem(second, 907));
    SetIntervalTo(id, target, "wizard-activity-interval");
    SaveWindowSnapshot(wizard, "wizard-day-and-time");
    PostMessageA(wizard, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    TaskRecord made{};
    ASSERT_TRUE(WaitFor([&] { return ReadFileTask(m_schedule, "Minute window", made); }, 15000))
        << ProcessWindows(id);
    EXPECT_EQ(made.Cycled, 1);
    EXPECT_EQ(made.Time, 1);
    EXPECT_EQ(made.ActIntervalBeg, target);
    EXPECT_EQ(made.ActIntervalEnd, target);
    ASSERT_LT(MinuteOfDay() % 1440, target == 0 ? 1440 : target) << "the saves came too late";
    EXPECT_FALSE(PathExists(ranNew)) << "the repeated task ran outside its window";

    // Both run at the target minute; the repeated one not in the minute after.
    EXPECT_TRUE(WaitFor([&] { return PathExists(ranEdited) && PathExists(ranNew); }, 200000));
    ASSERT_TRUE(WaitFor([&] { return MinuteOfDay() == (target + 1) % 1440; }, 120000));
    ASSERT_TRUE(WaitFor([] { SYSTEMTIME t; GetLocalTime(&t); return t.wSecond >= 15; }, 60000));
    ASSERT_TRUE(ReadFileTask(m_schedule, "Backup", edited));
    ASSERT_TRUE(ReadFileTask(m_schedule, "Minute window", made));
    for (const TaskRecord* task : {&edited, &made}) {
        SCOPED_TRACE(task->Name);
        EXPECT_EQ(task->LRun.Hour * 60 + task->LRun.Minute, target);
    }
    EXPECT_EQ(Close(*program, main), 0u);
    NotifyStop(0);  // the user executive
    EXPECT_EQ(executive.Wait(15000), 0u);
}

// The gallery: the main window on an empty schedule in both looks. The
// prefix's theme is read when a program starts.
TEST_F(TerminalProgramTest, MainWindowGallery)
{
    CKeyKeeper theme(HKEY_CURRENT_USER, kThemeKey);
    for (const char* look : {"1", "0"}) {
        SCOPED_TRACE(look);
        ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kThemeKey, "ThemeActive", look), ERROR_SUCCESS);
        _putenv_s("ZUB_THEME", look);
        SetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowX", 60);
        SetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowY", 40);
        SetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowW", 760);
        SetDwordValue(HKEY_CURRENT_USER, kTerminalKey, "WindowH", 420);
        CProgram* program = nullptr;
        HWND main = StartTerminal(program);
        ASSERT_NE(main, nullptr);
        PumpMessagesFor(1500);
        SaveWindowSnapshot(main, "main-window");
        EXPECT_EQ(Close(*program, main), 0u);
    }
    _putenv("ZUB_THEME=");
}

}  // namespace
