// The queue and its three passes: which entries reach the log file, the
// event-log sink and the mail, in which order, and what a stop or a second
// run of the queue does.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeClock.h"
#include "MsgSvr.h"
#include "MsgSvrMailQueue.h"
#include "MsgSvrShutdownSender.h"
#include "MsgSvrTaskOutcome.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// What the passes handed on, in the order they did it; shared by the fakes.
class Journal {
public:
    void Add(const std::string& item)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_items.push_back(item);
    }
    std::vector<std::string> Items()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_items;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_items;
};

class RecordingSink : public IEventLogSink {
public:
    explicit RecordingSink(Journal& journal) : m_journal(journal) {}
    bool Open() override
    {
        ++m_opened;
        return true;
    }
    bool Report(const XMsgInfo& entry) override
    {
        m_journal.Add("event " + entry.m_logLine);
        if (m_onReport)
            m_onReport();
        return true;
    }
    void Close() override { ++m_closed; }

    Journal& m_journal;
    int m_opened = 0;
    int m_closed = 0;
    std::function<void()> m_onReport;
};

class RecordingTransport : public IMailTransport {
public:
    explicit RecordingTransport(Journal& journal) : m_journal(journal) {}
    bool SendMail(const OutgoingMail& mail) override
    {
        m_journal.Add("mail " + mail.m_subject + " to " + mail.m_to + " from " + mail.m_sender);
        if (m_onSend)
            m_onSend();
        return true;
    }
    Journal& m_journal;
    std::function<void()> m_onSend;
};

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = ScratchFolder();
        m_logPath = m_folder + "\\run.log";
        DeleteFileA(m_logPath.c_str());
        m_server.LoadLabels(kUserExecutiveLabelBase);
        m_server.SetEventLogSink(&m_sink);
        m_server.SetMailTransportFactory([this](int) {
            auto transport = std::make_unique<RecordingTransport>(m_journal);
            m_transport = transport.get();
            transport->m_onSend = [this] {
                if (m_onSend)
                    m_onSend();
            };
            return transport;
        });
        Configure(true, true, true, true);
    }

    void TearDown() override
    {
        DeleteFileA(m_logPath.c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    void Configure(bool logF, bool evLog, bool emailLog, bool smtpServer)
    {
        XMsgSettings settings;
        settings.m_logF = logF;
        settings.m_log = m_logPath;
        settings.m_evLog = evLog;
        settings.m_emailLog = emailLog;
        settings.m_smtpSvr = smtpServer ? "mail.example.com" : "";
        settings.m_smtpServerSet = smtpServer;
        settings.m_logEmailAddr = "ops@example.com";
        settings.m_retAddr = "zub@example.com";
        m_server.ApplySettings(settings);
    }

    int QueueError(const char* line, const TimeSnapshot& when)
    {
        return m_server.QueueErrorEntry("report", line, &when);
    }

    int QueueLog(const char* line, const TimeSnapshot& when)
    {
        return m_server.QueueLogEntry("", line, &when);
    }

    std::vector<std::string> LogLines() { return SplitCrLf(ReadWholeFile(m_logPath)); }

    std::string m_folder;
    std::string m_logPath;
    Journal m_journal;
    RecordingSink m_sink{m_journal};
    RecordingTransport* m_transport = nullptr;
    std::function<void()> m_onSend;
    XMsgSvr m_server;
    TimeSnapshot m_at1000 = Snapshot(2005, 3, 7, 10, 0, 0, 1);
    TimeSnapshot m_at1001 = Snapshot(2005, 3, 7, 10, 1, 0, 1);
    TimeSnapshot m_at1005 = Snapshot(2005, 3, 7, 10, 5, 0, 1);
};

using Items = std::vector<std::string>;

TEST_F(MessageQueueTest, RoutingOfEachKindOfEntryBySettings)
{
    enum Kind { ErrorEntry, LogEntry, MessageMail };
    struct Case {
        const char* name;
        Kind kind;
        bool logF, evLog, emailLog, smtpServer;
        bool logged;
        Items handedOn;  // event log and mail, in order
    };
    const std::string errorMail = "mail Zub Scheduler Error report to ops@example.com from zub@example.com";
    const std::string messageMail = "mail Hello to a@example.com from zub@example.com";
    const Case cases[] = {
        {"error, everything on", ErrorEntry, true, true, true, true, true,
         {"event line", errorMail}},
        {"error, no log file", ErrorEntry, false, true, true, true, false,
         {"event line", errorMail}},
        {"error, no event log", ErrorEntry, true, false, true, true, true, {errorMail}},
        {"error, reports not mailed", ErrorEntry, true, true, false, true, true, {"event line"}},
        {"error, no SMTP server", ErrorEntry, true, true, true, false, true, {"event line"}},
        {"error, everything off", ErrorEntry, false, false, false, false, false, {}},
        {"executed task, everything on", LogEntry, true, true, true, true, true, {}},
        {"executed task, no log file", LogEntry, false, true, true, true, false, {}},
        {"message mail, reports not mailed", MessageMail, true, true, false, true, false,
         {messageMail}},
        {"message mail, no SMTP server", MessageMail, true, true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        RecordingSink sink(journal);
        XMsgSvr server;
        server.SetEventLogSink(&sink);
        server.SetMailTransportFactory(
            [&journal](int) { return std::make_unique<RecordingTransport>(journal); });
        XMsgSettings settings;
        settings.m_logF = c.logF;
        settings.m_log = m_logPath;
        settings.m_evLog = c.evLog;
        settings.m_emailLog = c.emailLog;
        settings.m_smtpSvr = c.smtpServer ? "mail.example.com" : "";
        settings.m_smtpServerSet = c.smtpServer;
        settings.m_logEmailAddr = "ops@example.com";
        settings.m_retAddr = "zub@example.com";
        server.ApplySettings(settings);
        DeleteFileA(m_logPath.c_str());

        if (c.kind == ErrorEntry)
            server.QueueErrorEntry("report", "line", &m_at1000);
        else if (c.kind == LogEntry)
            server.QueueLogEntry("", "line", &m_at1000);
        else
            server.QueueMessageMail("a@example.com", nullptr, "Hello", "text");

        EXPECT_EQ(1, server.ProcessQueue());
        EXPECT_EQ(0u, server.QueuedCount());
        EXPECT_EQ(c.handedOn, journal.Items());
        if (c.logged)
            EXPECT_EQ(Items{"line"}, LogLines());
        else
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_logPath.c_str()));
    }
}

// An error entry is written to the log before the sink sees it, and handed to
// the sink before it is mailed.
TEST_F(MessageQueueTest, PassesRunLogThenEventLogThenMail)
{
    std::string logAtReport;
    m_sink.m_onReport = [this, &logAtReport] { logAtReport = ReadWholeFile(m_logPath); };
    QueueError("failed", m_at1000);
    EXPECT_EQ(1, m_server.ProcessQueue());
    EXPECT_EQ("failed\r\n", logAtReport);
    EXPECT_EQ((Items{"event failed",
                     "mail Zub Scheduler Error report to ops@example.com from zub@example.com"}),
              m_journal.Items());
    EXPECT_EQ(1, m_sink.m_opened);
    EXPECT_EQ(1, m_sink.m_closed);
}

TEST_F(MessageQueueTest, TimeOrderWithMessageMailsFirstAndTiesInQueueingOrder)
{
    EXPECT_EQ(1, QueueLog("A 10:05", m_at1005));
    EXPECT_EQ(2, QueueError("B 10:01", m_at1001));
    EXPECT_EQ(3, QueueLog("C 10:05", m_at1005));
    EXPECT_EQ(4, QueueError("D 10:00", m_at1000));
    EXPECT_EQ(5, QueueLog("E 10:05", m_at1005));
    EXPECT_EQ(6, m_server.QueueMessageMail("a@example.com", "", "Late", "text"));

    EXPECT_EQ(6, m_server.ProcessQueue());
    EXPECT_EQ((Items{"D 10:00", "B 10:01", "A 10:05", "C 10:05", "E 10:05"}), LogLines());
    EXPECT_EQ((Items{"event D 10:00", "event B 10:01",
                     "mail Late to a@example.com from zub@example.com",
                     "mail Zub Scheduler Error report to ops@example.com from zub@example.com",
                     "mail Zub Scheduler Error report to ops@example.com from zub@example.com"}),
              m_journal.Items());
}

TEST_F(MessageQueueTest, IdsStartAtOneAndKeepGrowingAcrossCycles)
{
    EXPECT_EQ(1, QueueLog("a", m_at1000));
    EXPECT_EQ(2, m_server.QueueMessageMail(nullptr, nullptr, "s", "b"));
    EXPECT_EQ(2, m_server.ProcessQueue());
    EXPECT_EQ(0, m_server.ProcessQueue());
    EXPECT_EQ(3, QueueError("c", m_at1000));
    EXPECT_EQ(4, QueueLog("d", m_at1000));
}

// Without a recipient the mail goes to LogEmailAddr; without a sender it is
// sent from RetAddr as it stood when the entry was queued.
TEST_F(MessageQueueTest, MessageMailTakesItsDefaultsWhenQueued)
{
    m_server.QueueMessageMail(nullptr, nullptr, "One", "x");
    m_server.QueueMessageMail("", "me@example.com", "Two", "x");
    XMsgSettings changed;
    changed.m_smtpSvr = "mail.example.com";
    changed.m_smtpServerSet = true;
    changed.m_retAddr = "new@example.com";
    changed.m_logEmailAddr = "new-ops@example.com";
    m_server.ApplySettings(changed);
    m_server.ProcessQueue();
    EXPECT_EQ((Items{"mail One to ops@example.com from zub@example.com",
                     "mail Two to ops@example.com from me@example.com"}),
              m_journal.Items());
}

// What a message task queues through the engine's interface.
TEST_F(MessageQueueTest, MessageTaskMailsGoOutWithTheMessageSubject)
{
    CMsgSvrMailQueue mails(m_server);
    IMessageMailQueue& queue = mails;
    queue.QueueMessageMail("friend@example.com", "Lunch at noon");
    EXPECT_EQ(1u, m_server.QueuedCount());
    EXPECT_EQ(1, m_server.ProcessQueue());
    EXPECT_EQ((Items{"mail Zub Scheduler message to friend@example.com from zub@example.com"}),
              m_journal.Items());
}

// What task execution reports through the engine's interface: a log line for
// a task that ran, an error entry for one that failed. Before this computer
// shuts down, the queue is written out at once and the sender thread stopped;
// when that shut-down fails the sender starts again.
TEST_F(MessageQueueTest, TaskOutcomesBecomeEntries)
{
    m_server.SetLocales(kEnglishUs, kEnglishUs);
    m_server.SetSettingsKeyPath("Software\\ZubTests\\NoSuchKey");
    CMsgSvrTaskOutcome outcomes(m_server);
    ITaskOutcome& outcome = outcomes;
    outcome.Report({"Ran", 0, m_at1000});
    outcome.Report({"Failed", 2, m_at1001});
    EXPECT_EQ(2, m_server.ProcessQueue());
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("3/7/2005 10:00 Executed scheduled task \"Ran\"", lines[0]);
    EXPECT_EQ(0u, lines[1].find("3/7/2005 10:01 Error executing the task \"Failed\". Error: (2) "));
    Items items = m_journal.Items();
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(0u, items[0].find("event 3/7/2005 10:01 Error executing the task"));

    ASSERT_EQ(0, m_server.StartSenderThread());
    // The sender's own cycle finds no settings; the flush runs with these.
    Sleep(300);
    Configure(true, true, true, true);
    CMsgSvrShutdownSender senders(m_server);
    IShutdownSender& sender = senders;
    outcome.Report({"Shut down", 0, m_at1005});
    sender.WriteOutAndStop();
    EXPECT_FALSE(m_server.IsSenderRunning());
    EXPECT_EQ(0u, m_server.QueuedCount());
    lines = LogLines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("3/7/2005 10:05 Executed scheduled task \"Shut down\"", lines[2]);
    sender.StartAgain();
    EXPECT_TRUE(m_server.IsSenderRunning());
}

// A stop ends the passes at once and leaves what they did not reach queued;
// the stop's own write-out then does the rest, each step once.
TEST_F(MessageQueueTest, StopDuringTheEventLogPassLeavesTheRestForTheWriteOut)
{
    for (const char* line : {"1", "2", "3", "4"})
        QueueError(line, m_at1000);
    int reports = 0;
    m_sink.m_onReport = [this, &reports] {
        if (++reports == 2)
            m_server.RequestStop();
    };
    EXPECT_EQ(0, m_server.ProcessQueue());
    EXPECT_EQ((Items{"1", "2", "3", "4"}), LogLines());
    EXPECT_EQ((Items{"event 1", "event 2"}), m_journal.Items());
    EXPECT_EQ(4u, m_server.QueuedCount());

    EXPECT_EQ(4, m_server.StopAndWriteOut());
    EXPECT_EQ((Items{"1", "2", "3", "4"}), LogLines());
    Items items = m_journal.Items();
    ASSERT_EQ(8u, items.size());
    EXPECT_EQ("event 3", items[2]);
    EXPECT_EQ("event 4", items[3]);
    EXPECT_EQ(0u, m_server.QueuedCount());
}

TEST_F(MessageQueueTest, StopDuringTheMailPassLeavesTheRestForTheWriteOut)
{
    for (const char* line : {"1", "2", "3"})
        QueueError(line, m_at1000);
    m_onSend = [this] { m_server.RequestStop(); };
    EXPECT_EQ(1, m_server.ProcessQueue());
    Items items = m_journal.Items();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("mail Zub Scheduler Error report to ops@example.com from zub@example.com",
              items[3]);
    EXPECT_EQ(2u, m_server.QueuedCount());

    m_onSend = nullptr;
    EXPECT_EQ(2, m_server.StopAndWriteOut());
    EXPECT_EQ(6u, m_journal.Items().size());
    EXPECT_EQ((Items{"1", "2", "3"}), LogLines());
    EXPECT_EQ(0u, m_server.QueuedCount());
}

// At a stop the queue is written out and its mails sent; with no time left
// for the mails they are dropped and one line in the log says how many.
TEST_F(MessageQueueTest, TheStopsWriteOutSendsTheMailsWithinItsTime)
{
    QueueError("failed", m_at1000);
    QueueLog("ran", m_at1001);
    m_server.QueueMessageMail("a@example.com", nullptr, "s", "t");
    EXPECT_EQ(3, m_server.StopAndWriteOut());
    EXPECT_EQ((Items{"failed", "ran"}), LogLines());
    EXPECT_EQ((Items{"event failed", "mail s to a@example.com from zub@example.com",
                     "mail Zub Scheduler Error report to ops@example.com from zub@example.com"}),
              m_journal.Items());

    DeleteFileA(m_logPath.c_str());
    QueueError("late", m_at1005);
    m_server.QueueMessageMail("a@example.com", nullptr, "s", "t");
    EXPECT_EQ(2, m_server.StopAndWriteOut(0));
    Items lines = LogLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("late", lines[0]);
    EXPECT_NE(lines[1].find(" 2 mails could not be sent before the scheduler stopped"),
              std::string::npos)
        << lines[1];
    EXPECT_EQ(0u, m_server.QueuedCount());
}

// The mail pass starts no mail after its time; the mails it did not reach go
// in the next cycle, each once, and the log lines are never held up.
TEST_F(MessageQueueTest, TheMailPassIsBoundedAndLeavesTheRestForTheNextCycle)
{
    m_server.SetMailPassTime(300);
    m_onSend = [] { Sleep(250); };
    for (const char* subject : {"m1", "m2", "m3", "m4"})
        m_server.QueueMessageMail("a@example.com", nullptr, subject, "t");
    QueueLog("ran", m_at1000);
    EXPECT_EQ(3, m_server.ProcessQueue());  // two mails and the log entry
    EXPECT_EQ((Items{"ran"}), LogLines());
    EXPECT_EQ(2u, m_journal.Items().size());
    EXPECT_EQ(2u, m_server.QueuedCount());
    QueueLog("next", m_at1001);
    EXPECT_EQ(3, m_server.ProcessQueue());
    EXPECT_EQ((Items{"ran", "next"}), LogLines());
    EXPECT_EQ((Items{"mail m1 to a@example.com from zub@example.com",
                     "mail m2 to a@example.com from zub@example.com",
                     "mail m3 to a@example.com from zub@example.com",
                     "mail m4 to a@example.com from zub@example.com"}),
              m_journal.Items());
    EXPECT_EQ(0u, m_server.QueuedCount());
}

// Lines a log file that cannot be opened does not take stay queued, within a
// bound: beyond it the oldest go, and the first line written says how many.
TEST_F(MessageQueueTest, LinesTheLogCannotTakeStayQueuedWithinABound)
{
    // A folder of the log's name: the log cannot be opened.
    ASSERT_TRUE(CreateDirectoryA(m_logPath.c_str(), nullptr));
    CFakeClock clock;
    CClockOverride useClock(clock);
    Configure(true, false, false, false);
    const size_t total = XMsgSvr::kHeldLogLineLimit + 3;
    for (size_t i = 0; i < total; ++i)
        QueueLog(("line " + std::to_string(i)).c_str(), m_at1000);
    EXPECT_EQ(0, m_server.ProcessQueue());
    EXPECT_EQ(XMsgSvr::kHeldLogLineLimit, m_server.QueuedCount());
    ASSERT_TRUE(RemoveDirectoryA(m_logPath.c_str()));

    EXPECT_EQ(static_cast<int>(XMsgSvr::kHeldLogLineLimit), m_server.ProcessQueue());
    Items lines = LogLines();
    ASSERT_EQ(XMsgSvr::kHeldLogLineLimit + 1, lines.size());
    EXPECT_NE(lines[0].find(" 3 log lines were lost"), std::string::npos) << lines[0];
    EXPECT_EQ("line 3", lines[1]);
    EXPECT_EQ("line " + std::to_string(total - 1), lines.back());
    EXPECT_EQ(0u, m_server.QueuedCount());
}

// An entry queued while a cycle runs waits for the next cycle, where it gets
// all its passes; it is not dropped by the mail pass of the cycle that did
// not log it.
TEST_F(MessageQueueTest, EntryQueuedDuringACycleWaitsForTheNextOne)
{
    QueueError("first", m_at1000);
    bool queued = false;
    m_sink.m_onReport = [this, &queued] {
        if (!queued) {
            queued = true;
            QueueError("second", m_at1000);
        }
    };
    EXPECT_EQ(1, m_server.ProcessQueue());
    EXPECT_EQ(1u, m_server.QueuedCount());
    EXPECT_EQ(1, m_server.ProcessQueue());
    EXPECT_EQ((Items{"first", "second"}), LogLines());
    Items items = m_journal.Items();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("event second", items[2]);
}

TEST_F(MessageQueueTest, EntryNotMarkedQueuedIsPassedOver)
{
    m_server.QueueErrorEntry("report", "held", &m_at1000, 0);
    QueueLog("kept", m_at1000);
    EXPECT_EQ(1, m_server.ProcessQueue());
    EXPECT_EQ(Items{"kept"}, LogLines());
    EXPECT_EQ(1u, m_server.QueuedCount());
}

// A flush on another thread while the sender's run is in the middle of a
// mail: each entry is written and sent exactly once.
TEST_F(MessageQueueTest, TwoRunsAtOnceNeverHandleAnEntryTwice)
{
    HANDLE inMail = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> mails{0};
    m_onSend = [&] {
        if (++mails == 1) {
            SetEvent(inMail);
            WaitForSingleObject(release, 10000);
        }
    };
    for (const char* line : {"1", "2", "3"})
        QueueError(line, m_at1000);

    std::atomic<int> firstDropped{-1};
    std::thread first([&] { firstDropped = m_server.ProcessQueue(); });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(inMail, 10000));
    QueueError("4", m_at1001);
    std::atomic<int> secondDropped{-1};
    std::thread second([&] { secondDropped = m_server.ProcessQueue(); });
    // Queueing never waits for a run, even one stuck in a mail.
    EXPECT_EQ(5, m_server.QueueMessageMail("x@example.com", nullptr, "s", "b"));
    Sleep(200);
    SetEvent(release);
    first.join();
    second.join();

    EXPECT_EQ(5, firstDropped + secondDropped);
    EXPECT_EQ(0u, m_server.QueuedCount());
    EXPECT_EQ((Items{"1", "2", "3", "4"}), LogLines());
    Items items = m_journal.Items();
    int errorMails = 0;
    int messageMails = 0;
    for (const std::string& item : items) {
        if (item.rfind("mail Zub Scheduler Error report", 0) == 0)
            ++errorMails;
        if (item.rfind("mail s to x@example.com", 0) == 0)
            ++messageMails;
    }
    EXPECT_EQ(4, errorMails);
    EXPECT_EQ(1, messageMails);
    EXPECT_EQ(4, static_cast<int>(std::count_if(items.begin(), items.end(), [](const std::string& s) {
                  return s.rfind("event ", 0) == 0;
              })));
    CloseHandle(inMail);
    CloseHandle(release);
}

TEST_F(MessageQueueTest, LineBreaksInALogLineBecomeBlanksInTheFile)
{
    char line[4096];
    m_server.SetLocales(kEnglishUs, kEnglishUs);
    m_server.FormatLogLine({"Back\r\nup\nnow\r", 0, m_at1000}, line, sizeof(line));
    m_server.QueueLogEntry("", line, &m_at1000);
    m_server.ProcessQueue();
    EXPECT_EQ("3/7/2005 10:00 Executed scheduled task \"Back  up now \"\r\n",
              ReadWholeFile(m_logPath));
}

TEST_F(MessageQueueTest, LogPathIsExpandedForEnvironmentVariables)
{
    SetEnvironmentVariableA("ZUB_TEST_LOG_FOLDER", m_folder.c_str());
    XMsgSettings settings;
    settings.m_logF = true;
    settings.m_log = "%ZUB_TEST_LOG_FOLDER%\\run.log";
    m_server.ApplySettings(settings);
    QueueLog("expanded", m_at1000);
    m_server.ProcessQueue();
    EXPECT_EQ("expanded\r\n", ReadWholeFile(m_logPath));
}

TEST_F(MessageQueueTest, LogIsAppendedAcrossCycles)
{
    ASSERT_TRUE(WriteWholeFile(m_logPath, "earlier\r\n"));
    QueueLog("one", m_at1000);
    m_server.ProcessQueue();
    QueueLog("two", m_at1000);
    m_server.ProcessQueue();
    EXPECT_EQ((Items{"earlier", "one", "two"}), LogLines());
}

// Two stops at once (two shut-down tasks, or one racing the exit) and a start
// right after them: the thread is stopped once, and the started one runs on
// until a later stop ends it.
TEST(MessageSenderTest, TwoStopsAtOnceAndAStartLeaveOneRunningSender)
{
    XMsgSvr server;
    server.SetSettingsKeyPath("Software\\ZubTests\\NoSuchKey");
    server.SetMailTransportFactory(nullptr);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0, server.StartSenderThread());
        std::thread first([&] { server.StopSenderThread(); });
        std::thread second([&] { server.StopSenderThread(); });
        first.join();
        second.join();
        EXPECT_FALSE(server.IsSenderRunning());
        ASSERT_EQ(0, server.StartSenderThread());
        std::thread racing([&] { server.StopSenderThread(); });
        racing.join();
        ASSERT_EQ(0, server.StartSenderThread());
        Sleep(50);
        EXPECT_TRUE(server.IsSenderRunning());
        EXPECT_EQ(XMsgSvr::kRunning, server.GetStopState());
        server.StopSenderThread();
        EXPECT_FALSE(server.IsSenderRunning());
    }
}

TEST(MessageSenderTest, StopReturnsWithinASecondWhenIdle)
{
    XMsgSvr server;
    server.SetSettingsKeyPath("Software\\ZubTests\\NoSuchKey");
    server.SetMailTransportFactory(nullptr);
    ASSERT_EQ(0, server.StartSenderThread());
    EXPECT_TRUE(server.IsSenderRunning());
    Sleep(700);  // the first cycle is over; the thread waits
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(0, server.StopSenderThread());
    ULONGLONG took = GetTickCount64() - start;
    EXPECT_LT(took, 1000u);
    EXPECT_FALSE(server.IsSenderRunning());
    EXPECT_EQ(XMsgSvr::kStopAcknowledged, server.GetStopState());
}

// The first cycle runs at once; after a stop the thread can be started again
// and handles what was queued meanwhile.
TEST(MessageSenderTest, FirstCycleRunsAtOnceAndTheThreadCanBeRestarted)
{
    XMsgSvr server;
    Journal journal;
    server.SetMailTransportFactory(
        [&journal](int) { return std::make_unique<RecordingTransport>(journal); });
    server.SetSystemMode(0);
    server.SetSettingsKeyPath("Software\\ZubTests\\NoSuchKey");
    // The cycle reads the settings itself (here: none, so nothing is sent); a
    // message mail is kept only until the mail pass.
    server.QueueMessageMail("a@example.com", "b@example.com", "s", "t");
    ASSERT_EQ(0, server.StartSenderThread());
    for (int i = 0; i < 50 && server.QueuedCount() != 0; ++i)
        Sleep(100);
    EXPECT_EQ(0u, server.QueuedCount());
    server.StopSenderThread();

    server.QueueMessageMail("a@example.com", "b@example.com", "s", "t");
    Sleep(100);
    EXPECT_EQ(1u, server.QueuedCount());
    ASSERT_EQ(0, server.StartSenderThread());
    for (int i = 0; i < 50 && server.QueuedCount() != 0; ++i)
        Sleep(100);
    EXPECT_EQ(0u, server.QueuedCount());
    server.StopSenderThread();
}

}  // namespace
