// The save with merge and the loads of the schedule commands over real
// files: what ends up in the file, byte by byte, and what the user is told.
#include "AppTestSupport.h"
#include "ScheduleMerge.h"

#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestTasks.h"
#include "TextUtils.h"
#include "ZubMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr size_t kRecord = kTaskRecordSize;

TaskRecord Named(const char* name, const char* command = "cmd.exe")
{
    TaskRecord task = EveryMinuteTask(name, command);
    task.ExecLimit = 10;
    task.ExecCnt = 4;
    return task;
}

// A field of record i of a file image.
template <typename T>
T At(const std::vector<unsigned char>& bytes, size_t record, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + record * kRecord + offset, sizeof(T));
    return value;
}

std::string NameAt(const std::vector<unsigned char>& bytes, size_t record)
{
    return reinterpret_cast<const char*>(bytes.data() + record * kRecord);
}

std::string TextAt(const std::vector<unsigned char>& bytes, size_t record, size_t offset)
{
    return reinterpret_cast<const char*>(bytes.data() + record * kRecord + offset);
}

// The box's text when the schedule file cannot be opened: the path and the
// system's text for the code.
std::string OpeningError(const std::string& path, DWORD code)
{
    char system[512];
    FormatErrorText(system, sizeof(system), code);
    return "Error opening Schedule file \"" + path + "\"\t\t\r\n" + system;
}

// The commands over a scratch schedule, without a window.
class ScheduleSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TestScratchFolder("save");
        path = folder + "tasks.zsf";
        commands.SetSchedulePath(path.c_str());
    }

    void Load(const std::vector<TaskRecord>& tasks)
    {
        ASSERT_TRUE(WriteSchedule(path, tasks));
        commands.OnRefresh();
        ASSERT_TRUE(prompts.errors.empty()) << prompts.errors[0];
        ASSERT_TRUE(commands.IsLoadComplete());
    }

    TaskRecord* Shown(const char* name) { return commands.GetSchedule().FindTask(name); }

    std::string folder;
    std::string path;
    CTaskListView view;
    RecordingPrompts prompts;
    ScriptedEditor editor;
    ScheduleCommands commands{view, prompts, editor};
};

// The executive stamped task A and counted its run while the user edited A:
// the file gets both. B, untouched, takes the file's counters; a limit the
// user edited stays the user's.
TEST_F(ScheduleSaveTest, TheSaveKeepsTheEditAndTheExecutivesStamps)
{
    Load({Named("A"), Named("B")});

    TaskRecord stampedA = Named("A");
    stampedA.LRun = {17, 12, 126, 9, 41, 12};
    stampedA.ExecCnt = 3;
    stampedA.ExecLimit = 9;
    stampedA.ResetRequest = 1;
    TaskRecord stampedB = Named("B");
    stampedB.ExecLimit = 2;
    ASSERT_TRUE(WriteSchedule(path, {stampedB, stampedA}));

    TaskRecord* a = Shown("A");
    std::strcpy(a->Command, "notepad.exe edited.txt");
    a->Active = 0;
    TaskRecord* b = Shown("B");
    b->ExecLimit = 50;
    b->EditFlags = 1 | 4;
    ASSERT_TRUE(commands.OnSave());
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(commands.GetSchedule().GetUnsaved(), 0);

    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    ASSERT_EQ(bytes.size(), 2 * kRecord);
    ASSERT_EQ(NameAt(bytes, 0), "A");
    EXPECT_EQ(TextAt(bytes, 0, 65), "notepad.exe edited.txt");
    EXPECT_EQ(At<int8_t>(bytes, 0, 667), 0);          // Active: the user's
    EXPECT_EQ(At<int32_t>(bytes, 0, 698), 9);         // ExecLimit: the file's
    EXPECT_EQ(At<int32_t>(bytes, 0, 702), 3);         // ExecCnt: the file's
    EXPECT_EQ(At<int8_t>(bytes, 0, 2126), 1);         // the file's reset request survives
    EXPECT_EQ(At<int8_t>(bytes, 0, 2130), 17);        // LRun day
    EXPECT_EQ(At<int8_t>(bytes, 0, 2131), 12);        // month
    EXPECT_EQ(At<int32_t>(bytes, 0, 2132), 126);      // year
    EXPECT_EQ(At<int8_t>(bytes, 0, 2137), 41);        // minute
    ASSERT_EQ(NameAt(bytes, 1), "B");
    EXPECT_EQ(At<int32_t>(bytes, 1, 698), 50);        // the edited limit stays
    EXPECT_EQ(At<int32_t>(bytes, 1, 714), 4);         // bit 0 cleared, others kept
}

// Against the file as it was loaded: a task another Terminal added is kept
// (and then shown); a task the executive dropped or someone deleted, which
// this Terminal did not change, stays gone; the next save knows the added
// task as loaded.
TEST_F(ScheduleSaveTest, TasksAddedElsewhereAreKeptAndRemovedOnesStayGone)
{
    Load({Named("A"), Named("B"), Named("C")});
    ASSERT_TRUE(WriteSchedule(path, {Named("A"), Named("C"), Named("Added elsewhere")}));
    std::strcpy(Shown("A")->Command, "edited.exe");
    ASSERT_TRUE(commands.OnSave());

    std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    ASSERT_EQ(bytes.size(), 3 * kRecord);
    std::vector<std::string> names;
    for (size_t i = 0; i < 3; ++i)
        names.push_back(NameAt(bytes, i));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "Added elsewhere"}));
    EXPECT_EQ(TextAt(bytes, 0, 65), "edited.exe");
    EXPECT_NE(Shown("Added elsewhere"), nullptr);
    EXPECT_EQ(Shown("B"), nullptr);
    EXPECT_EQ(commands.GetSchedule().GetCount(), 3);

    // Now removed elsewhere too: the next save does not bring it back.
    ASSERT_TRUE(WriteSchedule(path, {Named("A"), Named("C")}));
    std::strcpy(Shown("C")->Command, "edited too.exe");
    ASSERT_TRUE(commands.OnSave());
    bytes = ReadBytesOrFail(path);
    ASSERT_EQ(bytes.size(), 2 * kRecord);
    EXPECT_EQ(TextAt(bytes, 1, 65), "edited too.exe");
}

TEST_F(ScheduleSaveTest, UsedUpTasksAreWrittenAndAnEmptyScheduleSavesEmpty)
{
    TaskRecord usedUp = Named("Used up");
    usedUp.ROnce = kROnceUsedUp;
    Load({usedUp});
    ASSERT_TRUE(commands.OnSave());
    std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    ASSERT_EQ(bytes.size(), kRecord);
    EXPECT_EQ(At<int8_t>(bytes, 0, 688), kROnceUsedUp);

    Load({});
    ASSERT_TRUE(commands.OnSave());
    EXPECT_EQ(ReadBytesOrFail(path).size(), 0u);
}

// The load clears reset requests in the shown list. A file emptied on disk
// meanwhile (the executive dropped its run-once tasks) stays empty for the
// tasks this Terminal did not change; one it changed is written back.
TEST_F(ScheduleSaveTest, LoadClearsResetRequestsAndAnEmptiedFileKeepsOnlyEdits)
{
    TaskRecord requested = Named("A");
    requested.ResetRequest = 1;
    Load({requested, Named("B")});
    EXPECT_EQ(Shown("A")->ResetRequest, 0);
    ASSERT_TRUE(WriteSchedule(path, {}));
    std::strcpy(Shown("B")->Command, "edited.exe");
    ASSERT_TRUE(commands.OnSave());
    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    ASSERT_EQ(bytes.size(), kRecord);
    EXPECT_EQ(NameAt(bytes, 0), "B");
    EXPECT_EQ(commands.GetSchedule().GetCount(), 1);
}

// Files that this list cannot merge with keep every byte, and the user
// is told.
TEST_F(ScheduleSaveTest, AWrongSizeFileIsNeverWrittenOver)
{
    std::vector<unsigned char> old(2 * kRecord + 5, 0x41);
    WriteBytesOrFail(path, old.data(), old.size());
    commands.OnRefresh();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], "Schedule file \"" + path +
                                     "\" has incorrect size.\r\nOld files can be converted, Select "
                                     "\"Convert\" command from \"Services\".");
    EXPECT_FALSE(commands.IsLoadComplete());
    EXPECT_EQ(commands.GetSchedule().GetCount(), 0);

    // A task added to the empty list is not saved over the old file.
    ASSERT_EQ(commands.GetSchedule().Add(Named("New")), 0);
    EXPECT_FALSE(commands.OnSave());
    EXPECT_EQ(ReadBytesOrFail(path), old);
    ASSERT_EQ(prompts.errors.size(), 2u);
    EXPECT_NE(prompts.errors[1].find("has incorrect size"), std::string::npos);
    EXPECT_EQ(commands.GetSchedule().GetUnsaved(), 1);
}

TEST_F(ScheduleSaveTest, AFileThatTurnsWrongSizeBeforeTheSaveStaysAsItIs)
{
    Load({Named("A")});
    std::vector<unsigned char> changed = ReadBytesOrFail(path);
    changed.resize(changed.size() + 7, 0);
    WriteBytesOrFail(path, changed.data(), changed.size());
    EXPECT_FALSE(commands.OnSave());
    EXPECT_EQ(ReadBytesOrFail(path), changed);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("has incorrect size"), std::string::npos);
    EXPECT_GE(prompts.beeps, 1);
}

TEST_F(ScheduleSaveTest, AFileThatVanishedIsNotCreatedAgain)
{
    Load({Named("A")});
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_FALSE(commands.OnSave());
    EXPECT_FALSE(PathExists(path));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0],
              OpeningError(path, ERROR_FILE_NOT_FOUND) + "\r\nSchedule was not saved.");
    EXPECT_EQ(commands.GetSchedule().GetUnsaved(), 1);
}

// A file held open by another program: a load that cannot open it leaves the
// list incomplete, and no later save writes over the file.
TEST_F(ScheduleSaveTest, AFileThatCannotBeReadAtTheLoadIsNeverWritten)
{
    ASSERT_TRUE(WriteSchedule(path, {Named("A"), Named("B")}));
    const std::vector<unsigned char> before = ReadBytesOrFail(path);
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    commands.OnRefresh();
    CloseHandle(holder);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], OpeningError(path, ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(commands.IsLoadComplete());

    ASSERT_EQ(commands.GetSchedule().Add(Named("New")), 0);
    EXPECT_FALSE(commands.OnSave());
    EXPECT_EQ(ReadBytesOrFail(path), before);
    ASSERT_EQ(prompts.errors.size(), 2u);
    // The refusal names what went wrong: the file could not be opened.
    EXPECT_EQ(prompts.errors[1],
              OpeningError(path, ERROR_SHARING_VIOLATION) + "\r\nSchedule was not saved.");

    // A reload that succeeds makes saving possible again.
    commands.OnRefresh();
    EXPECT_TRUE(commands.IsLoadComplete());
    EXPECT_EQ(commands.GetSchedule().GetCount(), 2);
}

// Another program that holds the file open, shared with nobody, until told.
class FileHolder {
public:
    explicit FileHolder(const std::string& path)
    {
        static int serial = 0;
        const std::string tag = std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial);
        const std::string readyName = "zub_app_holder_ready_" + tag;
        const std::string releaseName = "zub_app_holder_release_" + tag;
        m_ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
        m_release = CreateEventA(nullptr, TRUE, FALSE, releaseName.c_str());
        EXPECT_TRUE(m_program.Start(TestProgramFolder() + "schedule_file_holder.exe",
                                    "\"" + path + "\" " + readyName + " " + releaseName));
        EXPECT_EQ(WaitForSingleObject(m_ready, 20000), WAIT_OBJECT_0);
    }
    ~FileHolder()
    {
        Release();
        CloseHandle(m_ready);
        CloseHandle(m_release);
    }
    void Release()
    {
        SetEvent(m_release);
        EXPECT_EQ(m_program.Wait(20000), 0u);
    }
    HANDLE ReleaseEvent() const { return m_release; }

private:
    HANDLE m_ready = nullptr;
    HANDLE m_release = nullptr;
    CProgram m_program;
};

// Another program holds the file while the save starts: 1.5 s is waited out
// by the open's retries; a holder that stays gives the open error with the
// system's text and the unsaved state, and the file is untouched.
TEST_F(ScheduleSaveTest, AShortHolderIsWaitedOutALongOneIsReported)
{
    Load({Named("A")});
    std::strcpy(Shown("A")->Command, "edited.exe");
    {
        FileHolder holder(path);
        HANDLE release = holder.ReleaseEvent();
        std::thread later([release] {
            Sleep(1500);
            SetEvent(release);
        });
        const bool saved = commands.OnSave();
        later.join();
        EXPECT_TRUE(saved);
        EXPECT_TRUE(prompts.errors.empty());
        EXPECT_EQ(TextAt(ReadBytesOrFail(path), 0, 65), "edited.exe");
    }
    std::strcpy(Shown("A")->Command, "second.exe");
    const std::vector<unsigned char> before = ReadBytesOrFail(path);
    {
        FileHolder holder(path);
        EXPECT_FALSE(commands.OnSave());
    }
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0],
              OpeningError(path, ERROR_SHARING_VIOLATION) + "\r\nSchedule was not saved.");
    EXPECT_EQ(commands.GetSchedule().GetUnsaved(), 1);
    EXPECT_EQ(ReadBytesOrFail(path), before);
}

// An update event made after the Terminal started (its executive started
// later) is opened at the save and set.
TEST_F(ScheduleSaveTest, TheSaveSetsAnUpdateEventThatAppearedLater)
{
    Load({Named("A")});
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, kUserUpdateEventName);
    ASSERT_NE(event, nullptr);
    ResetEvent(event);
    ASSERT_TRUE(commands.OnSave());
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    CloseHandle(event);
}

}  // namespace
