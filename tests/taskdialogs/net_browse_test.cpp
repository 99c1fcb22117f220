// The browsers' enumerations: a replaced network library shows how the loops
// treat duplicates, "more data" answers and failures; the real library shows
// what this system answers.
#include "NetBrowse.h"

#include <gtest/gtest.h>
#include <lm.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Buffers the fake library hands out, and whether each came back.
struct FakeBuffers {
    int handedOut = 0;
    int freed = 0;
};
// SetUp zeroes both counts and TearDown compares them, so a buffer that an enumeration forgets to
// free, or frees twice, fails whichever fixture test caused it.
FakeBuffers g_buffers;

// Releases with delete[] on char, the counterpart of the new char[] in MakeBuffer, so only buffers
// from there may be passed in. A null pointer would be counted as well and upset the balance that
// TearDown checks.
DWORD WINAPI FakeFree(LPVOID buffer)
{
    ++g_buffers.freed;
    delete[] static_cast<char*>(buffer);
    return NERR_Success;
}

// A buffer holding the structures followed by their strings, as the
// library returns them.
template <typename Info>
LPBYTE MakeBuffer(size_t count, const std::function<void(Info*, std::vector<std::wstring>&)>& fill)
{
    std::vector<std::wstring> texts;
    std::vector<Info> items(count);
    fill(items.data(), texts);
    size_t textBytes = 0;
    for (const std::wstring& t : texts)
        textBytes += (t.size() + 1) * sizeof(wchar_t);
    // With a count of 0 this still allocates one byte and counts a buffer. An answer of "more
    // data" without entries therefore has to be freed like the others.
    char* buffer = new char[sizeof(Info) * count + textBytes + 1];
    ++g_buffers.handedOut;
    // A byte copy will do because the structures are plain C data. The string pointers inside are
    // copied as they are, so the text they point to has to outlive the buffer; the global stores
    // see to that.
    std::memcpy(buffer, items.data(), sizeof(Info) * count);
    return reinterpret_cast<LPBYTE>(buffer);
}

// One answer of the fake NetServerEnum.
struct ServerAnswer {
    DWORD status;
    std::vector<std::wstring> names;
};
// The script of the server enumeration, one element for each call in order. It needs at least one
// element before FakeServerEnum runs, since the fake indexes into it without a check for an empty
// list.
std::vector<ServerAnswer> g_serverAnswers;
int g_serverCalls = 0;
std::vector<std::wstring> g_serverStore;  // keeps the names' memory

DWORD WINAPI FakeServerEnum(LPCWSTR server, DWORD level, LPBYTE* buffer, DWORD preferred,
                            LPDWORD read, LPDWORD total, DWORD type, LPCWSTR domain,
                            LPDWORD resume)
{
    // These checks pin the exact request: the local server, level 100, all server types, no domain
    // and no resume handle. Without a resume handle a repeated call starts over, which is why the
    // scripted second answers below bring the first names again.
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(level, 100u);
    EXPECT_EQ(preferred, MAX_PREFERRED_LENGTH);
    EXPECT_EQ(type, (DWORD)SV_TYPE_ALL);
    EXPECT_EQ(domain, nullptr);
    EXPECT_EQ(resume, nullptr);
    // Calls beyond the script repeat its last answer. With a single "more data" answer, call 0 and
    // call 1 both read element 0, so a peer that keeps promising more needs only one entry.
    const ServerAnswer& answer =
        g_serverAnswers[std::min<size_t>(g_serverCalls, g_serverAnswers.size() - 1)];
    ++g_serverCalls;
    *read = 0;
    *total = 0;
    *buffer = nullptr;
    // Only success and "more data" carry a buffer. On another status the caller gets a null buffer
    // and zero counts, and nothing is added to the handed-out count.
    if (answer.status != NERR_Success && answer.status != ERROR_MORE_DATA)
        return answer.status;
    for (const std::wstring& name : answer.names)
        g_serverStore.push_back(name);
    // The store grows over the calls, so this answer's names begin after those of earlier answers.
    // With two names from the first call and three from the second, the second starts at 2.
    size_t first = g_serverStore.size() - answer.names.size();
    *buffer = MakeBuffer<SERVER_INFO_100>(answer.names.size(),
                                          [&](SERVER_INFO_100* items, std::vector<std::wstring>&) {
                                              for (size_t i = 0; i < answer.names.size(); ++i) {
                                                  items[i].sv100_platform_id = 500;
                                                  // The pointer goes into a string held by the store.
                                                  // Short strings keep their characters inside the
                                                  // string object, so a reallocation of the vector
                                                  // would leave this pointer dangling; the reserve in
                                                  // SetUp prevents that.
                                                  items[i].sv100_name =
                                                      g_serverStore[first + i].data();
                                              }
                                          });
    *read = (DWORD)answer.names.size();
    *total = *read;
    return answer.status;
}

// One answer of the fake NetQueryDisplayInformation: the accounts and the
// next index of each.
struct UserAnswer {
    DWORD status;
    std::vector<std::pair<std::wstring, std::wstring>> users;
    std::vector<DWORD> nextIndexes;
};
// Answers by the index asked for, not by the number of the call, so a test can show which index
// the loop passes on.
std::function<UserAnswer(DWORD index)> g_userScript;
std::vector<DWORD> g_userIndexes;
std::vector<std::wstring> g_userStore;

DWORD WINAPI FakeQueryDisplayInformation(LPCWSTR server, DWORD level, DWORD index, DWORD requested,
                                         DWORD preferred, LPDWORD returned, PVOID* buffer)
{
    // Level 1 asks for user accounts, which is why the buffer holds NET_DISPLAY_USER structures.
    // The request size of 10 entries and 24 bytes is pinned too; a change to it in the enumeration
    // has to be repeated here.
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(requested, 10u);
    EXPECT_EQ(preferred, 24u);
    // Recorded before the status is looked at, so a call that fails still shows up in the list of
    // indexes.
    g_userIndexes.push_back(index);
    UserAnswer answer = g_userScript(index);
    *returned = 0;
    *buffer = nullptr;
    if (answer.status != NERR_Success && answer.status != ERROR_MORE_DATA)
        return answer.status;
    size_t first = g_userStore.size();
    // Each account takes two places in the store, name and then full name. Account i is therefore
    // found at first + 2 * i and first + 2 * i + 1; with first at 4, the second account uses 6 and
    // 7.
    for (const auto& [name, full] : answer.users) {
        g_userStore.push_back(name);
        g_userStore.push_back(full);
    }
    *buffer = MakeBuffer<NET_DISPLAY_USER>(
        answer.users.size(), [&](NET_DISPLAY_USER* items, std::vector<std::wstring>&) {
            for (size_t i = 0; i < answer.users.size(); ++i) {
                items[i] = NET_DISPLAY_USER{};
                items[i].usri1_name = g_userStore[first + 2 * i].data();
                items[i].usri1_full_name = g_userStore[first + 2 * i + 1].data();
                items[i].usri1_comment = const_cast<wchar_t*>(L"");
                // The script has to give one next index for each account, because this reads
                // nextIndexes at the account's own position.
                items[i].usri1_next_index = answer.nextIndexes[i];
            }
        });
    *returned = (DWORD)answer.users.size();
    return answer.status;
}

// Runs the enumerations against the fakes by passing their addresses in m_entryPoints, so these
// tests touch no network. The fakes keep their state in globals, which SetUp resets before each
// test.
class NetBrowseTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_buffers = {};
        g_serverAnswers.clear();
        g_serverCalls = 0;
        g_serverStore.clear();
        // The capacity is taken once, up front, so that adding names does not move strings that
        // buffers already point to. A test that stored more than this would lose that guarantee.
        g_serverStore.reserve(10000);
        g_userIndexes.clear();
        g_userStore.clear();
        g_userStore.reserve(100000);
        m_entryPoints.ServerEnum = FakeServerEnum;
        m_entryPoints.QueryDisplayInformation = FakeQueryDisplayInformation;
        m_entryPoints.ApiBufferFree = FakeFree;
    }
    void TearDown() override { EXPECT_EQ(g_buffers.freed, g_buffers.handedOut); }

    NetApiEntryPoints m_entryPoints;
};

TEST_F(NetBrowseTest, ComputersAreListedOnceInTheOrderReturned)
{
    struct Case {
        const char* name;
        std::vector<ServerAnswer> answers;
        DWORD result;
        int calls;
        std::vector<std::string> names;
    };
    // "Alpha" is dropped because names are compared without regard to case, and the first spelling
    // stays. "More data for ever" ends with result 0 after the second call, which brings no new
    // name. A failure on the second call returns its own code but leaves "KEPT" in the list.
    const Case cases[] = {
        {"one answer with a name twice", {{0, {L"ALPHA", L"beta", L"Alpha", L"GAMMA"}}}, 0, 1,
         {"ALPHA", "beta", "GAMMA"}},
        {"more data, then the rest", {{ERROR_MORE_DATA, {L"A1", L"A2"}}, {0, {L"A1", L"A2", L"A3"}}},
         0, 2, {"A1", "A2", "A3"}},
        {"more data for ever", {{ERROR_MORE_DATA, {L"LOOP", L"HOLE"}}}, 0, 2, {"LOOP", "HOLE"}},
        {"no browser servers", {{6118, {}}}, 6118, 1, {}},
        {"access denied", {{ERROR_ACCESS_DENIED, {}}}, ERROR_ACCESS_DENIED, 1, {}},
        {"more data, then a failure", {{ERROR_MORE_DATA, {L"KEPT"}}, {ERROR_NETWORK_BUSY, {}}},
         ERROR_NETWORK_BUSY, 2, {"KEPT"}},
        {"empty names are skipped", {{0, {L"", L"REAL"}}}, 0, 1, {"REAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_serverAnswers = c.answers;
        // The counter also selects the scripted answer, so it has to go back to 0 for each row;
        // SetUp runs once for the whole test.
        g_serverCalls = 0;
        std::vector<std::string> names;
        EXPECT_EQ(EnumerateComputers(m_entryPoints, names), c.result);
        EXPECT_EQ(g_serverCalls, c.calls);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(NetBrowseTest, ComputerNamesComeInTheAnsiCodePage)
{
    // The name has a letter outside ASCII. The expected text is converted here with the same code
    // page, so the test does not depend on which ANSI code page the system uses, even one without
    // that letter.
    const wchar_t wide[] = L"B\u00fcro-PC";
    char expected[64] = "";
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, expected, sizeof(expected), nullptr, nullptr);
    g_serverAnswers = {{0, {wide}}};
    std::vector<std::string> names;
    ASSERT_EQ(EnumerateComputers(m_entryPoints, names), 0u);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], expected);
}

TEST_F(NetBrowseTest, WithoutTheEntryPointsNothingIsCalled)
{
    // Default-constructed entry points hold no functions. Both enumerations have to report
    // ERROR_PROC_NOT_FOUND and leave their lists empty instead of calling through them.
    NetApiEntryPoints none;
    std::vector<std::string> names;
    std::vector<UserAccountRow> rows;
    EXPECT_EQ(EnumerateComputers(none, names), (DWORD)ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(EnumerateUserAccounts(none, rows), (DWORD)ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(rows.empty());
}

TEST_F(NetBrowseTest, UserBatchesFollowTheNextIndexAndStopWhenItDoesNotMove)
{
    struct Case {
        const char* name;
        std::function<UserAnswer(DWORD)> script;
        std::vector<DWORD> indexes;
        std::vector<std::string> users;
    };
    // The next batch is asked for at the last entry's next index: after {3, 7} the loop goes on at
    // 7. It stops despite "more data" when that index is 0, when a batch has no entries, or when
    // the index is the one just asked for, as in 0, 5 and then 5 again. "TWICE" in a later batch
    // counts as the "twice" already listed.
    const Case cases[] = {
        {"one batch",
         [](DWORD) {
             return UserAnswer{0, {{L"root", L""}, {L"Administrator", L"Built-in"}}, {0, 0}};
         },
         {0},
         {"root", "Administrator"}},
        {"two batches",
         [](DWORD index) {
             return index == 0
                        ? UserAnswer{ERROR_MORE_DATA, {{L"ann", L"Ann A"}, {L"bob", L"Bob B"}},
                                     {3, 7}}
                        : UserAnswer{0, {{L"cy", L"Cy C"}}, {9}};
         },
         {0, 7},
         {"ann", "bob", "cy"}},
        {"more data with a next index of 0",
         [](DWORD) { return UserAnswer{ERROR_MORE_DATA, {{L"only", L""}}, {0}}; },
         {0},
         {"only"}},
        {"more data without entries",
         [](DWORD index) {
             return index == 0 ? UserAnswer{ERROR_MORE_DATA, {{L"first", L""}}, {4}}
                               : UserAnswer{ERROR_MORE_DATA, {}, {}};
         },
         {0, 4},
         {"first"}},
        {"more data on the same index",
         [](DWORD) { return UserAnswer{ERROR_MORE_DATA, {{L"same", L""}}, {5}}; },
         {0, 5},
         {"same"}},
        {"a name in two batches",
         [](DWORD index) {
             return index == 0 ? UserAnswer{ERROR_MORE_DATA, {{L"twice", L"1"}}, {2}}
                               : UserAnswer{0, {{L"TWICE", L"2"}, {L"once", L""}}, {3, 4}};
         },
         {0, 2},
         {"twice", "once"}},
        {"a failing second batch",
         [](DWORD index) {
             return index == 0 ? UserAnswer{ERROR_MORE_DATA, {{L"kept", L""}}, {2}}
                               : UserAnswer{ERROR_ACCESS_DENIED, {}, {}};
         },
         {0, 2},
         {"kept"}},
        {"a failing first batch",
         [](DWORD) { return UserAnswer{NERR_InvalidComputer, {}, {}}; }, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_userScript = c.script;
        // Cleared for each row, since the indexes are compared as a whole list and would otherwise
        // include those of the rows before.
        g_userIndexes.clear();
        std::vector<UserAccountRow> rows;
        (void)EnumerateUserAccounts(m_entryPoints, rows);
        EXPECT_EQ(g_userIndexes, c.indexes);
        std::vector<std::string> names;
        for (const UserAccountRow& row : rows)
            names.push_back(row.name);
        EXPECT_EQ(names, c.users);
    }
}

TEST_F(NetBrowseTest, UserFullNamesComeWithTheirAccounts)
{
    g_userScript = [](DWORD) {
        return UserAnswer{0, {{L"ann", L"Ann Able"}, {L"bob", L""}}, {1, 2}};
    };
    std::vector<UserAccountRow> rows;
    EXPECT_EQ(EnumerateUserAccounts(m_entryPoints, rows), 0u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fullName, "Ann Able");
    EXPECT_EQ(rows[1].fullName, "");
}

TEST_F(NetBrowseTest, APeerThatAlwaysHasMoreDataIsAskedABoundedNumberOfTimes)
{
    // Each answer moves the index on by one and brings a new name: index 0 gives user0 and leads
    // to 1. None of the other stop conditions applies, so only kMaxUserBatches ends the loop, and
    // the result stays ERROR_MORE_DATA to tell that the list is incomplete.
    g_userScript = [](DWORD index) {
        std::wstring name = L"user" + std::to_wstring(index);
        return UserAnswer{ERROR_MORE_DATA, {{name, L""}}, {index + 1}};
    };
    std::vector<UserAccountRow> rows;
    EXPECT_EQ(EnumerateUserAccounts(m_entryPoints, rows), (DWORD)ERROR_MORE_DATA);
    EXPECT_EQ(g_userIndexes.size(), (size_t)kMaxUserBatches);
    EXPECT_EQ(rows.size(), (size_t)kMaxUserBatches);
}

bool RunsUnderWine()
{
    // Wine's ntdll exports wine_get_version and the one of Windows does not. The module is loaded
    // in every process, so the handle can be looked up without loading or freeing it.
    HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(NetBrowseSystemTest, TheSystemLibraryListsThisComputersAccountsOnce)
{
    CNetApiLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_NE(library.EntryPoints().QueryDisplayInformation, nullptr);
    std::vector<UserAccountRow> rows;
    EXPECT_EQ(EnumerateUserAccounts(library.EntryPoints(), rows), 0u);
    char user[256] = "";
    DWORD size = sizeof(user);
    // The account running the test has to be one of this computer's own accounts, because that is
    // the list searched below.
    ASSERT_TRUE(::GetUserNameA(user, &size));
    bool foundUser = false, foundAdministrator = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The logon name may differ in case from the account's spelling, so this comparison
        // ignores case.
        foundUser |= ::lstrcmpiA(rows[i].name.c_str(), user) == 0;
        foundAdministrator |= rows[i].name == "Administrator";
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i].name, rows[j].name);
    }
    EXPECT_TRUE(foundUser) << user;
    EXPECT_TRUE(foundAdministrator);
}

TEST(NetBrowseSystemTest, TheSystemLibraryAnswersTheComputerEnumeration)
{
    CNetApiLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_NE(library.EntryPoints().ServerEnum, nullptr);
    std::vector<std::string> names;
    DWORD result = EnumerateComputers(library.EntryPoints(), names);
    if (RunsUnderWine()) {
        // Wine has no browse service: "no browser servers found".
        EXPECT_EQ(result, 6118u);
        EXPECT_TRUE(names.empty());
    } else if (result != 0) {
        // A failing enumeration must not leave names behind. After a success the list is not
        // checked, since it depends on the network around the machine.
        EXPECT_TRUE(names.empty());
    }
}

// A binder that finds no library. The error is set just before the return so that no other call
// can overwrite it, and the library object is expected to report it through LoadError.
HMODULE MissingLibrary(NetApiEntryPoints& entryPoints)
{
    entryPoints = NetApiEntryPoints();
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

TEST(NetBrowseSystemTest, AMissingLibraryTellsWhy)
{
    // The binder is shared by the whole process. The one in use before is kept and put back at the
    // end, or later tests would find no library either.
    NetApiBinder previous = CNetApiLibrary::SetBinder(MissingLibrary);
    {
        CNetApiLibrary library;
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(library.LoadError(), (DWORD)ERROR_MOD_NOT_FOUND);
    }
    CNetApiLibrary::SetBinder(previous);
}

}  // namespace
