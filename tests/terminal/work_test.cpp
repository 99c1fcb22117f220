// The real zub.exe keeps the user's work, run as a separate process on its
// own schedule file beside the real user executive tasker.exe and a second
// writer (this test, writing the file as another Terminal would): a
// run-once task the executive dropped stays gone after the Terminal's next
// save; a task renamed or deleted elsewhere is neither duplicated nor
// brought back; a pasted task survives a refused save, and Refresh and the
// close ask before its changes are dropped.
#include "GuiTestSupport.h"
#include "Notify.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"
#include "TestTasks.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kMainTitle[] = "Zub Scheduler 8";
const WPARAM kCopy = 2107;
const WPARAM kPaste = 2108;
const WPARAM kRefresh = 2105;

// The schedule's bytes; empty while another program holds the file.
std::vector<unsigned char> ReadShared(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1 << 24)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
            got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

std::vector<std::string> NamesIn(const std::vector<unsigned char>& bytes)
{
    std::vector<std::string> names;
    for (size_t i = 0; i + kTaskRecordSize <= bytes.size(); i += kTaskRecordSize)
        names.push_back(reinterpret_cast<const char*>(bytes.data() + i));
    return names;
}

size_t Lines(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class TerminalWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kSchedulerKeyPath);
        m_terminalKey = std::make_unique<CKeyKeeper>(HKEY_CURRENT_USER, kTerminalKey);
        m_folder = std::make_unique<CTempFolder>("zub terminal work");
        m_schedule = m_folder->File("user tasks.zsf");
        RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSchedulerKeyPath);
        ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DAT", m_schedule), ERROR_SUCCESS);
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKey, "TipsAtStart", REG_BINARY, {0, 0, 0, 0}),
                  ERROR_SUCCESS);
        ASSERT_FALSE(MutexExists("ZUBTERMINAL"));
    }
    void TearDown() override
    {
        if (m_executive.IsRunning()) {
            NotifyStop(kUserSchedule);
            if (m_executive.Wait(15000) != 0)
                m_executive.Kill();
        }
        m_terminal.Kill();
        m_folder.reset();
        m_terminalKey.reset();
        m_userKey.reset();
    }

    // Starts the Terminal on the schedule and waits until its list shows
    // the tasks.
    void StartTerminal(int tasks)
    {
        ASSERT_TRUE(m_terminal.Start(TestProgramFolder() + "zub.exe", ""));
        ASSERT_TRUE(WaitFor(
            [&] {
                m_main = FindProcessWindow(m_terminal.Id(), nullptr, true, kMainTitle);
                m_list = m_main ? FindWindowExA(m_main, nullptr, "SysListView32", nullptr) : nullptr;
                return m_list != nullptr && ItemCount() == tasks;
            },
            20000));
    }

    int ItemCount() const { return (int)SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0); }

    // The first (VK_HOME) or last (VK_END) item becomes the chosen one, by
    // the keyboard as the user does it; then the command.
    void ChooseAndCommand(WPARAM key, WPARAM command)
    {
        PostMessageA(m_list, WM_KEYDOWN, key, 0);
        PostMessageA(m_list, WM_KEYUP, key, 0);
        PostMessageA(m_main, WM_COMMAND, command, 0);
    }

    void StartExecutive()
    {
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "Active", 1);
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "NoIcon", 1);
        SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "RefreshTime", 60);
        ASSERT_FALSE(MutexExists(kUserMutexName));
        ASSERT_TRUE(m_executive.Start(TestProgramFolder() + "tasker.exe", ""));
        ASSERT_TRUE(WaitFor([] { return MutexExists(kUserMutexName); }, 15000));
    }

    DWORD Close()
    {
        PostMessageA(m_main, WM_CLOSE, 0, 0);
        return m_terminal.Wait(20000);
    }

    std::unique_ptr<CKeyKeeper> m_userKey;
    std::unique_ptr<CKeyKeeper> m_terminalKey;
    std::unique_ptr<CTempFolder> m_folder;
    std::string m_schedule;
    CProgram m_terminal;
    CProgram m_executive;
    HWND m_main = nullptr;
    HWND m_list = nullptr;
};

// The executive runs a task whose last run it was and drops it ("DelROTasks"
// 1); the Terminal, which still shows it, then pastes a copy of another task
// and saves. The dropped task is not written back and never runs again.
TEST_F(TerminalWorkTest, ARunOnceTaskTheExecutiveDroppedNeverRunsAgain)
{
    const std::string ran = m_folder->File("once.txt");
    TaskRecord once = EveryMinuteTask("A once", TouchCommand(ran));
    once.ExecLimit = 1;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const TaskRecord kept = DailyTask("B kept", (now.wHour * 60 + now.wMinute + 720) % 1440);
    ASSERT_TRUE(WriteSchedule(m_schedule, {once, kept}));
    SetDwordValue(HKEY_CURRENT_USER, kSchedulerKeyPath, "DelROTasks", 1);
    StartTerminal(2);

    ASSERT_TRUE(WaitForMidMinute());
    StartExecutive();
    ASSERT_TRUE(WaitFor([&] { return Lines(ran) == 1; }, 90000));
    ASSERT_TRUE(WaitFor([&] { return NamesIn(ReadShared(m_schedule)) == std::vector<std::string>{"B kept"}; },
                        30000));

    ChooseAndCommand(VK_END, kCopy);
    PostMessageA(m_main, WM_COMMAND, kPaste, 0);
    std::vector<std::string> names;
    EXPECT_TRUE(WaitFor(
        [&] {
            names = NamesIn(ReadShared(m_schedule));
            return names.size() >= 2;
        },
        20000));
    EXPECT_EQ(names, (std::vector<std::string>{"B kept", "B kept (1)"}));
    EXPECT_TRUE(WaitFor([&] { return ItemCount() == 2; }, 10000));

    // The executive was told to reload; a task written back would run at the
    // next minute.
    EXPECT_FALSE(WaitFor([&] { return Lines(ran) > 1; }, 75000));
    EXPECT_EQ(NamesIn(ReadShared(m_schedule)), (std::vector<std::string>{"B kept", "B kept (1)"}));
    EXPECT_EQ(Close(), 0u);
}

// Another Terminal renamed one task and deleted another after this one
// loaded the file; this one's next save (a paste) keeps the renamed task
// once and brings back neither the old name nor the deleted task.
TEST_F(TerminalWorkTest, ATaskRenamedOrDeletedElsewhereIsNeitherDuplicatedNorBack)
{
    const TaskRecord a = DailyTask("A kept", 5);
    const TaskRecord b = DailyTask("B renamed", 6);
    const TaskRecord c = DailyTask("C deleted", 7);
    ASSERT_TRUE(WriteSchedule(m_schedule, {a, b, c}));
    StartTerminal(3);

    TaskRecord renamed = b;
    std::strcpy(renamed.Name, "B renamed elsewhere");
    ASSERT_TRUE(WriteSchedule(m_schedule, {a, renamed}));

    ChooseAndCommand(VK_HOME, kCopy);
    PostMessageA(m_main, WM_COMMAND, kPaste, 0);
    std::vector<std::string> names;
    EXPECT_TRUE(WaitFor(
        [&] {
            names = NamesIn(ReadShared(m_schedule));
            return names.size() >= 3;
        },
        20000));
    // The list's tasks in their order, then the one added elsewhere.
    EXPECT_EQ(names, (std::vector<std::string>{"A kept", "A kept (1)", "B renamed elsewhere"}));
    EXPECT_TRUE(WaitFor([&] { return ItemCount() == 3; }, 10000));
    EXPECT_EQ(Close(), 0u);
}

// The file became one no save may write over (wrong size): the pasted task
// stays in the list, unsaved; Refresh asks before it drops it (Cancel keeps
// it), and so does the close (No ends without writing).
TEST_F(TerminalWorkTest, APastedTaskSurvivesARefusedSaveAndRefreshAndCloseAsk)
{
    ASSERT_TRUE(WriteSchedule(m_schedule, {DailyTask("A", 5)}));
    StartTerminal(1);
    std::string spoiled = ReadWholeFile(m_schedule);
    spoiled.append(7, '\0');
    ASSERT_TRUE(WriteWholeFile(m_schedule, spoiled));

    ChooseAndCommand(VK_HOME, kCopy);
    PostMessageA(m_main, WM_COMMAND, kPaste, 0);
    ForeignBox box = WaitForBoxOf(m_terminal.Id(), 20000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_NE(box.text.find("has incorrect size"), std::string::npos) << box.text;
    SaveWindowSnapshot(box.window, "refused-save");
    PressBoxButton(box, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return ItemCount() == 2; }, 10000));

    PostMessageA(m_main, WM_COMMAND, kRefresh, 0);
    box = WaitForBoxOf(m_terminal.Id(), 20000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.text.rfind("Schedule was not saved. Save it now ?", 0), 0u) << box.text;
    SaveWindowSnapshot(box.window, "refresh-asks");
    PressBoxButton(box, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window); }, 10000));
    PumpMessagesFor(300);
    EXPECT_EQ(ItemCount(), 2);

    // Yes at the close, and the save is refused again: the window stays
    // with the work in it.
    PostMessageA(m_main, WM_CLOSE, 0, 0);
    box = WaitForBoxOf(m_terminal.Id(), 20000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Warning");
    PressBoxButton(box, IDYES);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window); }, 10000));
    box = WaitForBoxOf(m_terminal.Id(), 20000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_NE(box.text.find("has incorrect size"), std::string::npos) << box.text;
    PressBoxButton(box, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window); }, 10000));
    PumpMessagesFor(300);
    EXPECT_TRUE(IsWindow(m_main)) << "the Terminal closed after a refused save";
    EXPECT_EQ(ItemCount(), 2);

    PostMessageA(m_main, WM_CLOSE, 0, 0);
    box = WaitForBoxOf(m_terminal.Id(), 20000);
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.text.rfind("Schedule was not saved. Save it now ?", 0), 0u) << box.text;
    PressBoxButton(box, IDNO);
    EXPECT_EQ(m_terminal.Wait(20000), 0u);
    EXPECT_EQ(ReadWholeFile(m_schedule), spoiled);
}

}  // namespace
