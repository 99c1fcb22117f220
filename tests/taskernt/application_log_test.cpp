/*
 * Checks ApplicationLog in two ways. For reports, fakes of the three event calls are handed to the
 * log before it is opened; they note what they receive in globals, which the tests then compare.
 * Those globals outlive each test, so SetUp empties them first. For the event source, the tests
 * write the real registry under HKEY_LOCAL_MACHINE, which needs the rights to do so, and remove
 * their scratch key before and after.
 */
#include "ApplicationLog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the replaced event calls saw.
struct EventCall {
    HANDLE log;
    WORD type;
    WORD category;
    DWORD eventId;
    PSID user;
    WORD stringCount;
    DWORD dataSize;
    // A copy, because the strings passed to the event call need only last until it returns.
    std::string text;
};

// The constructor runs during static initialization, so the lock is ready before the first test
// can report.
struct CCallLock {
    CCallLock() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
} g_calls;
CRITICAL_SECTION& g_callLock = g_calls.lock;
std::vector<EventCall> g_reports;
std::vector<std::string> g_registered;
std::vector<HANDLE> g_deregistered;
// While true, FakeRegister returns null, as the real call does when it fails.
bool g_refuseRegister = false;
// Counting up from 0x100 makes each handle non-null and different, so a test can tell an old
// source from a new one: the first is 0x100, the next 0x101.
std::atomic<int> g_nextHandle{0x100};

// A null server means the local computer. A refused call returns before it is noted, so
// g_registered holds successful registrations only.
HANDLE WINAPI FakeRegister(LPCSTR server, LPCSTR source)
{
    EXPECT_EQ(server, nullptr);
    if (g_refuseRegister)
        return nullptr;
    g_registered.push_back(source);
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(g_nextHandle++));
}

BOOL WINAPI FakeReport(HANDLE log, WORD type, WORD category, DWORD eventId, PSID user,
                       WORD stringCount, DWORD dataSize, LPCSTR* strings, LPVOID data)
{
    EXPECT_EQ(data, nullptr);
    // Reports arrive from several threads at once, and an unguarded push_back could move the
    // vector under another thread.
    EnterCriticalSection(&g_callLock);
    // The count is tested first because strings may not be read when there are none.
    g_reports.push_back({log, type, category, eventId, user, stringCount, dataSize,
                         stringCount > 0 ? std::string(strings[0]) : std::string()});
    LeaveCriticalSection(&g_callLock);
    return TRUE;
}

BOOL WINAPI FakeDeregister(HANDLE log)
{
    g_deregistered.push_back(log);
    return TRUE;
}

// The order must follow the fields of EventApi: register, report, deregister.
const ApplicationLog::EventApi kFakeApi = {FakeRegister, FakeReport, FakeDeregister};

class ApplicationLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        g_registered.clear();
        g_deregistered.clear();
        g_refuseRegister = false;
        // This has to come before Open, or the log would register with the real event service.
        m_log.SetEventApi(kFakeApi);
    }
    void TearDown() override { m_log.Close(); }

    ApplicationLog m_log;
};

TEST_F(ApplicationLogTest, ReportsTheTextAsTheOnlyInsertionStringWithTheKeptId)
{
    // The second argument is the event id that later reports carry, here 0.
    ASSERT_TRUE(m_log.Open("Zub Scheduler", 0));
    // A text with format and insertion characters reaches the log unchanged.
    const char* hostile = "Task \"%1 %s %n\" ran %d%%";
    // The text is passed as an argument and not as the format, so its own percent signs are not
    // interpreted.
    EXPECT_TRUE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", hostile));
    EXPECT_TRUE(m_log.Report(EVENTLOG_INFORMATION_TYPE, "Service startup failure: 0x%x",
                             0x80004005u));
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_EQ(g_reports[0].text, hostile);
    EXPECT_EQ(g_reports[0].type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(g_reports[0].category, 0);
    EXPECT_EQ(g_reports[0].eventId, 0u);
    EXPECT_EQ(g_reports[0].user, nullptr);
    EXPECT_EQ(g_reports[0].stringCount, 1);
    EXPECT_EQ(g_reports[0].dataSize, 0u);
    // The format itself is still applied: %x turns the number into its hexadecimal digits.
    EXPECT_EQ(g_reports[1].text, "Service startup failure: 0x80004005");
    EXPECT_EQ(g_reports[1].type, EVENTLOG_INFORMATION_TYPE);
    ASSERT_EQ(g_registered.size(), 1u);
    EXPECT_EQ(g_registered[0], "Zub Scheduler");
}

TEST_F(ApplicationLogTest, ReportWritesNothingWhenNeverOpenedOrRegistrationFailed)
{
    // First case: Open was not called yet, so there is no handle to report to.
    EXPECT_FALSE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", "lost"));
    g_refuseRegister = true;
    EXPECT_FALSE(m_log.Open("Zub Scheduler", 0));
    EXPECT_FALSE(m_log.IsOpen());
    // Second case: after a refused registration the log must behave as if it had never been
    // opened.
    EXPECT_FALSE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", "lost"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(ApplicationLogTest, OpeningAgainClosesTheOldSourceAndCloseEndsReports)
{
    ASSERT_TRUE(m_log.Open("First", 7));
    ASSERT_TRUE(m_log.Open("Second", 9));
    ASSERT_EQ(g_registered.size(), 2u);
    // Opening the second source gives back the first handle, so no handle is left behind.
    ASSERT_EQ(g_deregistered.size(), 1u);
    EXPECT_TRUE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", "x"));
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].eventId, 9u);
    // The report has to use the new handle, since the first is already closed.
    EXPECT_NE(g_reports[0].log, g_deregistered[0]);

    m_log.Close();
    EXPECT_EQ(g_deregistered.size(), 2u);
    EXPECT_FALSE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", "y"));
    m_log.Close();
    EXPECT_EQ(g_deregistered.size(), 2u);  // a closed log deregisters nothing
}

TEST_F(ApplicationLogTest, LongTextIsCutAt4095Characters)
{
    ASSERT_TRUE(m_log.Open("Zub Scheduler", 0));
    std::string longText(10000, 'a');
    // Index 4094 is the 4095th character, so finding Z at the end shows that the cut falls right
    // after it and that nothing before it was lost.
    longText[4094] = 'Z';
    EXPECT_TRUE(m_log.Report(EVENTLOG_ERROR_TYPE, "%s", longText.c_str()));
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].text.size(), 4095u);
    EXPECT_EQ(g_reports[0].text.back(), 'Z');
}

// Each thread repeats its own letter, a to d, so a text mixed from two reports would show a second
// letter.
TEST_F(ApplicationLogTest, ReportsFromSeveralThreadsStayWhole)
{
    ASSERT_TRUE(m_log.Open("Zub Scheduler", 0));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            std::string text(300, static_cast<char>('a' + t));
            for (int i = 0; i < 200; ++i)
                m_log.Report(EVENTLOG_ERROR_TYPE, "%s", text.c_str());
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads with 200 reports each give 800. The list is read without the lock, which is
    // fine only because the threads have been joined.
    ASSERT_EQ(g_reports.size(), 800u);
    for (const EventCall& call : g_reports) {
        ASSERT_EQ(call.text.size(), 300u);
        // No character differs from the first one, so the text came from one thread.
        EXPECT_EQ(call.text.find_first_not_of(call.text[0]), std::string::npos);
    }
}

// The event source's registry values, under a scratch source name.
class EventSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs apart. The fixed part has 16 characters and the number at most
        // 10, well within the 64 of m_name.
        std::snprintf(m_name, sizeof(m_name), "Zub Test Source %lu",
                      static_cast<unsigned long>(GetCurrentProcessId()));
        std::snprintf(m_key, sizeof(m_key), "%s%s", kEventSourceKeyBase, m_name);
        // Clears a leftover key; the result is ignored because the key is normally absent.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_key);
    }
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_key); }

    // RRF_NOEXPAND returns a REG_EXPAND_SZ value as stored, with its own type, which the caller
    // checks. A failed read gives a text that no path equals, so the caller's comparison fails.
    std::string ReadText(const char* value, DWORD& type)
    {
        char buffer[4200] = {};
        DWORD size = sizeof(buffer);
        LONG rc = RegGetValueA(HKEY_LOCAL_MACHINE, m_key, value,
                               RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size);
        if (rc != ERROR_SUCCESS)
            return "<missing>";
        EXPECT_EQ(size, std::strlen(buffer) + 1) << "the terminator is stored";
        return buffer;
    }

    char m_name[64];
    char m_key[256];
};

TEST_F(EventSourceTest, AddWritesMessageFileAndTypesAndDelRemovesTheKey)
{
    // Without a file argument the running program itself is registered as the message file.
    ASSERT_EQ(ApplicationLog::AddEventSource(m_name), ERROR_SUCCESS);
    char self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof(self)), 0u);
    DWORD type = 0;
    EXPECT_EQ(ReadText("EventMessageFile", type), self);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    DWORD types = 0;
    DWORD size = sizeof(types);
    ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, m_key, "TypesSupported", RRF_RT_REG_DWORD,
                           nullptr, &types, &size),
              ERROR_SUCCESS);
    // The sum of the error, warning and information types: 1 + 2 + 4.
    EXPECT_EQ(types, 7u);

    // Adding again over an existing source rewrites its values.
    ASSERT_EQ(ApplicationLog::AddEventSource(m_name, "C:\\Other Folder\\messages.dll"),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadText("EventMessageFile", type), "C:\\Other Folder\\messages.dll");

    ASSERT_EQ(ApplicationLog::DelEventSource(m_name), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_key, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Deleting a source that is already gone reports the missing key instead of success.
    EXPECT_EQ(ApplicationLog::DelEventSource(m_name), ERROR_FILE_NOT_FOUND);
}

}  // namespace
