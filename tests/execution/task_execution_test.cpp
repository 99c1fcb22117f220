/*
 * Runs whole tasks through the execution code and checks what it tells its host and its outcome
 * receiver, in which order, and what the started helper logs. Recorder plays both roles and turns
 * each call into a line of text, so a test compares one list of events. Most tests call
 * RunTaskExecution directly and can read the recorder afterwards; the two that use a separate
 * thread wait for the reported outcome first. A fixed time snapshot makes the expanded date macros
 * predictable.
 */
#include "DateMacros.h"
#include "ShutdownTask.h"
#include "TaskExecution.h"
#include "TaskLogon.h"
#include "TextCodecs.h"
#include "TestTasks.h"
#include "TestTimes.h"
#include "TextUtils.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace exectest;

namespace {

// Everything the thread tells its host and its outcome, in order.
class Recorder : public ITaskExecutionHost, public ITaskOutcome {
public:
    // A manual-reset event stays set once signalled, so WaitDone succeeds whether the report came
    // before or after the wait began, and may be called again.
    Recorder() { m_done = CreateEventA(nullptr, TRUE, FALSE, nullptr); }
    ~Recorder() override { CloseHandle(m_done); }

    bool ConfirmTaskRun(const char* text) override
    {
        Add("prompt");
        m_prompts.push_back(text);
        return m_answerRun;
    }
    // Uses up one prepared answer per box; with none left it declines, so an unexpected extra box
    // cannot loop forever. m_onRetry runs before the answer is returned, so what it changes is in
    // place for the next attempt.
    bool OfferTaskRetry(const char* text) override
    {
        Add("retry box");
        m_failures.push_back(text);
        bool retry = !m_retryAnswers.empty() && m_retryAnswers.front();
        if (!m_retryAnswers.empty())
            m_retryAnswers.erase(m_retryAnswers.begin());
        if (retry && m_onRetry)
            m_onRetry();
        return retry;
    }
    void DeliverMessageTask(const char* text, const char* recipients) override
    {
        Add(std::string("message ") + text + "|" + recipients);
    }
    void RunShutdownTask(const char* keyword, const char* computers) override
    {
        Add(std::string("shutdown ") + keyword + "|" + computers);
    }
    void Report(const TaskOutcome& outcome) override
    {
        // The event text is added before the signal, so a thread released by WaitDone finds it in
        // the list.
        Add(OutcomeText(outcome));
        SetEvent(m_done);
    }

    // Returns a copy made under the lock, since a task thread may still be adding events.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    bool WaitDone(DWORD ms) { return WaitForSingleObject(m_done, ms) == WAIT_OBJECT_0; }

    bool m_answerRun = true;
    std::vector<bool> m_retryAnswers;
    std::function<void()> m_onRetry;
    std::vector<std::string> m_prompts;
    std::vector<std::string> m_failures;

private:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_events;
    HANDLE m_done;
};

// Monday 7 March 2005, 14:05:30.
TimeSnapshot TestSnapshot()
{
    return Snapshot(2005, 3, 7, 14, 5, 30, 1);
}

class TaskExecutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("exec");
        m_log = m_folder + "helper.log";
        // Both variables belong to the whole process and are set again for each test. The folder
        // ends with a backslash, so "%ZUB5DIR%report" needs no separator between them.
        SetEnvironmentVariableA("ZUB5VAR", "value-x");
        SetEnvironmentVariableA("ZUB5DIR", m_folder.c_str());
    }

    void Run(const TaskRecord& task, int warn = 0, int repErr = 0)
    {
        ExecutionJob job{task, warn, repErr, TestSnapshot(), &m_recorder, &m_recorder};
        RunTaskExecution(job);
    }

    // The command after the date macros of the test's snapshot.
    static std::string AfterMacros(const std::string& text)
    {
        // ExpandDateMacros takes a writable, terminated buffer, hence the copy with a zero added.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        TimeSnapshot snapshot = TestSnapshot();
        return ExpandDateMacros(buffer.data(), snapshot);
    }

    Recorder m_recorder;
    std::string m_folder;
    std::string m_log;
};

TEST_F(TaskExecutionTest, ADeclinedPromptStartsNothingAndLogsNothing)
{
    std::string command = HelperCommand(m_log, "--sleep 0 %ZUB.YEAR%-%ZUB5VAR%");
    struct Case {
        const char* name;
        int type;
        std::string command;
    } cases[] = {
        {"program", TaskApplication, command},
        {"document", TaskDocument, "print|" + m_folder + "x.txt"},
        {"shut-down", TaskShutDown, "REBOOT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        recorder.m_answerRun = false;
        // Prompt and error box are both switched on and a fallback is given, so a declined task
        // that still went on to fail, ask again or use its fallback would show up in the events or
        // the log.
        ExecutionJob job{MakeTask(c.name, c.type, c.command, "", HelperCommand(m_log)), 1, 1,
                         TestSnapshot(), &recorder, &recorder};
        RunTaskExecution(job);
        EXPECT_EQ(recorder.Events(), std::vector<std::string>{"prompt"});
        // The prompt shows the command after the date macros, before the
        // environment variables.
        char expected[kTaskBoxTextSize];
        FormatRunPrompt(c.name, AfterMacros(c.command).c_str(), expected, sizeof expected);
        ASSERT_EQ(recorder.m_prompts.size(), 1u);
        EXPECT_EQ(recorder.m_prompts[0], expected);
    }
    // The expected prompt is built with AfterMacros, so its own result is pinned to fixed text
    // here: the year is replaced, the variable is not.
    EXPECT_EQ(AfterMacros("%ZUB.YEAR%-%ZUB5VAR%"), "2005-%ZUB5VAR%");
    Sleep(300);
    EXPECT_TRUE(ReadLog(m_log).empty()) << "something started";
}

// The prompt comes before the start and the outcome after it. The message task is given the same
// prompt setting yet produces no "prompt" event; its start-up folder field arrives as the
// recipients.
TEST_F(TaskExecutionTest, AnAcceptedPromptRunsTheTaskAndMessagesAreNeverAsked)
{
    Run(MakeTask("Backup", TaskApplication, HelperCommand(m_log, "--sleep 0")), 1);
    EXPECT_EQ(m_recorder.Events(), (std::vector<std::string>{"prompt", "executed Backup"}));
    EXPECT_NE(WaitForLine(m_log, "exit", 15000), "");

    Recorder messages;
    ExecutionJob job{MakeTask("Note", TaskMessage, "Hello", "."), 1, 1, TestSnapshot(),
                     &messages, &messages};
    RunTaskExecution(job);
    EXPECT_EQ(messages.Events(), (std::vector<std::string>{"message Hello|.", "executed Note"}));
}

TEST_F(TaskExecutionTest, AFailedStartOffersRetryAndIsReportedOnce)
{
    std::string missing = m_folder + "later.exe";
    std::string command = Quoted(missing) + " --log " + Quoted(m_log) + " --sleep 0 day-%ZUB.DAY%";
    char expected[kTaskBoxTextSize];
    FormatRunFailure("Nightly", AfterMacros(command).c_str(), ERROR_FILE_NOT_FOUND, expected,
                     sizeof expected);

    // Retry, it fails again, Cancel: two boxes, one error entry.
    m_recorder.m_retryAnswers = {true, false};
    Run(MakeTask("Nightly", TaskApplication, command), 0, 1);
    EXPECT_EQ(m_recorder.Events(), (std::vector<std::string>{"retry box", "retry box",
                                                             "failed Nightly 2"}));
    ASSERT_EQ(m_recorder.m_failures.size(), 2u);
    EXPECT_EQ(m_recorder.m_failures[0], expected);
    EXPECT_NE(m_recorder.m_failures[0].find("\n(2) "), std::string::npos);

    // Without RepErr: no box at all.
    Recorder quiet;
    ExecutionJob job{MakeTask("Nightly", TaskApplication, command), 0, 0, TestSnapshot(), &quiet,
                     &quiet};
    RunTaskExecution(job);
    EXPECT_EQ(quiet.Events(), std::vector<std::string>{"failed Nightly 2"});

    // The program turns up before Retry: the second start succeeds.
    Recorder later;
    later.m_retryAnswers = {true};
    // Copies the helper to the missing path while the box is open, so the same command finds a
    // program on its second start.
    later.m_onRetry = [&] { CopyFileA(HelperPath().c_str(), missing.c_str(), FALSE); };
    ExecutionJob again{MakeTask("Nightly", TaskApplication, command), 0, 1, TestSnapshot(),
                       &later, &later};
    RunTaskExecution(again);
    EXPECT_EQ(later.Events(), (std::vector<std::string>{"retry box", "executed Nightly"}));
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    EXPECT_TRUE(HasLine(ReadLog(m_log), "arg day-07"));
}

TEST_F(TaskExecutionTest, TheFallbackGetsItsDateMacrosAndEnvironmentAndCountsAsExecuted)
{
    // Macro names match in any case and may stand side by side: "%zub.day%%ZUB.MONTH3%" becomes
    // "07MAR" on 7 March. RepErr is on, but no box appears because the fallback's success counts
    // as the task's.
    std::string fallback =
        HelperCommand(m_log, "--sleep 0 d=%zub.day%%ZUB.MONTH3% e=%ZUB5VAR%");
    Run(MakeTask("Report", TaskApplication, Quoted(m_folder + "missing.exe"), "%ZUB5DIR%",
                 fallback),
        0, 1);
    EXPECT_EQ(m_recorder.Events(), std::vector<std::string>{"executed Report"});
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(m_log);
    EXPECT_TRUE(HasLine(lines, "arg d=07MAR"));
    EXPECT_TRUE(HasLine(lines, "arg e=value-x"));
}

// Date macros in command, start folder and fallback of every kind; environment
// variables only in programs and documents; the name is never touched.
TEST_F(TaskExecutionTest, MacrosAndVariablesAreExpandedWhereTheyBelong)
{
    // A program: its arguments and its start folder.
    std::string workFolder = m_folder + "work 2005\\";
    // The folder must exist under its expanded name: "%ZUB5DIR%work %ZUB.YEAR%\" leads to "work
    // 2005\" in the scratch folder, and a program cannot start in a folder that is not there.
    ASSERT_TRUE(CreateDirectoryA(workFolder.c_str(), nullptr));
    Run(MakeTask("Y %ZUB.YEAR%", TaskApplication,
                 HelperCommand(m_log, "--sleep 0 %ZUB.YEAR2%-%ZUB5VAR%"),
                 "%ZUB5DIR%work %ZUB.YEAR%\\"));
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    std::vector<std::string> lines = ReadLog(m_log);
    EXPECT_TRUE(HasLine(lines, "arg 05-value-x"));
    EXPECT_TRUE(SameFolder(LogValue(lines, "cwd"), workFolder)) << LogValue(lines, "cwd");

    // A document: the verb of its type, in the expanded file's folder.
    std::string docLog = m_folder + "doc.log";
    ScopedFileType type(docLog);
    ASSERT_TRUE(type.Registered());
    std::string document = m_folder + "report_2005" + type.Extension();
    ASSERT_TRUE(MakeEmptyFile(document));
    Run(MakeTask("Print", TaskDocument, "print|%ZUB5DIR%report_%ZUB.YEAR%" + type.Extension()));
    ASSERT_NE(WaitForLine(docLog, "exit", 15000), "");
    lines = ReadLog(docLog);
    EXPECT_TRUE(HasLine(lines, "arg verb-print"));
    EXPECT_TRUE(HasLine(lines, "arg " + document));
    EXPECT_TRUE(SameFolder(LogValue(lines, "cwd"), m_folder));

    // Messages and shut-downs: date macros only.
    Run(MakeTask("Say", TaskMessage, "Backup %ZUB.DAY% of %ZUB5VAR%",
                 ". , %ZUB5VAR%@example.com"));
    Run(MakeTask("Off", TaskShutDown, "REBOOT", "PC%ZUB.DAY%, %ZUB5VAR%"));
    // The order matters as well as the text: a message is delivered before its "executed" entry,
    // while a shut-down is requested after its entry, so the entry is left before the machine may
    // go down.
    EXPECT_EQ(m_recorder.Events(),
              (std::vector<std::string>{"executed Y %ZUB.YEAR%", "executed Print",
                                        "message Backup 07 of %ZUB5VAR%|. , %ZUB5VAR%@example.com",
                                        "executed Say", "executed Off",
                                        "shutdown REBOOT|PC07, %ZUB5VAR%"}));
}

TEST_F(TaskExecutionTest, LongTextsAreCutInTheBoxesNeverOverrun)
{
    std::string name(64, 'N');
    std::string command = "\"C:\\missing\\" + std::string(480, 'x') + ".exe\" %ZUB.YEAR%";
    // The text so far has 508 characters: 12 up to the last backslash, 480 times x and 16 more.
    // Padding with three y brings it to 511, and the check below makes sure MakeTask stored all of
    // it.
    command.resize(511, 'y');
    TaskRecord task = MakeTask(name, TaskApplication, command);
    ASSERT_EQ(std::strlen(task.Command), 511u);
    m_recorder.m_retryAnswers = {false};
    ExecutionJob job{task, 1, 1, TestSnapshot(), &m_recorder, &m_recorder};
    RunTaskExecution(job);
    ASSERT_EQ(m_recorder.m_prompts.size(), 1u);
    ASSERT_EQ(m_recorder.m_failures.size(), 1u);
    for (const std::string& text : {m_recorder.m_prompts[0], m_recorder.m_failures[0]}) {
        EXPECT_LT(text.size(), kTaskBoxTextSize);
        // The phrase must begin at the first quotation mark in the text. This shows that the full
        // 64-character name and the start of the command survive, so any cut falls further back.
        EXPECT_EQ(text.find("\"" + name + "\" task :\n\"C:\\missing\\xxx"), text.find('"'));
    }

    // Small buffers: cut and terminated, the byte after them untouched.
    char buffer[41];
    // The buffer has 41 bytes but the call is told 40: 39 characters and the terminator fill
    // indexes 0 to 39, and the # at index 40 reveals a write past the end.
    std::memset(buffer, '#', sizeof buffer);
    FormatRunFailure(name.c_str(), command.c_str(), ERROR_FILE_NOT_FOUND, buffer, 40);
    EXPECT_EQ(std::strlen(buffer), 39u);
    EXPECT_EQ(buffer[40], '#');
    std::memset(buffer, '#', sizeof buffer);
    FormatRunPrompt(name.c_str(), command.c_str(), buffer, 40);
    EXPECT_EQ(std::strlen(buffer), 39u);
    EXPECT_EQ(buffer[40], '#');
}

TEST_F(TaskExecutionTest, TheThreadWorksOnItsOwnCopyOfTheRecord)
{
    auto task = std::make_unique<TaskRecord>(
        MakeTask("Copied", TaskApplication, HelperCommand(m_log, "--sleep 0 original")));
    // The call returns once the thread is started, so overwriting and freeing the record below can
    // happen while the task is still running.
    ASSERT_EQ(StartTaskExecution(*task, 0, 0, TestSnapshot(), m_recorder, m_recorder), 0u);
    // The list that held the record is reloaded at once.
    std::memset(task.get(), 'Z', sizeof *task);
    task.reset();
    ASSERT_TRUE(m_recorder.WaitDone(15000));
    EXPECT_EQ(m_recorder.Events(), std::vector<std::string>{"executed Copied"});
    ASSERT_NE(WaitForLine(m_log, "exit", 15000), "");
    EXPECT_TRUE(HasLine(ReadLog(m_log), "arg original"));
}

// A run-as task whose account cannot log on: the logon's error, no fallback.
HANDLE FailingLogon(const char*, const char*, const char*, HMODULE)
{
    SetLastError(ERROR_LOGON_FAILURE);
    return nullptr;
}

BOOL RefusingStartWithLogon(const char*, const char*, const char*, DWORD, const char*, DWORD,
                            void*, const char*, const STARTUPINFOA*, PROCESS_INFORMATION*)
{
    SetLastError(0);
    return FALSE;
}

TEST_F(TaskExecutionTest, ARunAsTaskWhoseAccountCannotLogOnIsReportedWithoutFallback)
{
    // The logon fails first, so the third entry is not reached; it only completes the table.
    static const TaskLogonCalls calls{RefusingStartWithLogon, FailingLogon,
                                      StartProcessAsTokenUser};
    SetTaskLogonCalls(&calls);
    TaskRecord task = MakeTask("As other", TaskApplication, HelperCommand(m_log, "--sleep 0"),
                               "", HelperCommand(m_log, "--sleep 0 fallback"));
    ScrambleString("operator", task.User, sizeof task.User);
    ScrambleString("secret", task.Password, sizeof task.Password);
    Run(task, 0, 0);
    // No ASSERT stands between setting and resetting the table, so later tests do not inherit
    // these calls.
    SetTaskLogonCalls(nullptr);
    // 1326 is ERROR_LOGON_FAILURE, the error set by FailingLogon, not the 0 left by the refused
    // direct start.
    EXPECT_EQ(m_recorder.Events(), std::vector<std::string>{"failed As other 1326"});
    Sleep(300);
    EXPECT_TRUE(ReadLog(m_log).empty());
}

}  // namespace

namespace {

// A shut-down task whose keyword is none of the four (a damaged type byte, a
// foreign record): the task fails with an error entry, unasked, and nothing
// shuts down.
TEST_F(TaskExecutionTest, AShutDownTaskWithAnUnknownKeywordFailsAndShutsNothingDown)
{
    // Both prompt settings must give the same single entry: the keyword is checked before anybody
    // is asked, and no retry box appears although RepErr is 1, as a retry could not mend the
    // keyword.
    for (int warn : {0, 1}) {
        SCOPED_TRACE(warn);
        Recorder recorder;
        ExecutionJob job{MakeTask("Break", TaskShutDown, "Time for a break", "."), warn, 1,
                         TestSnapshot(), &recorder, &recorder};
        RunTaskExecution(job);
        EXPECT_EQ(recorder.Events(),
                  std::vector<std::string>{"failed Break " +
                                           std::to_string(kUnknownShutdownKeyword)});
    }
    // A known keyword in any case still reaches the shut-down.
    Run(MakeTask("Night", TaskShutDown, "reboot", "PC2"));
    // The keyword is handed on as written, in lower case, so the receiver must accept any case
    // too.
    EXPECT_EQ(m_recorder.Events(),
              (std::vector<std::string>{"executed Night", "shutdown reboot|PC2"}));
}

// A program with a terminate time: its "executed" entry is left as soon as it
// started, not after the wait, so a stop during the wait cannot lose it.
TEST_F(TaskExecutionTest, TheExecutedEntryOfAProgramWithAKillTimeIsLeftAtItsStart)
{
    TaskRecord task = MakeTask("Long", TaskApplication, HelperCommand(m_log, "--sleep 60000"));
    // 8 s is long enough to see the thread still waiting after the entry has arrived, and far
    // shorter than the helper's own sleep.
    task.Kill = 8;
    std::unique_ptr<ExecutionJob> job(
        new ExecutionJob{task, 0, 0, TestSnapshot(), &m_recorder, &m_recorder});
    ULONGLONG start = NowMs();
    // The thread gets a raw pointer, so release() gives up ownership here; the test must not touch
    // the job afterwards.
    HANDLE thread = CreateThread(nullptr, 0, TaskExecutionThread, job.release(), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(m_recorder.WaitDone(10000));
    EXPECT_LT(NowMs() - start, 10000u);
    EXPECT_EQ(m_recorder.Events(), std::vector<std::string>{"executed Long"});
    // The thread still waits for the terminate time, then ends the program.
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // Waiting for the thread also keeps m_recorder alive for as long as the job may use it.
    EXPECT_EQ(WaitForSingleObject(thread, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(thread);
    // The list is checked again because ending the program must not add a second entry.
    EXPECT_EQ(m_recorder.Events(), std::vector<std::string>{"executed Long"});
}

}  // namespace
