/*
 * Checks how stored registry values become scheduler settings, and how pausing and resuming is
 * written back. Most tests follow one path: put values under a scratch key, fill a settings object
 * with values that are no defaults, read into it, then compare fields and paths with what the
 * reader should take, default or leave alone. The later tests drive a scheduler object with a
 * recording host over the same key. The key path is set before each test, and every helper works
 * on that one key, so a test that loops over cases clears the key wherever a value left by one
 * case could affect the next.
 */
#include "ExecutiveSettings.h"
#include "SchedulerBase.h"
#include "TestRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A scratch Scheduler key of this test process under HKEY_CURRENT_USER,
// deleted before and after each test.
class ExecutiveSettingsTest : public ::testing::Test {
protected:
    // The key is deleted here as well as in TearDown because a run that was killed leaves its
    // values behind. The result of the delete is ignored: on the usual first run there is no key,
    // and that is no failure.
    void SetUp() override
    {
        m_path = TestScratchKeyPath();
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); }

    void CreateKey()
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // A failed ASSERT in this helper marks the test as failed but returns only from the helper;
    // the calling test goes on with its next statement.
    void SetDword(const char* name, DWORD value)
    {
        ASSERT_EQ(SetDwordValue(HKEY_CURRENT_USER, m_path.c_str(), name, value), ERROR_SUCCESS);
    }
    // Stores the bytes under whatever type and size the caller names, even when the two do not
    // fit, such as a REG_DWORD of 2 bytes. The tests of badly stored values depend on that.
    void SetRaw(const char* name, DWORD type, const void* data, DWORD size)
    {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, m_path.c_str(), name, type,
                              std::vector<BYTE>(bytes, bytes + size)),
                  ERROR_SUCCESS);
    }
    // The size counts the terminator, as is usual for registry strings: a text of 259 characters
    // is stored as 260 bytes. Use SetRaw for a string without one.
    void SetText(const char* name, const std::string& text, DWORD type = REG_SZ)
    {
        SetRaw(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    // The reader is told that the sound buffer holds 260 characters, so a caller must pass an
    // array of at least that size. A result of 0 is expected even when the key is missing, because
    // missing values are not an error.
    void Read(ExecutiveSettings& settings, char* wav,
              SettingsVariant variant = SettingsVariant::UserExecutive)
    {
        EXPECT_EQ(ReadExecutiveSettings(HKEY_CURRENT_USER, m_path.c_str(), variant, settings,
                                        wav, 260),
                  0);
    }

    std::string m_path;
};

// Every field set to a value no default has, so a read that leaves a field
// alone or resets it shows.
ExecutiveSettings Scrambled()
{
    ExecutiveSettings s;
    s.Warn = s.Active = s.LogF = s.RepErr = s.AMPM = s.NoIcon = 7;
    s.RefreshTime = s.TopMost = s.ActDlg = s.DelROTasks = s.Hlp = 7;
    std::strcpy(s.DAT, "C:\\old.zsf");
    std::strcpy(s.LOG, "C:\\old.log");
    return s;
}

void ExpectDefaultFlags(const ExecutiveSettings& s)
{
    EXPECT_EQ(s.Warn, 0);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.LogF, 0);
    EXPECT_EQ(s.RepErr, 0);
    EXPECT_EQ(s.AMPM, 0);
    EXPECT_EQ(s.NoIcon, 0);
    EXPECT_EQ(s.RefreshTime, 10);
    EXPECT_EQ(s.TopMost, 1);
    EXPECT_EQ(s.ActDlg, 0);
    EXPECT_EQ(s.DelROTasks, 1);
    EXPECT_EQ(s.Hlp, 1);
}

// A missing key keeps every path as it was; an empty key keeps the schedule
// path and empties the log and the sound. Both give the default flags.
TEST_F(ExecutiveSettingsTest, MissingOrEmptyKeyGivesDefaults)
{
    // The old paths match those set by Scrambled and the sound buffer below, so a kept path can be
    // told from an emptied one. The schedule path has no column because both cases keep it.
    const struct {
        bool keyExists;
        const char* log;
        const char* wav;
    } cases[] = {
        {false, "C:\\old.log", "C:\\old.wav"},
        {true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyExists ? "empty key" : "missing key");
        if (c.keyExists)
            CreateKey();
        ExecutiveSettings s = Scrambled();
        char wav[260] = "C:\\old.wav";
        Read(s, wav);
        ExpectDefaultFlags(s);
        EXPECT_STREQ(s.DAT, "C:\\old.zsf");
        EXPECT_STREQ(s.LOG, c.log);
        EXPECT_STREQ(wav, c.wav);
    }
}

// Each number value, stored badly in several ways, reads as its default; a
// proper REG_DWORD is taken, flags made 0 or 1.
TEST_F(ExecutiveSettingsTest, NumbersOfWrongTypeOrSizeAreIgnored)
{
    // One row for each number value, with a member pointer so that a single loop can check any
    // field. LogF is absent because its result also depends on the stored log path. DelROTasks is
    // not cut down to 0 or 1: a stored 2 reads as 2, whereas NoIcon stored as 2 reads as 1.
    struct Value {
        const char* name;
        int32_t ExecutiveSettings::*field;
        int32_t defaultValue;
        DWORD stored;
        int32_t expected;  // what a proper REG_DWORD of `stored` reads as
    } values[] = {
        {"Warn", &ExecutiveSettings::Warn, 0, 5, 1},
        {"Active", &ExecutiveSettings::Active, 1, 0, 0},
        {"RepErr", &ExecutiveSettings::RepErr, 0, 1, 1},
        {"AMPM", &ExecutiveSettings::AMPM, 0, 1, 1},
        {"NoIcon", &ExecutiveSettings::NoIcon, 0, 2, 1},
        {"TopMost", &ExecutiveSettings::TopMost, 1, 0, 0},
        {"ActDlg", &ExecutiveSettings::ActDlg, 0, 3, 1},
        {"DelROTasks", &ExecutiveSettings::DelROTasks, 1, 2, 2},
        {"RefreshTime", &ExecutiveSettings::RefreshTime, 10, 15, 15},
        {"Hlp", &ExecutiveSettings::Hlp, 1, 0, 0},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.name);
        // Ways to store a number that the reader must refuse. With TopMost, whose default is 1,
        // taking the four zero bytes of the binary value would give 0 and fail the check. Leaving
        // the field alone would fail too, since it starts at 7.
        struct Bad {
            const char* what;
            DWORD type;
            BYTE data[8];
            DWORD size;
        } bads[] = {
            {"string", REG_SZ, {'0', 0}, 2},
            {"binary of 4", REG_BINARY, {0, 0, 0, 0}, 4},
            {"dword of 2 bytes", REG_DWORD, {0, 0}, 2},
            {"qword", REG_QWORD, {0}, 8},
        };
        for (const Bad& bad : bads) {
            SCOPED_TRACE(bad.what);
            // Removes what the previous round stored, so only the bad value under test is present.
            // The key itself goes as well, so the store that follows has to create it again.
            RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
            SetRaw(v.name, bad.type, bad.data, bad.size);
            ExecutiveSettings s = Scrambled();
            char wav[260] = "";
            Read(s, wav);
            EXPECT_EQ(s.*v.field, v.defaultValue);
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        SetDword(v.name, v.stored);
        ExecutiveSettings s = Scrambled();
        char wav[260] = "";
        Read(s, wav);
        EXPECT_EQ(s.*v.field, v.expected);
    }
}

// The limits 1 and 60 are themselves valid. A value outside them is not moved to the nearest
// limit: 61 reads as 10, not 60.
TEST_F(ExecutiveSettingsTest, RefreshTimeOutsideOneToSixtyReadsAsTen)
{
    struct Case {
        int32_t stored;
        int32_t expected;
    } cases[] = {{0, 10}, {61, 10}, {-5, 10}, {60, 60}, {1, 1}, {30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The cast stores -5 as 4294967291, which is -5 again when taken as a signed 32-bit number
        // and so falls below the range. No delete is needed between cases because each store
        // replaces the same value.
        SetDword("RefreshTime", static_cast<DWORD>(c.stored));
        ExecutiveSettings s = Scrambled();
        char wav[260] = "";
        Read(s, wav);
        EXPECT_EQ(s.RefreshTime, c.expected);
    }
}

// LogF holds only while a log path is stored.
TEST_F(ExecutiveSettingsTest, AnEmptyLogPathTurnsLoggingOff)
{
    struct Case {
        const char* log;  // nullptr: no value
        const char* expectedLog;
        int32_t expectedLogF;
    } cases[] = {
        {nullptr, "", 0},
        {"", "", 0},
        {"   ", "", 0},
        {"  C:\\Logs\\zub.log ", "C:\\Logs\\zub.log", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log ? c.log : "(none)");
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        // Logging is switched on in every case, so a LogF of 0 can only come from the missing or
        // blank path.
        SetDword("LogF", 1);
        if (c.log)
            SetText("LOG", c.log);
        ExecutiveSettings s = Scrambled();
        char wav[260] = "";
        Read(s, wav);
        EXPECT_STREQ(s.LOG, c.expectedLog);
        EXPECT_EQ(s.LogF, c.expectedLogF);
    }
}

// A schedule path is taken over only when a usable one is stored.
TEST_F(ExecutiveSettingsTest, ScheduleAndSoundPaths)
{
    // A buffer of 260 characters holds 259 and the terminator. The first string just fits; the
    // second is one too long and must be refused whole, not cut to 259.
    std::string longest(259, 'a');
    std::string tooLong(260, 'b');
    struct Case {
        const char* what;
        std::string stored;
        DWORD type;
        std::string expectedDat;
        std::string expectedWav;
    } cases[] = {
        {"trimmed", "  C:\\My Tasks\\a.zsf  ", REG_SZ, "C:\\My Tasks\\a.zsf", "C:\\My Tasks\\a.zsf"},
        {"blanks only", "    ", REG_SZ, "C:\\old.zsf", ""},
        {"empty", "", REG_SZ, "C:\\old.zsf", ""},
        {"259 characters", longest, REG_SZ, longest, longest},
        {"260 characters", tooLong, REG_SZ, "C:\\old.zsf", ""},
        {"expandable string", "%TEMP%\\a.zsf", REG_EXPAND_SZ, "C:\\old.zsf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        // Both values get the same text, which shows where they differ: when it is unusable the
        // schedule path stays as it was, while the sound path becomes empty. An expandable string
        // counts as unusable, and its %TEMP% is not expanded.
        SetText("DAT", c.stored, c.type);
        SetText("WAV", c.stored, c.type);
        ExecutiveSettings s = Scrambled();
        char wav[260] = "C:\\old.wav";
        Read(s, wav);
        EXPECT_EQ(std::string(s.DAT), c.expectedDat);
        EXPECT_EQ(std::string(wav), c.expectedWav);
    }
}

TEST_F(ExecutiveSettingsTest, StoredPathWithoutTerminatorIsRead)
{
    const char path[] = "C:\\raw.zsf";
    // Leaves out the terminator, so 10 bytes are stored. The registry does not add one to a
    // REG_SZ, so the reader has to end the string itself.
    SetRaw("DAT", REG_SZ, path, sizeof(path) - 1);
    ExecutiveSettings s = Scrambled();
    char wav[260] = "";
    Read(s, wav);
    EXPECT_STREQ(s.DAT, "C:\\raw.zsf");
}

// ActDlg and Hlp must keep the 7 from Scrambled, neither the stored value nor the default. Warn is
// checked as well to prove that the service variant did read the key.
TEST_F(ExecutiveSettingsTest, TheServiceLeavesTrayValuesAlone)
{
    SetDword("ActDlg", 1);
    SetDword("Hlp", 0);
    SetDword("Warn", 1);
    ExecutiveSettings s = Scrambled();
    char wav[260] = "";
    Read(s, wav, SettingsVariant::Service);
    EXPECT_EQ(s.ActDlg, 7);
    EXPECT_EQ(s.Hlp, 7);
    EXPECT_EQ(s.Warn, 1);
}

// A host that records what the scheduler object asks of it.
class CRecordingHost : public IExecutiveHost {
public:
    explicit CRecordingHost(HKEY root) : m_root(root) {}
    HKEY SettingsRoot() const override { return m_root; }
    SettingsVariant SettingsToRead() const override { return SettingsVariant::UserExecutive; }
    // Adds one letter per call, A for active and P for paused, so a test can check the order and
    // the number of tray updates in one comparison.
    void UpdateTrayIcon(int active) override { m_trayStates += active ? 'A' : 'P'; }
    void ReportScheduleFileError(ScheduleFileError, const char*, DWORD) override {}
    void FollowActiveState(int) override {}

    HKEY m_root;
    std::string m_trayStates;
};

// 99 is neither 0 nor 1, so getting it back cannot pass for a stored paused or active state.
DWORD StoredActive(HKEY root, const char* path)
{
    return GetDwordValue(root, path, "Active", 99);
}

// Pausing and resuming is written at once, read back, and shown in the tray.
TEST_F(ExecutiveSettingsTest, ActivationRoundTripsThroughTheRegistry)
{
    // The host is declared before the scheduler that calls it, so it is destroyed after it.
    CRecordingHost host(HKEY_CURRENT_USER);
    XSchedulerBase scheduler(host, kUserSchedule);
    scheduler.SetSettingsKeyPath(m_path.c_str());

    EXPECT_EQ(scheduler.Deactivate(), 0);
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER, m_path.c_str()), 0u);
    // Sets the copy in memory to the opposite of what is stored. Only a real read from the
    // registry can bring the 0 back.
    scheduler.Settings().Active = 1;
    scheduler.ReadSettings();
    EXPECT_EQ(scheduler.Settings().Active, 0);

    EXPECT_EQ(scheduler.Activate(), 0);
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER, m_path.c_str()), 1u);
    scheduler.ReadSettings();
    EXPECT_EQ(scheduler.Settings().Active, 1);
    // One letter for each switch: neither of the two ReadSettings calls in between updates the
    // tray.
    EXPECT_EQ(host.m_trayStates, "PA");

    // WriteActive takes the state from the settings in memory, so changing the field and calling
    // it is enough to store a pause.
    scheduler.Settings().Active = 0;
    EXPECT_EQ(scheduler.WriteActive(), 0);
    EXPECT_EQ(StoredActive(HKEY_CURRENT_USER, m_path.c_str()), 0u);
}

TEST_F(ExecutiveSettingsTest, ReadingRefreshesTheSharedCopies)
{
    SetDword("TopMost", 0);
    SetDword("ActDlg", 1);
    SetDword("RefreshTime", 5);
    SetText("WAV", "C:\\ding.wav");
    CRecordingHost host(HKEY_CURRENT_USER);
    XSchedulerBase scheduler(host, kUserSchedule);
    scheduler.SetSettingsKeyPath(m_path.c_str());
    // Still the default although 0 is already stored: setting the key path reads nothing, and the
    // shared copies change only with ReadSettings.
    EXPECT_EQ(scheduler.GetTopMost(), 1);
    scheduler.ReadSettings();
    EXPECT_EQ(scheduler.GetTopMost(), 0);
    EXPECT_EQ(scheduler.GetActDlg(), 1);
    EXPECT_EQ(scheduler.GetRefreshTime(), 5);
    EXPECT_STREQ(scheduler.GetSoundPath(), "C:\\ding.wav");
}

// The tray reads the settings on the window thread while a tick may be using
// them: another thread must only ever see stored values, never the defaults
// the reader starts from.
TEST_F(ExecutiveSettingsTest, AReadInProgressNeverShowsTheDefaults)
{
    // Both values differ from their defaults, 1 and 10, so the watcher can recognise a default if
    // one shows through.
    SetDword("DelROTasks", 0);
    SetDword("RefreshTime", 30);
    CRecordingHost host(HKEY_CURRENT_USER);
    XSchedulerBase scheduler(host, kUserSchedule);
    scheduler.SetSettingsKeyPath(m_path.c_str());
    // This first read must come before the watcher starts, or the watcher would count the values
    // the scheduler was created with. The ASSERT also stands before the thread exists, because
    // returning from the test with an unjoined thread would end the process.
    scheduler.ReadSettings();
    ASSERT_EQ(scheduler.Settings().DelROTasks, 0);

    std::atomic<bool> done{false};
    std::atomic<int> defaultsSeen{0};
    std::thread watcher([&] {
        while (!done) {
            // Reading through volatile makes each pass load the fields again; otherwise the
            // compiler could reuse values from an earlier pass and miss a change.
            const volatile ExecutiveSettings& seen = scheduler.Settings();
            if (seen.DelROTasks != 0 || seen.RefreshTime != 30)
                ++defaultsSeen;
        }
    });
    for (int i = 0; i < 3000; ++i)
        scheduler.ReadSettings();
    // The flag must be set before the join, since the watcher loops until it sees it. The join in
    // turn comes before the count is checked and before the locals the thread refers to go away.
    done = true;
    watcher.join();
    EXPECT_EQ(defaultsSeen.load(), 0);
}

// Failure comes back as 1, where the successful writes in the tests above give 0. The scratch key
// is not involved.
TEST_F(ExecutiveSettingsTest, WriteActiveReportsAKeyThatCannotBeCreated)
{
    // A root handle that is no open key stands for a key that cannot be
    // created.
    EXPECT_EQ(WriteActiveValue(reinterpret_cast<HKEY>(0x1234), "x", 1), 1);
}

}  // namespace
