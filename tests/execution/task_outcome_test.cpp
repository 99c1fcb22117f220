// Executed, failed and shut-down tasks as the message server receives them:
// the lines reach the log file through the server's own passes.
#include "MsgLabels.h"
#include "MsgSvr.h"
#include "MsgSvrShutdownSender.h"
#include "MsgSvrTaskOutcome.h"
#include "ShutdownTask.h"
#include "TaskExecution.h"
#include "TestRegistry.h"
#include "TestTimes.h"
#include "TextUtils.h"
#include "exec_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace exectest;

namespace {

// Takes the place of the prompting host: it agrees to each run, refuses each retry and, on a
// shut-down of this computer, keeps what the log file held at that moment, so a test can tell
// whether the lines were out before going down.
class QuietHost : public ITaskExecutionHost {
public:
    explicit QuietHost(XMsgSvr& server) : m_server(server) {}
    void SetLog(const std::string& log) { m_log = log; }
    bool ConfirmTaskRun(const char*) override { return true; }
    bool OfferTaskRetry(const char*) override { return false; }
    void DeliverMessageTask(const char*, const char*) override {}
    // The shut-down as the executive runs it, with the message server's
    // sender; this computer's going down is what the test decides.
    void RunShutdownTask(const char*, const char* computers) override
    {
        CMsgSvrShutdownSender sender(m_server);
        // An empty list means this computer. With a name such as "SERVER1" the block is skipped,
        // so the sender keeps running and both recorded members stay as they were.
        if (std::string(computers).empty()) {
            sender.WriteOutAndStop();
            // Read only after the sender has written out and stopped; read any earlier, the file
            // could still lack the queued line.
            m_linesAtShutdown = ReadLog(m_log);
            m_senderRunningAtShutdown = m_server.IsSenderRunning();
        }
    }

    std::vector<std::string> m_linesAtShutdown;
    // Starts as true, so an EXPECT_FALSE on it passes only if the shut-down of this computer
    // really came through here.
    bool m_senderRunningAtShutdown = true;

private:
    XMsgSvr& m_server;
    std::string m_log;
};

// Monday 7 March 2005, 14:05.
TimeSnapshot TestSnapshot()
{
    return Snapshot(2005, 3, 7, 14, 5, 0, 1);
}

class TaskOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("outcome");
        m_log = m_folder + "zub.log";
        m_host.SetLog(m_log);
        m_key = TestScratchKeyPath();
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        DWORD on = 1;
        RegSetValueExA(handle, "LogF", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on),
                       sizeof on);
        // The size of a REG_SZ value counts the terminating null, hence the + 1.
        RegSetValueExA(handle, "LOG", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_log.c_str()),
                       static_cast<DWORD>(m_log.size() + 1));
        RegCloseKey(handle);
        m_server.LoadLabels(kUserExecutiveLabelBase);
        // The key path has to be set before ReadSettings, which then finds the log values written
        // above; the read is done under the server's lock.
        m_server.SetSettingsKeyPath(m_key.c_str());
        m_server.Lock();
        m_server.ReadSettings();
        m_server.Unlock();
    }

    void TearDown() override
    {
        (void)m_server.StopSenderThread();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
    }

    void Run(const TaskRecord& task)
    {
        // The outcome is queued by the time this returns, as the tests look at the queue or the
        // log right after Run.
        ExecutionJob job{task, 0, 0, TestSnapshot(), &m_host, &m_outcome};
        RunTaskExecution(job);
    }

    // Must stay declared before m_outcome and m_host: both are constructed with a reference to it,
    // and members are built in this order and destroyed in reverse.
    XMsgSvr m_server;
    CMsgSvrTaskOutcome m_outcome{m_server};
    std::string m_folder;
    std::string m_log;
    std::string m_key;
    QuietHost m_host{m_server};
};

TEST_F(TaskOutcomeTest, ExecutedAndFailedTasksReachTheLogAsTheirLines)
{
    Run(MakeTask("Good", TaskApplication, HelperCommand(m_folder + "h.log", "--sleep 0")));
    Run(MakeTask("Bad", TaskApplication, Quoted(m_folder + "missing.exe")));
    // No sender thread runs in this test, so both lines wait until ProcessQueue is called by hand.
    ASSERT_EQ(m_server.QueuedCount(), 2u);
    EXPECT_EQ(m_server.ProcessQueue(), 2);

    std::vector<std::string> lines = ReadLog(m_log);
    ASSERT_EQ(lines.size(), 2u);
    char expected[4096];
    TimeSnapshot snapshot = TestSnapshot();
    // Code 0 stands for an executed task. The snapshot is the same fixed one that Run uses, so the
    // whole line can be compared exactly.
    m_server.FormatLogLine({"Good", 0, snapshot}, expected, sizeof expected);
    EXPECT_EQ(lines[0], expected);
    EXPECT_NE(lines[0].find("Executed scheduled task \"Good\""), std::string::npos);
    // Windows error 2 is "file not found", from the missing program. The check stops after the
    // code and leaves the text behind it open.
    EXPECT_NE(lines[1].find("Error executing the task \"Bad\". Error: (2) "), std::string::npos)
        << lines[1];
}

// The shut-down task's line is queued before the shut-down runs, so going
// down writes it out; a shut-down of other computers leaves the sender alone.
TEST_F(TaskOutcomeTest, AShutDownTasksLineIsQueuedBeforeTheShutDown)
{
    ASSERT_EQ(m_server.StartSenderThread(), 0);
    Run(MakeTask("Evening", TaskShutDown, "SHUTDOWN"));
    EXPECT_FALSE(m_host.m_senderRunningAtShutdown);
    ASSERT_EQ(m_host.m_linesAtShutdown.size(), 1u);
    EXPECT_NE(m_host.m_linesAtShutdown[0].find("Executed scheduled task \"Evening\""),
              std::string::npos);

    // The first shut-down stopped the sender, so it is started again to show that the second one
    // leaves it running.
    ASSERT_EQ(m_server.StartSenderThread(), 0);
    TaskRecord others = MakeTask("Others", TaskShutDown, "REBOOT");
    CopyText(others.StartUp, sizeof others.StartUp, "SERVER1");
    Run(others);
    EXPECT_TRUE(m_server.IsSenderRunning());
}

}  // namespace
