// Shut-down and message tasks run by the task execution thread against a real
// message server: its sender thread, its log file and mails to the harness's
// SMTP server. The shut-down and network calls still go to the fakes.
#include "SmtpPeer.h"

#include "MessageTask.h"
#include "MsgSvr.h"
#include "MsgSvrMailQueue.h"
#include "MsgSvrShutdownSender.h"
#include "MsgSvrTaskOutcome.h"
#include "ShutdownTask.h"
#include "TaskExecution.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TextUtils.h"
#include "task_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The executive's side of the execution thread: no prompts, and the message
// and shut-down tasks handed to the engine's own operations.
class CExecutiveStandIn : public ITaskExecutionHost {
public:
    explicit CExecutiveStandIn(XMsgSvr& server) : m_mails(server), m_sender(server) {}
    bool ConfirmTaskRun(const char*) override { return true; }
    bool OfferTaskRetry(const char*) override { return false; }
    void DeliverMessageTask(const char* text, const char* recipients) override
    {
        ::DeliverMessageTask(m_popups, m_mails, text, nullptr, recipients);
    }
    void RunShutdownTask(const char* keyword, const char* computers) override
    {
        ::RunShutdownTask(keyword, computers, &m_sender);
    }

private:
    CRecordingHost m_popups;
    CMsgSvrMailQueue m_mails;
    CMsgSvrShutdownSender m_sender;
};

class TasksWithMessageServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        char path[MAX_PATH * 2];
        std::snprintf(path, sizeof path, "%szubtasks-%lu.log", temp, GetCurrentProcessId());
        m_logPath = path;
        DeleteFileA(m_logPath.c_str());
        m_keyPath = TestScratchKeyPath();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_keyPath.c_str());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_keyPath.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &m_key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_TRUE(m_peer.Open()) << m_peer.Error();
        SetTextOrFail(m_key, "LOG", m_logPath.c_str());
        SetDwordOrFail(m_key, "LogF", 1);
        SetTextOrFail(m_key, "SMTPSvr", "127.0.0.1");
        SetTextOrFail(m_key, "RetAddr", "zub@example.com");

        m_server.LoadLabels(kUserExecutiveLabelBase);
        m_server.SetSystemMode(0);
        m_server.SetSettingsKeyPath(m_keyPath.c_str());
        m_server.SetMailPort(m_peer.Port());
        // The settings as a running executive's server has long read them.
        m_server.Lock();
        m_server.ReadSettings();
        m_server.Unlock();
        ASSERT_EQ(m_server.StartSenderThread(), 0);
    }

    void TearDown() override
    {
        m_server.StopSenderThread();
        if (m_key != nullptr)
            RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_keyPath.c_str());
        DeleteFileA(m_logPath.c_str());
    }

    // Runs one task as the tick's execution thread does.
    void RunTask(const char* name, int type, const char* command, const char* list)
    {
        ExecutionJob job{};
        CopyText(job.record.Name, sizeof job.record.Name, name);
        CopyText(job.record.Command, sizeof job.record.Command, command);
        CopyText(job.record.StartUp, sizeof job.record.StartUp, list);
        job.record.Type = static_cast<int8_t>(type);
        job.warn = 0;
        job.repErr = 0;
        GetTimeSnapshot(&job.snapshot);
        job.host = &m_host;
        job.outcome = &m_outcome;
        RunTaskExecution(job);
    }

    // Waits (bounded: two sender cycles) until the queue is empty.
    bool WaitForEmptyQueue()
    {
        for (int i = 0; i < 500; ++i) {
            if (m_server.QueuedCount() == 0)
                return true;
            Sleep(100);
        }
        return false;
    }

    // Waits (bounded) until the peer has received `count` mails.
    bool WaitForMails(int count)
    {
        for (int i = 0; i < 300; ++i) {
            if (m_peer.CountMails() >= count)
                return true;
            Sleep(100);
        }
        return false;
    }

    bool LogHasLine(const char* label, const char* name)
    {
        std::string log = ReadWholeFile(m_logPath);
        return log.find(label) != std::string::npos && log.find(name) != std::string::npos;
    }

    CFakeSeams m_seams;
    std::string m_logPath;
    std::string m_keyPath;
    HKEY m_key = nullptr;
    CSmtpPeer m_peer;
    XMsgSvr m_server;
    CMsgSvrTaskOutcome m_outcome{m_server};
    CExecutiveStandIn m_host{m_server};
};

TEST_F(TasksWithMessageServerTest, ShutDownOfOtherComputersLeavesLogLinesAndMailsFlowing)
{
    RunTask("Turn off the lab", TaskShutDown, "SHUTDOWN", "PC2, PC3");
    EXPECT_TRUE(m_server.IsSenderRunning());
    std::vector<std::string> events = TheEvents().Events();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "initiate PC3 restart=0 timeout=20 force=1 "
                        "notice=The computer is about to shut down."),
              events.end());

    // A later task's line and mail go out through the running sender thread;
    // its network recipient is skipped without a network library, and the
    // task is still logged as executed.
    TheNetwork().present = false;
    RunTask("Later note", TaskMessage, "Lab is off", "SERVER1, ops@example.com");
    ASSERT_TRUE(WaitForEmptyQueue());
    EXPECT_TRUE(LogHasLine("Executed scheduled task", "Turn off the lab"));
    EXPECT_TRUE(LogHasLine("Executed scheduled task", "Later note"));
    // The sender takes a mail off the queue before its session ends: wait
    // for the peer to have it before closing the peer.
    ASSERT_TRUE(WaitForMails(1));
    ASSERT_TRUE(m_peer.Close());
    ASSERT_EQ(m_peer.CountMails(), 1);
    EXPECT_NE(m_peer.Envelope(1).find("to ops@example.com"), std::string::npos) << m_peer.Envelope(1);
    EXPECT_NE(m_peer.Mail(1).find("Lab is off"), std::string::npos);
    EXPECT_NE(m_peer.Mail(1).find("Zub Scheduler message"), std::string::npos);
}

TEST_F(TasksWithMessageServerTest, ShutDownOfThisComputerStopsTheSenderUnlessItFails)
{
    // The system refuses to go down: the line was written out before the
    // attempt, and sending resumes.
    CFakeSeams::FailExitWindows(true);
    RunTask("Night off", TaskShutDown, "TURNOFF", "");
    EXPECT_TRUE(LogHasLine("Executed scheduled task", "Night off"));
    EXPECT_TRUE(m_server.IsSenderRunning());

    // This computer goes down: the task's line is written out before, and
    // the sender stays stopped.
    CFakeSeams::FailExitWindows(false);
    RunTask("Night off again", TaskShutDown, "TURNOFF", ".");
    EXPECT_TRUE(LogHasLine("Executed scheduled task", "Night off again"));
    EXPECT_FALSE(m_server.IsSenderRunning());
}

}  // namespace
