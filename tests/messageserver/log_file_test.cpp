// The log file: created when missing, appended to, made writable when marked
// read-only, and retried when another program holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExecutionLog.h"
#include "FakeClock.h"
#include "MsgSvr.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Runs log_holder (built beside this program) on a file and returns once the
// holder has the file open.
class LogHolder {
public:
    // The event has to exist before the process is launched, because log_holder only opens it by
    // name and exits with code 4 when it isn't there. False means the hold was never confirmed.
    bool Start(const std::string& path, DWORD milliseconds)
    {
        // The process id and this object's address keep the name apart from those of other holders
        // alive at the same time.
        char name[64];
        std::snprintf(name, sizeof(name), "ZubTestLogHeld-%lu-%p", GetCurrentProcessId(),
                      static_cast<void*>(this));
        m_held = CreateEventA(nullptr, TRUE, FALSE, name);
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, MAX_PATH);
        char* slash = std::strrchr(program, '\\');
        if (slash == nullptr || m_held == nullptr)
            return false;
        std::strcpy(slash + 1, "log_holder.exe");
        std::string command = std::string("\"") + program + "\" \"" + path + "\" " +
                              std::to_string(milliseconds) + " " + name;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::string mutableCommand = command;
        if (!CreateProcessA(program, mutableCommand.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &m_process))
            return false;
        CloseHandle(m_process.hThread);
        // Waiting on the process as well ends the wait at once when the holder exits early,
        // instead of after the full 10 seconds. If both are signalled the lower index wins, so a
        // holder that has already finished its hold still counts as started.
        HANDLE waits[2] = {m_held, m_process.hProcess};
        return WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0;
    }

    // Gives the holder's exit code: 0 after a complete hold, 2 to 4 for its own failures, 99 if it
    // was never started.
    DWORD Wait()
    {
        DWORD code = 99;
        if (m_process.hProcess != nullptr) {
            WaitForSingleObject(m_process.hProcess, 20000);
            GetExitCodeProcess(m_process.hProcess, &code);
        }
        return code;
    }

    // Runs before the fixture's TearDown, also when an ASSERT leaves the test early, so the file
    // is normally released by the time it is deleted.
    ~LogHolder()
    {
        if (m_process.hProcess != nullptr) {
            WaitForSingleObject(m_process.hProcess, 20000);
            CloseHandle(m_process.hProcess);
        }
        if (m_held != nullptr)
            CloseHandle(m_held);
    }

private:
    HANDLE m_held = nullptr;
    // Zeroed, so a null hProcess marks a holder that was never started.
    PROCESS_INFORMATION m_process{};
};

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = ScratchFolder();
        m_path = m_folder + "\\zub.log";
        // DeleteFileA refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(m_path.c_str());
    }
    void TearDown() override
    {
        SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(m_path.c_str());
        // Only an empty folder can be removed, hence the log is deleted before it.
        RemoveDirectoryA(m_folder.c_str());
    }

    std::string m_folder;
    std::string m_path;
};

TEST_F(LogFileTest, MissingFileIsCreated)
{
    ExecutionLog log;
    ASSERT_TRUE(log.Open(m_path.c_str()));
    EXPECT_TRUE(log.WriteLine("first"));
    log.Close();
    EXPECT_EQ("first\r\n", ReadWholeFile(m_path));
    EXPECT_FALSE(log.WriteLine("closed"));
}

TEST_F(LogFileTest, ReadOnlyLogIsMadeWritableAndAppendedTo)
{
    ASSERT_TRUE(WriteWholeFile(m_path, "old line\r\n"));
    ASSERT_TRUE(SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
    ExecutionLog log;
    ASSERT_TRUE(log.Open(m_path.c_str()));
    log.WriteLine("new line");
    log.Close();
    EXPECT_EQ("old line\r\nnew line\r\n", ReadWholeFile(m_path));
    // A missing file fails here too: INVALID_FILE_ATTRIBUTES has every bit set, including the
    // read-only one.
    EXPECT_EQ(0u, GetFileAttributesA(m_path.c_str()) & FILE_ATTRIBUTE_READONLY);
}

// Others may read the log while it is open for a cycle.
TEST_F(LogFileTest, OthersCanReadWhileItIsOpen)
{
    ExecutionLog log;
    ASSERT_TRUE(log.Open(m_path.c_str()));
    log.WriteLine("visible");
    // Read before any Close, so WriteLine itself must have brought the line to the file.
    EXPECT_EQ("visible\r\n", ReadWholeFile(m_path));
}

TEST_F(LogFileTest, LogHeldForAMomentIsRetriedAndWritten)
{
    LogHolder holder;
    // With attempts at about 0, 1000 and 2000 ms, a hold of 1200 ms defeats the first two and lets
    // the third succeed.
    ASSERT_TRUE(holder.Start(m_path, 1200));
    ExecutionLog log;
    ASSERT_TRUE(log.Open(m_path.c_str()));
    log.WriteLine("after the wait");
    log.Close();
    EXPECT_EQ(0u, holder.Wait());
    EXPECT_EQ("after the wait\r\n", ReadWholeFile(m_path));
}

// Three attempts with a pause of a second between them, then it gives up.
TEST_F(LogFileTest, LogHeldLongerGivesUpAfterThreeAttempts)
{
    LogHolder holder;
    ASSERT_TRUE(holder.Start(m_path, 3000));
    CFakeClock clock;
    CClockOverride useClock(clock);
    ExecutionLog log;
    EXPECT_FALSE(log.Open(m_path.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), log.OpenError());
    // Three attempts have two pauses between them. Their 2000 ms stay below the 3000 ms hold, so
    // the file is still held at the last attempt.
    EXPECT_EQ((std::vector<DWORD>{1000, 1000}), clock.Sleeps());
    EXPECT_FALSE(log.WriteLine("lost"));
    EXPECT_EQ(0u, holder.Wait());
}

// The cycle that cannot open the log still mails the entry and keeps its line
// queued; a later cycle writes it before the lines that came after it.
TEST_F(LogFileTest, ALineTheHeldLogCouldNotTakeIsWrittenByALaterCycle)
{
    class CountingTransport : public IMailTransport {
    public:
        explicit CountingTransport(int& count) : m_count(count) {}
        bool SendMail(const OutgoingMail&) override
        {
            ++m_count;
            return true;
        }
        int& m_count;
    };
    // Declared before the server and so destroyed after it; the factory and its transports keep
    // references to this counter.
    int mails = 0;
    XMsgSvr server;
    server.SetMailTransportFactory(
        [&mails](int) { return std::make_unique<CountingTransport>(mails); });
    XMsgSettings settings;
    settings.m_logF = true;
    settings.m_log = m_path;
    settings.m_emailLog = true;
    settings.m_smtpSvr = "mail.example.com";
    settings.m_smtpServerSet = true;
    settings.m_retAddr = "zub@example.com";
    settings.m_logEmailAddr = "ops@example.com";
    server.ApplySettings(settings);
    TimeSnapshot when = Snapshot(2005, 3, 7, 10, 0, 0, 1);

    LogHolder holder;
    ASSERT_TRUE(holder.Start(m_path, 3000));
    server.QueueErrorEntry("report", "while held", &when);
    {
        // The block limits the fake clock to the failing cycle.
        CFakeClock clock;
        CClockOverride useClock(clock);
        // Zero although the mail goes out: the entry isn't counted as done while its line is
        // unwritten.
        EXPECT_EQ(0, server.ProcessQueue());
    }
    EXPECT_EQ(1, mails);
    EXPECT_EQ(1u, server.QueuedCount());
    // The holder must be gone before the next cycle, or that one would find the log held too.
    EXPECT_EQ(0u, holder.Wait());

    server.QueueLogEntry("", "after", &when);
    // The kept entry and the new one. Both carry the same time, so their order in the file can't
    // come from differing times.
    EXPECT_EQ(2, server.ProcessQueue());
    EXPECT_EQ("while held\r\nafter\r\n", ReadWholeFile(m_path));
    EXPECT_EQ(1, mails) << "the report was mailed twice";
    EXPECT_EQ(0u, server.QueuedCount());
}

}  // namespace
