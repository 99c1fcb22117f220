/*
 * Runs ScheduleList against real files in a scratch folder and checks its result codes, sharing,
 * edits in memory, writing and loading of due tasks. A typical test puts raw TaskRecord bytes in
 * the file, takes a list through SetFileName, Open, Read or LoadDueToday and Close, then compares
 * names, counts or the file's bytes. Subclasses override AllocateRecords, ReadBytes and WriteBytes
 * to bring about missing memory, a shrinking file and a full disk. For the waiting tests a second
 * process holds the file while a fake clock notes the pauses that Open asks for.
 */
#include "DueTests.h"
#include "FakeClock.h"
#include "ScheduleList.h"
#include "TestFiles.h"
#include "TestTasks.h"
#include "TestTimes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TaskRecord Record(const char* name)
{
    // 8 * 60 = 480 is eight o'clock in minutes. The fill below covers Password bytes 100 to 127,
    // the end of a 128-byte field, so a change of the field's length must change both numbers.
    TaskRecord task = DailyTask(name, 8 * 60);
    std::strcpy(task.Command, "notepad.exe");
    // Fill the unused ends of the texts, so a byte that moves is noticed.
    std::memset(task.Password + 100, 0x5A, 28);
    return task;
}

// Gives the file image a list of records should have: the structs back to back, with no header.
// Comparing it with FileBytes therefore also covers the bytes behind the text terminators.
std::vector<unsigned char> Bytes(const std::vector<TaskRecord>& tasks)
{
    std::vector<unsigned char> bytes(tasks.size() * sizeof(TaskRecord));
    // An empty vector may give a null data pointer, which memcpy must not get even for zero bytes.
    if (!tasks.empty())
        std::memcpy(bytes.data(), tasks.data(), bytes.size());
    return bytes;
}

// Each test gets its own folder with one schedule file path in it.
class ScheduleListTest : public ::testing::Test {
protected:
    // Only the folder is made here, not the file, so a test can start with a missing schedule.
    void SetUp() override
    {
        m_dir = CreateUniqueFolder("zsl");
        ASSERT_FALSE(m_dir.empty());
        m_path = m_dir + "\\schedule.zsf";
    }

    void TearDown() override
    {
        // DeleteFileA refuses a read-only file, and a test that stops early can leave that
        // attribute set. The file has to go before the folder, because RemoveDirectoryA removes
        // only empty folders.
        SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(m_path.c_str());
        RemoveDirectoryA(m_dir.c_str());
    }

    void WriteFileBytes(const std::vector<unsigned char>& bytes)
    {
        WriteBytesOrFail(m_path, bytes.data(), bytes.size());
    }

    void WriteRecords(const std::vector<TaskRecord>& tasks) { WriteFileBytes(Bytes(tasks)); }

    std::vector<unsigned char> FileBytes() { return ReadBytesOrFail(m_path); }

    // Lists the names in slot order, so a comparison also shows which record moved where.
    std::vector<std::string> Names(const ScheduleList& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetTask(i)->Name);
        return names;
    }

    // Another open of the file from this process, for sharing checks.
    DWORD TryOpen(DWORD access, DWORD share)
    {
        // Windows checks share modes between any two handles, even within one process, so this
        // probe needs no second program. It returns 0 when the open works, otherwise the system's
        // error code.
        HANDLE h = CreateFileA(m_path.c_str(), access, share, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return GetLastError();
        // The probe's handle is closed at once, or it would itself block the list's next open.
        CloseHandle(h);
        return 0;
    }

    std::string m_dir;
    std::string m_path;
};

// A good file of n records gives a capacity of n + 1, the extra one being a spare slot. An empty
// file still gets that one slot, while a wrong size gives none. The file stays open only after a
// successful read.
TEST_F(ScheduleListTest, ReadGivesCountCapacityAndSizeCodes)
{
    struct Case {
        const char* what;
        // A size is right only as a whole multiple of 2139. Two records of 2113 bytes make 4226,
        // which is 2139 + 2087 and so is refused.
        size_t bytes;
        int code;
        int count;
        int capacity;
        bool open;
    } cases[] = {
        {"empty file", 0, kScheduleEmpty, 0, 1, false},
        {"one record", 2139, 0, 1, 2, true},
        {"three records", 3 * 2139, 0, 3, 4, true},
        {"one byte short", 2138, kScheduleWrongSize, 0, 0, false},
        {"one byte over", 2140, kScheduleWrongSize, 0, 0, false},
        {"an older record size", 2 * 2113, kScheduleWrongSize, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes(c.bytes);
        // The pattern repeats every 256 bytes, but 2139 is no multiple of 256, so records differ:
        // the first starts with byte 0, the second with 2139 * 7 modulo 256 = 125. A record copied
        // to the wrong slot is noticed.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i * 7);
        WriteFileBytes(bytes);
        ScheduleList list;
        list.SetFileName(m_path.c_str());
        ASSERT_EQ(list.Open(0), 0u);
        EXPECT_EQ(list.Read(), c.code);
        EXPECT_EQ(list.GetCount(), c.count);
        EXPECT_EQ(list.GetCapacity(), c.capacity);
        EXPECT_EQ(list.IsOpen(), c.open);
        if (c.count > 0) {
            EXPECT_EQ(std::memcmp(list.GetTask(0), bytes.data(), bytes.size() < 2139 ? bytes.size() : 2139), 0);
            // The last of three records starts at byte 2 * 2139 = 4278.
            EXPECT_EQ(std::memcmp(list.GetTask(c.count - 1), bytes.data() + (c.count - 1) * 2139, 2139), 0);
        }
        // An index equal to the count gives null, even where the spare slot means there is memory
        // behind it.
        EXPECT_EQ(list.GetTask(c.count), nullptr);
        // For the empty and wrong-size cases Read has closed the file already, so this also calls
        // Close on a closed list.
        list.Close();
        EXPECT_EQ(FileBytes(), bytes) << "reading never changes the file";
    }
}

// Open makes a missing file, which then reads as empty, and takes off the attributes that hide or
// protect an existing one. Close takes them off again.
TEST_F(ScheduleListTest, OpenCreatesAMissingFileAndClearsAttributes)
{
    ScheduleList list;
    list.SetFileName(m_path.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    EXPECT_EQ(list.Read(), kScheduleEmpty);
    EXPECT_FALSE(list.IsOpen());
    // For a missing file GetFileAttributesA returns a value with every bit set, so this check also
    // fails if the file was not created.
    EXPECT_EQ(GetFileAttributesA(m_path.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);

    WriteRecords({Record("A")});
    // Both modes are tried, 0 for reading and 1 for writing, since a read-only attribute would
    // stop an open for writing.
    for (int write = 0; write <= 1; ++write) {
        SCOPED_TRACE(write);
        ASSERT_TRUE(SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                           FILE_ATTRIBUTE_SYSTEM));
        ASSERT_EQ(list.Open(write), 0u);
        EXPECT_EQ(GetFileAttributesA(m_path.c_str()) &
                      (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
                  0u);
        EXPECT_EQ(list.Read(), 0);
        // The attributes come back while the list has the file open, so the check after Close
        // shows that Close clears them itself. Changing attributes needs no access to the data, so
        // the list's share mode does not stop it.
        SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        EXPECT_EQ(list.Close(), 0);
        EXPECT_FALSE(list.IsOpen());
        EXPECT_EQ(GetFileAttributesA(m_path.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
    }
}

TEST_F(ScheduleListTest, ReadersShareAndAWriterLocksEveryoneOut)
{
    WriteRecords({Record("A")});
    ScheduleList list;
    list.SetFileName(m_path.c_str());

    ASSERT_EQ(list.Open(0), 0u);
    // This probe shares reading only, so it also shows that Open(0) holds no write access;
    // otherwise Windows would refuse it.
    EXPECT_EQ(TryOpen(GENERIC_READ, FILE_SHARE_READ), 0u);
    EXPECT_EQ(TryOpen(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    list.Close();

    ASSERT_EQ(list.Open(1), 0u);
    // The probe allows every kind of sharing it can be refused for here, so the violation comes
    // from the list's own share mode.
    EXPECT_EQ(TryOpen(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(list.Read(), 0);
    EXPECT_EQ(list.Write(), 0u);
    EXPECT_EQ(TryOpen(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION))
        << "still locked after the write";
    list.Close();
    EXPECT_EQ(TryOpen(GENERIC_READ, FILE_SHARE_READ), 0u);
}

// Works on the records in memory after Close, which leaves them in the list. Three records read
// give four slots, so D fits and E is refused with -1.
TEST_F(ScheduleListTest, AddFindAndRemove)
{
    WriteRecords({Record("A"), Record("B"), Record("C")});
    ScheduleList list;
    list.SetFileName(m_path.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    ASSERT_EQ(list.Read(), 0);
    list.Close();

    // The spare slot takes exactly one more record.
    EXPECT_EQ(list.Add(Record("D")), 0);
    EXPECT_EQ(list.Add(Record("E")), -1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C", "D"}));

    // FindTask returns a pointer into the list's own block, not a copy. The match is exact: case
    // and a trailing space count, and an empty name finds nobody here.
    EXPECT_EQ(list.FindTask("B"), list.GetTask(1));
    EXPECT_EQ(list.FindTask("b"), nullptr);
    EXPECT_EQ(list.FindTask("B "), nullptr);
    EXPECT_EQ(list.FindTask(""), nullptr);

    // The last record takes the removed one's place.
    EXPECT_EQ(list.Remove("B"), 0);
    // B was in slot 1 of four, so D moves from slot 3 to slot 1 and the order is not kept. A
    // pointer taken from GetTask before a Remove may afterwards show another task.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "D", "C"}));
    const TaskRecord d = Record("D");
    EXPECT_EQ(std::memcmp(list.GetTask(1), &d, sizeof(TaskRecord)), 0);
    // C is now the last record, so nothing has to move into its place.
    EXPECT_EQ(list.Remove("C"), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(list.Remove("X"), -1);
    EXPECT_EQ(list.Remove("A"), 0);
    EXPECT_EQ(list.Remove("D"), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Remove("D"), -1);
    // Removing records does not give memory back. The four slots remain, which is why the three
    // adds below need no Reserve.
    EXPECT_EQ(list.GetCapacity(), 4);

    // A name of a full field (no terminator inside) matches nobody.
    TaskRecord longName = Record("");
    // Name has 65 bytes, room for 64 characters and the terminator. All 65 are filled, so neither
    // a search for 65 letters nor one for 64 may match.
    std::memset(longName.Name, 'N', sizeof(longName.Name));
    ASSERT_EQ(list.Add(longName), 0);
    ASSERT_EQ(list.Add(Record("Twin")), 0);
    TaskRecord twin = Record("Twin");
    twin.Time = 99;
    ASSERT_EQ(list.Add(twin), 0);
    EXPECT_EQ(list.FindTask(std::string(65, 'N').c_str()), nullptr);
    EXPECT_EQ(list.FindTask(std::string(64, 'N').c_str()), nullptr);
    EXPECT_EQ(list.FindTask("Twin"), list.GetTask(1)) << "the first of two namesakes";

    ScheduleList empty;
    EXPECT_EQ(empty.Add(Record("A")), -1) << "a new list has no room";
}

// Reserve takes a size in bytes and makes room for the whole records in it plus one: 3 * 2139
// gives 4 slots. A smaller request keeps the block and its records, while a larger one replaces
// the block and empties the list.
TEST_F(ScheduleListTest, ReserveKeepsALargeEnoughBlock)
{
    ScheduleList list;
    EXPECT_EQ(list.Reserve(3 * 2139), 0);
    EXPECT_EQ(list.GetCapacity(), 4);
    ASSERT_EQ(list.Add(Record("A")), 0);
    EXPECT_EQ(list.Reserve(2139), 0);
    EXPECT_EQ(list.GetCapacity(), 4);
    EXPECT_EQ(list.GetCount(), 1);
    // The 5 odd bytes do not make a record, so this gives 9 + 1 = 10 slots, and A is gone.
    EXPECT_EQ(list.Reserve(9 * 2139 + 5), 0);
    EXPECT_EQ(list.GetCapacity(), 10);
    EXPECT_EQ(list.GetCount(), 0);
    list.Free();
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Add(Record("A")), -1);
}

// Write skips records whose ROnce is kROnceUsedUp and cuts the file to what is left. Five records
// with B and D used up become A, C, E: 3 * 2139 = 6417 bytes.
TEST_F(ScheduleListTest, WriteLeavesOutUsedUpTasksAndTruncates)
{
    std::vector<TaskRecord> tasks;
    for (const char* name : {"A", "B", "C", "D", "E"})
        tasks.push_back(Record(name));
    WriteRecords(tasks);

    ScheduleList list;
    list.SetFileName(m_path.c_str());
    ASSERT_EQ(list.Open(1), 0u);
    ASSERT_EQ(list.Read(), 0);
    list.GetTask(1)->ROnce = kROnceUsedUp;
    list.GetTask(3)->ROnce = kROnceUsedUp;
    // An edit behind the skipped records shows that E is saved from its own slot. The same edit
    // goes into tasks[4] below to build the expected file.
    list.GetTask(4)->LRun.Day = 7;
    ASSERT_EQ(list.Write(), 0u);
    EXPECT_TRUE(list.IsOpen());
    list.Close();
    tasks[4].LRun.Day = 7;
    EXPECT_EQ(FileBytes(), Bytes({tasks[0], tasks[2], tasks[4]}));

    // Every task used up: an empty file.
    ASSERT_EQ(list.Open(1), 0u);
    ASSERT_EQ(list.Read(), 0);
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetTask(i)->ROnce = kROnceUsedUp;
    ASSERT_EQ(list.Write(), 0u);
    list.Close();
    EXPECT_TRUE(FileBytes().empty());

    // A longer list grows the file.
    ASSERT_EQ(list.Open(1), 0u);
    EXPECT_EQ(list.Read(), kScheduleEmpty);
    // Read closed the file when it found it empty, so it must be opened again before Write. The
    // one slot that an empty read leaves is enough for the Add.
    ASSERT_EQ(list.Open(1), 0u);
    ASSERT_EQ(list.Add(tasks[0]), 0);
    ASSERT_EQ(list.Write(), 0u);
    list.Close();
    EXPECT_EQ(FileBytes(), Bytes({tasks[0]}));

    // A write without an open file is refused, never reported as done.
    EXPECT_EQ(list.Write(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Ten copies of a daily task start out as already run today, then three are changed so that each
// tests one reason to stay in the list. Names, counters and the file are checked after the load.
TEST_F(ScheduleListTest, LoadDueTodayKeepsOnlyWhatCanStillRunToday)
{
    CFakeClock clock;
    // The override is declared after the clock, so C++ destroys it first and it does not outlive
    // the clock it points to.
    CClockOverride use(clock);
    clock.SetTickCount(5 * 60000);  // five minutes after boot
    const TimeSnapshot now = Snapshot(2005, 3, 7, 12, 0, 0, 1);  // Monday noon

    std::vector<TaskRecord> tasks;
    for (int i = 0; i < 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "T%d", i);
        TaskRecord task = Record(name);
        task.LRun.Day = 7;  // ran today at 08:00
        task.LRun.Month = 3;
        // LRun.Year counts from 1900, so 105 is 2005, while the snapshot holds the full year. The
        // month is 3 for March in both.
        task.LRun.Year = 105;
        task.LRun.Hour = 8;
        task.ExecDayLimit = 4;
        task.ExecCnt = 0;
        tasks.push_back(task);
    }
    tasks[3].LRun.Day = 6;  // ran yesterday: refilled and kept
    tasks[8].ResetRequest = 1;  // ran today, reset: kept, not refilled
    tasks[5].Time = kTimeAtStart;  // at start, first tick: kept only in user mode
    tasks[5].LRun.Day = 6;
    WriteRecords(tasks);

    ScheduleList list;
    list.SetFileName(m_path.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    // The third value decides about T5, the task at start: with 1 it is left out, with 0 in the
    // second load it is kept.
    list.SetExecutiveValues(0, 0, 1, 0);
    ASSERT_EQ(list.LoadDueToday(now, true), 0);
    EXPECT_TRUE(list.IsOpen());
    list.Close();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"T3", "T8"}));
    EXPECT_EQ(list.GetCount(), 2);
    // The block is sized by the file, not by what is kept: 10 records plus the spare slot, though
    // only two stay.
    EXPECT_EQ(list.GetCapacity(), 11);
    // T3 last ran on an earlier day, so its ExecCnt is filled up from 0 to its ExecDayLimit of 4.
    // T8 ran today and keeps 0.
    EXPECT_EQ(list.GetTask(0)->ExecCnt, 4);
    EXPECT_EQ(list.GetTask(1)->ExecCnt, 0);
    // Apart from the refilled counter, the loaded record must equal the one in the file byte for
    // byte.
    TaskRecord expected = tasks[3];
    expected.ExecCnt = 4;
    EXPECT_EQ(std::memcmp(list.GetTask(0), &expected, sizeof(TaskRecord)), 0);

    ASSERT_EQ(list.Open(0), 0u);
    list.SetExecutiveValues(0, 0, 0, 0);
    ASSERT_EQ(list.LoadDueToday(now, true), 0);
    list.Close();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"T3", "T5", "T8"}));
    EXPECT_EQ(FileBytes(), Bytes(tasks)) << "loading never changes the file";

    // The size codes as for Read; the list is emptied first.
    WriteFileBytes(std::vector<unsigned char>(2140));
    ASSERT_EQ(list.Open(0), 0u);
    EXPECT_EQ(list.LoadDueToday(now, false), kScheduleWrongSize);
    // The load before this one left three records, so a count of 0 shows that they were dropped
    // although the new file was refused.
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsOpen());
    WriteFileBytes({});
    ASSERT_EQ(list.Open(0), 0u);
    EXPECT_EQ(list.LoadDueToday(now, false), kScheduleEmpty);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsOpen());
}

// A list that counts its allocations.
class CCountingList : public ScheduleList {
public:
    int m_allocations = 0;

protected:
    // Counts the request before passing it on, so the list still gets a real block.
    TaskRecord* AllocateRecords(size_t count) override
    {
        ++m_allocations;
        return ScheduleList::AllocateRecords(count);
    }
};

// Loads of the due-today list use the block again while it is large enough,
// so a reload of an unchanged schedule allocates nothing; a larger file gets
// a larger block. What the list holds is the same either way.
TEST_F(ScheduleListTest, LoadDueTodayKeepsABlockThatIsLargeEnough)
{
    const TimeSnapshot now = Snapshot(2005, 3, 7, 12, 0, 0, 1);
    WriteRecords({Record("A"), Record("B"), Record("C")});
    CCountingList list;
    list.SetFileName(m_path.c_str());
    for (int load = 0; load < 3; ++load) {
        ASSERT_EQ(list.Open(0), 0u);
        ASSERT_EQ(list.LoadDueToday(now, false), 0);
        list.Close();
        EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
    }
    // Three records need 3 + 1 = 4 slots, allocated by the first load and used again by the other
    // two. D alone needs 2 and fits as well; the five records further down need 6, which forces
    // the second allocation.
    EXPECT_EQ(list.m_allocations, 1);

    WriteRecords({Record("D")});
    ASSERT_EQ(list.Open(0), 0u);
    ASSERT_EQ(list.LoadDueToday(now, false), 0);
    list.Close();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"D"}));
    EXPECT_EQ(list.m_allocations, 1);

    std::vector<TaskRecord> more;
    for (const char* name : {"E", "F", "G", "H", "I"})
        more.push_back(Record(name));
    WriteRecords(more);
    ASSERT_EQ(list.Open(0), 0u);
    ASSERT_EQ(list.LoadDueToday(now, false), 0);
    list.Close();
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.m_allocations, 2);
}

// Known variables are expanded and an unknown one stays in the path as typed. A path that is too
// long is cut to kSchedulePathLength characters.
TEST_F(ScheduleListTest, SetFileNameExpandsEnvironmentVariables)
{
    SetEnvironmentVariableA("ZUB_TEST_FOLDER", m_dir.c_str());
    ScheduleList list;
    list.SetFileName("%ZUB_TEST_FOLDER%\\schedule.zsf");
    EXPECT_EQ(std::string(list.GetFileName()), m_path);
    list.SetFileName("%ZUB_NO_SUCH_VARIABLE%\\a.zsf");
    EXPECT_STREQ(list.GetFileName(), "%ZUB_NO_SUCH_VARIABLE%\\a.zsf");
    const std::string tooLong(3000, 'x');
    list.SetFileName(tooLong.c_str());
    EXPECT_EQ(std::strlen(list.GetFileName()), kSchedulePathLength);
    // The environment belongs to the whole process, so the variable is taken out again for the
    // tests that follow.
    SetEnvironmentVariableA("ZUB_TEST_FOLDER", nullptr);
}

// A list whose allocation fails, as when there is no memory.
class CNoMemoryList : public ScheduleList {
protected:
    TaskRecord* AllocateRecords(size_t) override { return nullptr; }
};

// Running out of memory says nothing bad about the file, so unlike a wrong size it does not close
// it. The list is left with no slots, Reserve reports 1 and Add has no room.
TEST_F(ScheduleListTest, NoMemoryGivesMinusThreeAndKeepsTheFileOpen)
{
    WriteRecords({Record("A"), Record("B")});
    CNoMemoryList list;
    list.SetFileName(m_path.c_str());
    ASSERT_EQ(list.Open(0), 0u);
    EXPECT_EQ(list.Read(), kScheduleNoMemory);
    EXPECT_TRUE(list.IsOpen());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.Reserve(2139), 1);

    TimeSnapshot now{};
    now.Year = 2005;
    now.Month = 3;
    now.Day = 7;
    now.Weekday = 1;
    EXPECT_EQ(list.LoadDueToday(now, false), kScheduleNoMemory);
    EXPECT_TRUE(list.IsOpen());
    EXPECT_EQ(list.Add(Record("C")), -1);
    list.Close();
}

// A list whose file loses its tail after the size was taken, so the real read
// of the last record comes back short.
class CShrinkingFileList : public ScheduleList {
public:
    // The size to which the next ReadBytes cuts the file; 0 leaves the file alone.
    LONGLONG m_shrinkTo = 0;

protected:
    // Cuts the file just before the real read. SetEndOfFile works at the file pointer, so the
    // current position is saved, the pointer moved to the cut, and the position put back;
    // otherwise the read would start in the wrong place.
    BOOL ReadBytes(void* buffer, DWORD size, DWORD* read) override
    {
        if (m_shrinkTo > 0) {
            LARGE_INTEGER at;
            at.QuadPart = m_shrinkTo;
            LARGE_INTEGER here{};
            LARGE_INTEGER current;
            SetFilePointerEx(GetFileHandle(), here, &current, FILE_CURRENT);
            SetFilePointerEx(GetFileHandle(), at, nullptr, FILE_BEGIN);
            SetEndOfFile(GetFileHandle());
            SetFilePointerEx(GetFileHandle(), current, nullptr, FILE_BEGIN);
            // Cleared so that the cut happens once and later reads go straight to the base class.
            m_shrinkTo = 0;
        }
        return ScheduleList::ReadBytes(buffer, size, read);
    }
};

TEST_F(ScheduleListTest, APartialLastRecordIsAReadError)
{
    const std::vector<TaskRecord> tasks = {Record("A"), Record("B"), Record("C")};
    for (int due = 0; due <= 1; ++due) {
        SCOPED_TRACE(due ? "LoadDueToday" : "Read");
        WriteRecords(tasks);
        CShrinkingFileList list;
        list.SetFileName(m_path.c_str());
        // Opened for writing even though the test only reads, because SetEndOfFile needs a handle
        // with write access.
        ASSERT_EQ(list.Open(1), 0u);
        // 2 * 2139 + 1000 = 5278 bytes leave A and B whole and only 1000 bytes of C. The list has
        // already accepted the size of three records by then.
        list.m_shrinkTo = 2 * 2139 + 1000;
        TimeSnapshot now{};
        now.Year = 2005;
        now.Month = 3;
        now.Day = 7;
        now.Weekday = 1;
        const int code = due ? list.LoadDueToday(now, false) : list.Read();
        EXPECT_EQ(code, ERROR_HANDLE_EOF);
        EXPECT_FALSE(list.IsOpen());
        EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"})) << "the records before it stay";
    }
}

// A disk that is full after a number of bytes: a write that does not fit
// puts what fits and fails with ERROR_DISK_FULL, as the system does.
class CFullDiskList : public ScheduleList {
public:
    // Bytes that still fit on the disk. It starts at 0, so a test has to set it before Write.
    size_t m_room = 0;

protected:
    BOOL WriteBytes(const void* buffer, DWORD size, DWORD* written) override
    {
        if (size <= m_room) {
            m_room -= size;
            return ScheduleList::WriteBytes(buffer, size, written);
        }
        DWORD part = 0;
        if (m_room > 0)
            ScheduleList::WriteBytes(buffer, static_cast<DWORD>(m_room), &part);
        // After the first failure nothing more fits, so a later, smaller write fails too.
        m_room = 0;
        *written = part;
        // Set last, because the partial write above may change the thread's error code.
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
};

TEST_F(ScheduleListTest, AFullDiskLeavesTheOldFileAsItWas)
{
    const std::vector<TaskRecord> tasks = {Record("A"), Record("B"), Record("C")};
    WriteRecords(tasks);
    const std::vector<unsigned char> before = FileBytes();
    // Room 0 fails at once, 1000 stops inside the first record, and 2144 takes one record and 5
    // bytes of the next. None of them may leave a trace in the old file.
    const size_t rooms[] = {0, 1000, 2139 + 5};  // the last one fits one record, not two
    for (size_t room : rooms) {
        SCOPED_TRACE(room);
        CFullDiskList list;
        list.SetFileName(m_path.c_str());
        ASSERT_EQ(list.Open(1), 0u);
        ASSERT_EQ(list.Read(), 0);
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetTask(i)->Name[0] = 'X';
        ASSERT_EQ(list.Add(Record("D")), 0);
        ASSERT_EQ(list.Reserve(6 * 2139), 0);  // a larger block: the list is empty again
        for (const char* name : {"P", "Q", "R", "S", "T"})
            ASSERT_EQ(list.Add(Record(name)), 0);
        list.m_room = room;
        EXPECT_EQ(list.Write(), static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_FALSE(list.IsOpen());
        EXPECT_EQ(FileBytes(), before);
    }
}

// Runs the holder program, which keeps the schedule file open with no sharing
// until it is released.
class CFileHolder {
public:
    // Creates both events before starting the holder, which only opens existing ones and ends with
    // code 3 if they are missing. The process id in the names keeps test programs that run at the
    // same time apart. If the start fails, m_process stays null and WaitHolding returns false.
    explicit CFileHolder(const std::string& path)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "ZubTestReady%lu", GetCurrentProcessId());
        m_readyName = name;
        std::snprintf(name, sizeof(name), "ZubTestRelease%lu", GetCurrentProcessId());
        m_releaseName = name;
        // Both are manual-reset events that start unset, so a signal stays on until the event is
        // gone and cannot be missed by a later wait.
        m_ready = CreateEventA(nullptr, TRUE, FALSE, m_readyName.c_str());
        m_release = CreateEventA(nullptr, TRUE, FALSE, m_releaseName.c_str());

        std::string command = "\"" + TestProgramFolder() + "schedule_file_holder.exe\" \"" + path + "\" " +
                              m_readyName + " " + m_releaseName;
        // CreateProcessA takes a pointer to non-const text, so the command line is copied to a
        // writable buffer with its own terminator.
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            CloseHandle(pi.hThread);
            m_process = pi.hProcess;
        }
    }

    // Lets the holder end first, also when a test stops early, so that TearDown can delete the
    // file. Closing the events matters as well: the next holder uses the same names and needs new,
    // unset ones.
    ~CFileHolder()
    {
        Release();
        if (m_process != nullptr)
            CloseHandle(m_process);
        CloseHandle(m_ready);
        CloseHandle(m_release);
    }

    bool WaitHolding()
    {
        if (m_process == nullptr)
            return false;
        // The wait gives the index of the signalled handle. Only index 0, the ready event, means
        // that the file is held; a holder that ends early gives index 1 and false without waiting
        // out the 30 seconds.
        HANDLE both[2] = {m_ready, m_process};
        return WaitForMultipleObjects(2, both, FALSE, 30000) == WAIT_OBJECT_0;
    }

    // Lets go of the file and waits until the holder has ended.
    DWORD Release()
    {
        // Can be called again, as the destructor does: the event is already set and the ended
        // process lets the wait return at once. The result is the holder's exit code, or 1 if it
        // was not started.
        SetEvent(m_release);
        if (m_process == nullptr)
            return 1;
        WaitForSingleObject(m_process, 30000);
        DWORD code = 1;
        GetExitCodeProcess(m_process, &code);
        return code;
    }

private:
    std::string m_readyName;
    std::string m_releaseName;
    HANDLE m_ready = nullptr;
    HANDLE m_release = nullptr;
    HANDLE m_process = nullptr;
};

// A clock whose first pause is the moment the other program lets go.
class CReleaseAtPauseClock : public CFakeClock {
public:
    explicit CReleaseAtPauseClock(CFileHolder& holder) : m_holder(holder) {}
    void Sleep(DWORD milliseconds) override
    {
        CFakeClock::Sleep(milliseconds);
        if (!m_released) {
            m_released = true;
            // Release returns after the holder has ended, or after its wait of 30 seconds, so the
            // next attempt to open normally finds the file free.
            m_holder.Release();
        }
    }

private:
    CFileHolder& m_holder;
    bool m_released = false;
};

TEST_F(ScheduleListTest, OpenWaitsForAnotherProgramThatLetsGoInTime)
{
    WriteRecords({Record("A")});
    CFileHolder holder(m_path);
    // Without this wait Open could get to the file before the holder does, and the test would see
    // no pause.
    ASSERT_TRUE(holder.WaitHolding());
    CReleaseAtPauseClock clock(holder);
    CClockOverride use(clock);

    ScheduleList list;
    list.SetFileName(m_path.c_str());
    EXPECT_EQ(list.Open(1), 0u);
    EXPECT_EQ(clock.Sleeps(), std::vector<DWORD>{1000}) << "three attempts, a pause, then success";
    EXPECT_EQ(list.Read(), 0);
    EXPECT_EQ(list.GetCount(), 1);
    list.Close();
}

TEST_F(ScheduleListTest, OpenGivesUpOnAFileHeldThroughEveryAttempt)
{
    WriteRecords({Record("A")});
    CFileHolder holder(m_path);
    ASSERT_TRUE(holder.WaitHolding());
    CFakeClock clock;
    CClockOverride use(clock);

    ScheduleList list;
    list.SetFileName(m_path.c_str());
    for (int write = 0; write <= 1; ++write) {
        SCOPED_TRACE(write);
        clock.ClearSleeps();
        EXPECT_EQ(list.Open(write), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(list.IsOpen());
        // Two pauses and then the error: there is no further pause once the last attempt has
        // failed.
        EXPECT_EQ(clock.Sleeps(), (std::vector<DWORD>{1000, 1000}));
    }
    // Code 0 shows that the holder kept the file until this release; after its own timeout of a
    // minute it would give 4.
    EXPECT_EQ(holder.Release(), 0u);
    clock.ClearSleeps();
    EXPECT_EQ(list.Open(1), 0u);
    EXPECT_TRUE(clock.Sleeps().empty());
    list.Close();
}

}  // namespace
