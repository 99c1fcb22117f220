// The task export file over real files: what a task becomes in the file and
// back, which keys are left out, hand-edited and damaged files.
#include "TaskExportFile.h"

#include "TestFiles.h"
#include "TestTasks.h"
#include "TextCodecs.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Stores an account text the way a task record holds it. The field is cleared first because the
// round trip compares whole records, including the bytes behind the text.
void SetAccount(char* field, size_t size, const char* plain)
{
    std::memset(field, 0, size);
    ScrambleString(plain, field, size);
}

// Returns a section's lines as "key=value" with a line feed after each, so tests can compare the
// raw text before the profile functions strip any quotes.
std::string Section(const std::string& file, const std::string& section)
{
    // A profile section read this way is at most 32767 characters long, so this buffer takes the
    // largest one with its zero.
    std::vector<char> text(32768, '\0');
    DWORD length = GetPrivateProfileSectionA(section.c_str(), text.data(), (DWORD)text.size(),
                                             file.c_str());
    std::string keys;
    // Runs by the returned length, not to the first zero, because a zero ends each line. The last
    // line's zero is counted too, so it also gets its line feed.
    for (DWORD i = 0; i < length; ++i)
        keys += text[i] == '\0' ? '\n' : text[i];
    return keys;
}

// A task with values unlike the reader's defaults in many fields, so a key that is lost on the way
// shows as a difference. Fields the file does not carry are set as well, to prove that they come
// back as zeros.
TaskRecord Sample(const char* name)
{
    TaskRecord task = EveryMinuteTask(name, "\"C:\\Program Files\\Tool\\run.exe\" -a \"b c\"");
    std::snprintf(task.DaysOfMonth, sizeof(task.DaysOfMonth), "01,15,20-25");
    std::snprintf(task.StartUp, sizeof(task.StartUp), "C:\\Work Dir");
    std::snprintf(task.OnFail, sizeof(task.OnFail), "\"C:\\Fall back.exe\" /x");
    task.Cycled = 0;
    // Past the 1440 minutes of a day; the file must carry it unchanged.
    task.Time = 1505;
    task.Post = 1;
    task.ActIntervalBeg = 60;
    task.ActIntervalEnd = 1200;
    task.InvActInterval = 1;
    task.Months = 0x0A5;
    task.Days = 0x41;
    task.LastDOM = 1;
    task.Kill = 30;
    task.ShutDown = 12;
    task.ExecLimit = 4;
    task.ExecCnt = 2;
    task.ExecDayLimit = 3;
    task.Window = 2;
    task.ProcPriority = HIGH_PRIORITY_CLASS;
    // What the file never carries: it comes back as zeros.
    task.ROnce = 2;
    task.EditFlags = 1;
    task.ResetRequest = 1;
    task.Reserved = 5;
    task.LRun = {17, 12, 126, 9, 30, 5};
    return task;
}

class TaskExportFileTest : public testing::Test {
protected:
    // Must stay above m_file, whose initializer uses it. The file name is appended directly, so
    // the folder text has to end with a separator.
    std::string m_folder = TestScratchFolder("exportfile");
    std::string m_file = m_folder + "tasks.zst";
};

// Every field the file carries comes back; the rest of the record is zero;
// the password stays behind while user and domain travel as stored.
TEST_F(TaskExportFileTest, RoundTripKeepsTheCarriedFieldsAndLeavesThePasswordBehind)
{
    std::vector<TaskRecord> tasks;
    tasks.push_back(Sample("Quoted command with arguments"));
    TaskRecord account = Sample("Under an account");
    SetAccount(account.User, sizeof(account.User), "bob");
    SetAccount(account.Domain, sizeof(account.Domain), "OFFICE");
    SetAccount(account.Password, sizeof(account.Password), "secret");
    tasks.push_back(account);
    TaskRecord unlimited = Sample("Limits");
    // -1 stands for no limit. Such a value gets no line in the file, and the reader's default for
    // the missing key brings the -1 back.
    unlimited.ExecLimit = -1;
    unlimited.ExecCnt = 0;
    unlimited.ExecDayLimit = -1;
    unlimited.ShutDown = 0;
    unlimited.Window = 3;
    unlimited.ProcPriority = IDLE_PRIORITY_CLASS;
    tasks.push_back(unlimited);
    // Together with the tasks above, these rows take each window value from 0 to 3 and the idle,
    // normal, high and realtime priorities through the file.
    const struct {
        int8_t type;
        int window;
        int priority;
    } kinds[] = {{TaskDocument, 1, REALTIME_PRIORITY_CLASS}, {TaskMessage, 0, NORMAL_PRIORITY_CLASS},
                 {TaskShutDown, 0, NORMAL_PRIORITY_CLASS}};
    for (const auto& kind : kinds) {
        TaskRecord task = Sample("Kind");
        task.Type = kind.type;
        task.Window = static_cast<int8_t>(kind.window);
        task.ProcPriority = kind.priority;
        // Puts the type's digit over the zero that ended "Kind". This relies on the byte after it
        // being zero as well, so that the name still ends.
        task.Name[4] = static_cast<char>('0' + kind.type);
        tasks.push_back(task);
    }
    // 64 characters are the longest name that fits the field together with its zero.
    tasks.push_back(Sample(std::string(64, 'N').c_str()));

    // The count goes into the file apart from the tasks. The reader lists only sections whose
    // number lies below it, so it has to cover each task written in the loop.
    ASSERT_EQ(WriteExportedTaskCount(m_file.c_str(), (int)tasks.size()), 0u);
    for (size_t i = 0; i < tasks.size(); ++i)
        ASSERT_EQ(WriteExportedTask(m_file.c_str(), (int)i, tasks[i]), 0u);

    // Searches for the key's name in the whole file, although one of the tasks has a password set.
    EXPECT_EQ(ReadWholeFile(m_file).find("Password"), std::string::npos);
    const ExportFileContents contents = ReadExportFileContents(m_file.c_str());
    EXPECT_EQ(contents.announced, (int)tasks.size());
    ASSERT_EQ(contents.sections.size(), tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(tasks[i].Name);
        TaskRecord expected = tasks[i];
        expected.ROnce = 0;
        expected.EditFlags = 0;
        expected.ResetRequest = 0;
        expected.Reserved = 0;
        expected.LRun = {};
        std::memset(expected.Password, 0, sizeof(expected.Password));
        TaskRecord read;
        // The pattern shows whether the reader clears the whole record; a byte it leaves alone
        // would fail the memcmp below.
        std::memset(&read, 0x5A, sizeof(read));
        ReadExportedTask(m_file.c_str(), ExportSectionName(contents.sections[i]).c_str(), read);
        // These single checks come first so that a failure names its field. The memcmp then covers
        // the rest, down to the bytes behind each text's zero.
        EXPECT_STREQ(read.Name, expected.Name);
        EXPECT_STREQ(read.Command, expected.Command);
        EXPECT_STREQ(read.OnFail, expected.OnFail);
        EXPECT_EQ(read.ExecLimit, expected.ExecLimit);
        EXPECT_EQ(read.ExecCnt, expected.ExecCnt);
        EXPECT_EQ(read.Type, expected.Type);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof(read)), 0) << "some field differs";
    }
}

// Which keys a task writes, and how.
TEST_F(TaskExportFileTest, KeysAreWrittenOnlyWhenTheirConditionHolds)
{
    // Values that should leave no line, or fall back to a default word: the three limits of -1 are
    // left out, type 9 is written as APP, and window 7 and priority 0x4000 are both written as
    // NORMAL.
    TaskRecord bare = EveryMinuteTask("Bare", "notepad.exe");
    bare.ExecLimit = -1;
    bare.ExecCnt = -1;
    bare.ExecDayLimit = -1;
    bare.Type = 9;  // any other code is an application
    bare.Window = 7;
    bare.ProcPriority = 0x4000;
    ASSERT_EQ(WriteExportedTask(m_file.c_str(), 0, bare), 0u);
    TaskRecord zeros = Sample("Zeros");
    // Zero is a real value here, unlike -1, so all three keys must appear in the file.
    zeros.ExecLimit = 0;
    zeros.ExecCnt = 0;
    zeros.ExecDayLimit = 0;
    ASSERT_EQ(WriteExportedTask(m_file.c_str(), 1, zeros), 0u);

    // Compared as a whole, so an extra key, a missing one or a changed order fails. The command
    // has quotes around it in the file though the task's text has none.
    EXPECT_EQ(Section(m_file, "TASK0"),
              "Name=Bare\nCommand=\"notepad.exe\"\nActive=Y\nCycled=Y\nDays=127\n"
              "ActIntervalBeg=0\nActIntervalEnd=1439\nInvActInterval=0\nKill=0\nLastDOM=N\n"
              "Post=N\nWindow=NORMAL\nMonths=0\nProcPriority=NORMAL\nTime=1\nType=APP\n");
    const std::string second = Section(m_file, "TASK1");
    for (const char* line : {"ExecLimit=0\n", "ExecDayLimit=0\n", "ExecCnt=0\n", "ShutDown=12\n",
                             "DaysOfMonth=01,15,20-25\n", "StartUp=C:\\Work Dir\n",
                             "OnFail=\"\"C:\\Fall back.exe\" /x\"\n", "Window=MAX\n",
                             "ProcPriority=HIGH\n", "Type=APP\n", "LastDOM=Y\n", "Post=Y\n"})
        EXPECT_NE(second.find(line), std::string::npos) << line;
    // Sample sets no account, and an empty user name gets no key.
    EXPECT_EQ(second.find("User="), std::string::npos);
}

// Values as people edit them: lower case, missing keys, an over-long name,
// an older file's password, words no reader knows.
TEST_F(TaskExportFileTest, HandEditedValuesAreReadWithTheirDefaults)
{
    char oldPassword[128] = {};
    ScrambleString("pw", oldPassword, sizeof(oldPassword));
    // Two hex digits for each of the 128 bytes, and the ending zero.
    char hex[257];
    BytesToHex(reinterpret_cast<unsigned char*>(oldPassword), hex, 128);
    const std::string longName(70, 'L');
    ASSERT_TRUE(WriteWholeFile(m_file,
                               "[INFO]\r\nTasks=3\r\n"
                               "[TASK0]\r\nName=  Lower case  \r\nActive=y\r\nCycled=y\r\n"
                               "Window=max\r\nProcPriority=high\r\nType=msg\r\nLastDOM=y\r\n"
                               "Password=" + std::string(hex) + "\r\nUser=41\r\n"
                               "[TASK1]\r\nName=" + longName + "\r\n"
                               "[TASK2]\r\nName=Garbage\r\nType=XYZ\r\nWindow=tiny\r\n"
                               "ProcPriority=fast\r\nTime=abc\r\nActive=maybe\r\n"));
    // One record serves all three reads, so a value left over from TASK0 would show up among
    // TASK1's defaults.
    TaskRecord task;
    ReadExportedTask(m_file.c_str(), "TASK0", task);
    EXPECT_STREQ(task.Name, "Lower case");
    EXPECT_EQ(task.Active, 1);
    EXPECT_EQ(task.Cycled, 1);
    EXPECT_EQ(task.Window, 2);
    EXPECT_EQ(task.ProcPriority, HIGH_PRIORITY_CLASS);
    EXPECT_EQ(task.Type, TaskMessage);
    EXPECT_EQ(task.LastDOM, 1);
    // The writer leaves passwords out, but the reader still takes one from a file that has it.
    EXPECT_EQ(std::memcmp(task.Password, oldPassword, sizeof(oldPassword)), 0);
    EXPECT_EQ((unsigned char)task.User[0], 0x41);
    EXPECT_EQ(task.User[1], 0);  // digits missing from a short value give zeros

    ReadExportedTask(m_file.c_str(), "TASK1", task);
    // The 70 characters are cut to the 64 that fit.
    EXPECT_EQ(std::string(task.Name), longName.substr(0, 64));
    // Missing keys: the defaults.
    EXPECT_EQ(task.Active, 1);
    // Without its key a task is active but not cycled, so the two flags have different defaults.
    EXPECT_EQ(task.Cycled, 0);
    EXPECT_EQ(task.Days, 127);
    // 4097 is 4096 + 1, so bits 0 and 12 are set.
    EXPECT_EQ(task.Months, 4097);
    EXPECT_EQ(task.ExecLimit, -1);
    EXPECT_EQ(task.ExecCnt, -1);
    EXPECT_EQ(task.ExecDayLimit, -1);
    EXPECT_EQ(task.ActIntervalEnd, 1439);
    EXPECT_EQ(task.ProcPriority, NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(task.Type, TaskApplication);
    EXPECT_EQ(task.Command[0], '\0');
    EXPECT_EQ(task.LRun.Year, 0);

    // An unknown word for the type, window or priority gives the same result as a missing key.
    // Active does not work that way: "maybe" gives 0, while a missing key gives 1.
    ReadExportedTask(m_file.c_str(), "TASK2", task);
    EXPECT_EQ(task.Type, TaskApplication);
    EXPECT_EQ(task.Window, 0);
    EXPECT_EQ(task.ProcPriority, NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(task.Time, 0);
    EXPECT_EQ(task.Active, 0);
}

// The count is trusted only as far as the file holds sections below it.
// Texts that the profile functions would change on reading (enclosing
// quotes of either kind, outer blanks) come back exactly; plain texts are
// written as they are.
TEST_F(TaskExportFileTest, QuotesAndOuterBlanksRoundTrip)
{
    // Reading a value through the profile functions removes one enclosing pair of quotes and the
    // outer blanks. The writer therefore adds a pair of its own to a text that starts or ends with
    // a quote or a blank, and reading takes off just that pair. A single quote mark at one end is
    // enough: "Half with no closing mark is wrapped too.
    const struct {
        const char* value;
        const char* written;  // the line of "StartUp" in the file
    } cases[] = {
        {"C:\\Work Dir", "StartUp=C:\\Work Dir\n"},
        {"\"C:\\Work Dir\"", "StartUp=\"\"C:\\Work Dir\"\"\n"},
        {"'C:\\Single'", "StartUp=\"'C:\\Single'\"\n"},
        {"\"Half", "StartUp=\"\"Half\"\n"},
        {"Half\"", "StartUp=\"Half\"\"\n"},
        {" C:\\Lead", "StartUp=\" C:\\Lead\"\n"},
        {"C:\\Trail ", "StartUp=\"C:\\Trail \"\n"},
        {"\"", "StartUp=\"\"\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case starts without the file, so no line of the case before it can satisfy the
        // search.
        DeleteFileA(m_file.c_str());
        // The value also serves as the task's name, which tests the same quoting on a second key.
        TaskRecord task = EveryMinuteTask(c.value, "run.exe");
        std::snprintf(task.StartUp, sizeof(task.StartUp), "%s", c.value);
        std::snprintf(task.DaysOfMonth, sizeof(task.DaysOfMonth), "%s", "01");
        ASSERT_EQ(WriteExportedTask(m_file.c_str(), 0, task), 0u);
        EXPECT_NE(Section(m_file, "TASK0").find(c.written), std::string::npos)
            << Section(m_file, "TASK0");
        TaskRecord back;
        ReadExportedTask(m_file.c_str(), "TASK0", back);
        EXPECT_STREQ(back.StartUp, c.value);
        EXPECT_STREQ(back.DaysOfMonth, "01");
        // Names are trimmed on reading; their quotes come back.
        char name[sizeof(task.Name)];
        std::snprintf(name, sizeof(name), "%s", c.value);
        // The expected name goes through the same trimming: " C:\Lead" must come back as
        // "C:\Lead", while the StartUp text above keeps its blank.
        TrimSpaces(name);
        EXPECT_STREQ(back.Name, name);
    }
}

TEST_F(TaskExportFileTest, ContentsListTheSectionsThatExistBelowTheCount)
{
    // The announced number is the count as the file states it, with a negative or missing one
    // taken as 0. The sections are the numbers below it that exist, in rising order whatever their
    // order in the file, and "[task2]" counts despite its lower case. TASK01, TASKX, TASK-1 and a
    // bare TASK are not accepted as numbers.
    const struct {
        const char* text;
        int announced;
        std::vector<int> sections;
    } cases[] = {
        {"[INFO]\r\nTasks=3\r\n[TASK0]\r\nName=a\r\n[TASK1]\r\nName=b\r\n[TASK2]\r\nName=c\r\n", 3,
         {0, 1, 2}},
        {"[INFO]\r\nTasks=6\r\n[TASK4]\r\nName=e\r\n[TASK0]\r\nName=a\r\n[task2]\r\nName=c\r\n", 6,
         {0, 2, 4}},
        {"[INFO]\r\nTasks=2000000000\r\n[TASK0]\r\nName=a\r\n[TASK1999999999]\r\nName=z\r\n",
         2000000000, {0, 1999999999}},
        {"[INFO]\r\nTasks=2\r\n[TASK0]\r\nName=a\r\n[TASK1]\r\nName=b\r\n[TASK2]\r\nName=c\r\n", 2,
         {0, 1}},
        {"[INFO]\r\nTasks=4\r\n[TASK01]\r\nName=a\r\n[TASKX]\r\n[TASK-1]\r\n[TASK]\r\n", 4, {}},
        {"[INFO]\r\nTasks=-4\r\n[TASK0]\r\nName=a\r\n", 0, {}},
        {"[TASK0]\r\nName=a\r\n", 0, {}},
        {"", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteWholeFile(m_file, c.text));
        // With a count of 2000000000, trying each number in turn would take far too long, so the
        // work has to follow the sections in the file and not the count.
        const ExportFileContents contents = ReadExportFileContents(m_file.c_str());
        EXPECT_EQ(contents.announced, c.announced);
        EXPECT_EQ(contents.sections, c.sections);
    }
}

}  // namespace
