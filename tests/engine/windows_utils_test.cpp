/*
 * Checks the wrappers around Windows services: privileges, system libraries bound at run time,
 * text conversion, shell folders and links, and locale settings. Most expected values come from
 * asking Windows directly by another route and comparing the answers, so the tests hold for
 * different accounts and regional settings. Tests that change thread or COM state restore it at
 * their end.
 */
#include "LocaleInfo.h"
#include "Privileges.h"
#include "RuntimeEntryPoints.h"
#include "ShellUtils.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Whether the process token has the privilege enabled right now.
bool IsPrivilegeEnabled(const char* name)
{
    LUID luid;
    // A name the system doesn't know counts as not enabled.
    if (!LookupPrivilegeValueA(nullptr, name, &luid))
        return false;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    BYTE buffer[4096];
    DWORD size = 0;
    bool enabled = false;
    // A list that doesn't fit the buffer makes the call fail, and the answer is then false.
    if (GetTokenInformation(token, TokenPrivileges, buffer, sizeof(buffer), &size)) {
        auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer);
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID& l = privileges->Privileges[i].Luid;
            // An LUID is a 64-bit number in two halves, and both must match. A privilege missing
            // from the token leaves the answer false.
            if (l.LowPart == luid.LowPart && l.HighPart == luid.HighPart)
                enabled = (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
        }
    }
    CloseHandle(token);
    return enabled;
}

TEST(PrivilegesTest, PlatformIsNt)
{
    EXPECT_EQ(IsWindowsNT(), 1);
}

// A success must mean the privilege is now enabled: the adjustment reports
// TRUE also when it enabled nothing, so every claimed success is checked
// against the token itself.
TEST(PrivilegesTest, EnablePrivilegeSucceedsOnlyWhenTheTokenHasIt)
{
    // A mix of privileges, some of which an ordinary account lacks, so both outcomes can occur
    // depending on who runs the test.
    const char* names[] = {SE_CHANGE_NOTIFY_NAME, SE_SHUTDOWN_NAME, SE_TCB_NAME,
                           SE_ASSIGNPRIMARYTOKEN_NAME, SE_INCREASE_QUOTA_NAME,
                           SE_CREATE_TOKEN_NAME, SE_DEBUG_NAME};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The call must come before the token is read, since it changes what the token reports.
        int result = EnablePrivilege(name);
        EXPECT_EQ(result == 1, IsPrivilegeEnabled(name));
    }
    // Ordinary accounts hold this one by default, so success is demanded outright; an unknown name
    // must give 0.
    EXPECT_EQ(EnablePrivilege(SE_CHANGE_NOTIFY_NAME), 1);
    EXPECT_EQ(EnablePrivilege("SeNoSuchPrivilege"), 0);
}

TEST(PrivilegesTest, AdministratorMembershipMatchesTheSystemsCheck)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr;
    // The administrators group is named by two sub-authorities, the built-in domain and the alias
    // within it. Its name differs between system languages, the SID doesn't.
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                         DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins));
    BOOL member = FALSE;
    // A null token means the caller's own: the thread's impersonation token if it has one,
    // otherwise one made from the process token.
    ASSERT_TRUE(CheckTokenMembership(nullptr, admins, &member));
    FreeSid(admins);
    // A BOOL may be any nonzero number, so it is reduced to 0 or 1 for the exact comparison.
    EXPECT_EQ(IsUserAdmin(), member ? 1 : 0);
}

TEST(RuntimeEntryPointsTest, SystemLibrariesLoadFromTheSystemFolder)
{
    HMODULE advapi = LoadSystemLibrary("advapi32");
    ASSERT_NE(advapi, nullptr);
    char path[MAX_PATH];
    GetModuleFileNameA(advapi, path, MAX_PATH);
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    // Only the leading part as long as the system folder is compared, without regard to case,
    // since the rest is the library's file name.
    EXPECT_EQ(_strnicmp(path, system, std::strlen(system)), 0) << path;
    FreeLibrary(advapi);
    EXPECT_EQ(LoadSystemLibrary("zub-no-such-library"), nullptr);
}

// With a library that lacks the entry point, every bound call gives the
// function's failure value; with the right one it reaches the real function.
TEST(RuntimeEntryPointsTest, MissingEntryPointsGiveFailureValues)
{
    // The test program itself exports none of them.
    HMODULE noExports = GetModuleHandleA(nullptr);
    HANDLE token = nullptr;
    EXPECT_FALSE(BoundLogonUserA("u", ".", "p", LOGON32_LOGON_NETWORK,
                                 LOGON32_PROVIDER_DEFAULT, &token, noExports));
    EXPECT_FALSE(BoundImpersonateLoggedOnUser(GetCurrentProcess(), noExports));
    HANDLE copy = nullptr;
    EXPECT_FALSE(BoundDuplicateTokenEx(GetCurrentProcess(), TOKEN_ALL_ACCESS, nullptr,
                                       SecurityIdentification, TokenPrimary, &copy, noExports));
    // The command line is an array, not a literal, because the process creation functions take a
    // writable buffer.
    char command[] = "cmd.exe";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    EXPECT_FALSE(BoundCreateProcessAsUserA(nullptr, nullptr, command, nullptr, nullptr, FALSE, 0,
                                           nullptr, nullptr, &si, &pi, noExports));
    wchar_t wideCommand[] = L"cmd.exe";
    STARTUPINFOW siw = {};
    siw.cb = sizeof(siw);
    EXPECT_FALSE(BoundCreateProcessWithLogonW(L"u", L".", L"p", 0, nullptr, wideCommand, 0,
                                              nullptr, nullptr, &siw, &pi, noExports));
    EXPECT_EQ(BoundSHAutoComplete(nullptr, 0, noExports), 0);
}

// Duplicates the process token into an impersonation token and then impersonates with it, so the
// second call depends on the handle from the first. One call is made without a module argument and
// the other with a module the test loaded.
TEST(RuntimeEntryPointsTest, BoundCallsReachTheSystem)
{
    HANDLE process = nullptr;
    // TOKEN_DUPLICATE is the right that duplicating needs.
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process));
    HANDLE copy = nullptr;
    // Loaded for the call, and with the caller's own handle.
    EXPECT_TRUE(BoundDuplicateTokenEx(process, TOKEN_QUERY | TOKEN_IMPERSONATE, nullptr,
                                      SecurityImpersonation, TokenImpersonation, &copy));
    ASSERT_NE(copy, nullptr);
    HMODULE advapi = LoadSystemLibrary("advapi32");
    EXPECT_TRUE(BoundImpersonateLoggedOnUser(copy, advapi));
    // Until this call the thread acts under the copied token, which would carry over into later
    // tests.
    RevertToSelf();
    FreeLibrary(advapi);
    CloseHandle(copy);
    CloseHandle(process);
}

TEST(WideTextTest, ConvertsBothWaysWithinTheOutput)
{
    wchar_t wide[16];
    // 0xE9 is é in the Western ANSI code page, so these two conversions expect such a code page.
    EXPECT_STREQ(AnsiToWide("Zub \xE9t\xE9", wide, 16), L"Zub \u00E9t\u00E9");
    char ansi[16];
    EXPECT_STREQ(WideToAnsi(L"Zub \u00E9t\u00E9", ansi, 16), "Zub \xE9t\xE9");

    // Cut to the output, terminated, nothing written past it.
    wchar_t small[6];
    small[5] = L'#';
    wmemset(small, L'#', 6);
    // The size counts characters, not bytes: 5 allows four characters and the terminator, and
    // small[5] lies outside.
    AnsiToWide("abcdefghij", small, 5);
    EXPECT_STREQ(small, L"abcd");
    EXPECT_EQ(small[5], L'#');
    char tiny[6];
    std::memset(tiny, '#', sizeof(tiny));
    WideToAnsi(L"abcdefghij", tiny, 5);
    EXPECT_STREQ(tiny, "abcd");
    EXPECT_EQ(tiny[5], '#');

    // Both buffers still hold earlier text, so an empty input must write a terminator.
    EXPECT_STREQ(AnsiToWide("", wide, 16), L"");
    EXPECT_STREQ(WideToAnsi(L"", ansi, 16), "");
}

TEST(ShellUtilsTest, SpecialFolderPaths)
{
    char path[MAX_PATH] = "junk";
    EXPECT_EQ(GetSpecialFolderPath(path, sizeof(path), CSIDL_WINDOWS), S_OK);
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_STREQ(path, windows);

    // The old text shows that a failed call empties the output instead of leaving it as it was.
    std::strcpy(path, "junk");
    EXPECT_NE(GetSpecialFolderPath(path, sizeof(path), 0x7777), S_OK);
    EXPECT_STREQ(path, "");

    // A path too long for the buffer is cut to three characters and still reported as S_OK.
    char small[4] = "abc";
    EXPECT_EQ(GetSpecialFolderPath(small, sizeof(small), CSIDL_WINDOWS), S_OK);
    EXPECT_EQ(std::strlen(small), 3u);
}

// The saved link is read back through the shell to its target and
// description.
TEST(ShellUtilsTest, CreateShellLinkSavesTargetAndDescription)
{
    // COM must be initialised on this thread before the CoCreateInstance call below.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char target[MAX_PATH];
    // The process id keeps parallel runs apart, and the blanks in the name check that such a path
    // is stored whole.
    std::snprintf(target, sizeof(target), "%szub link target %lu.exe", temp, GetCurrentProcessId());
    HANDLE file = CreateFileA(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    char link[MAX_PATH];
    std::snprintf(link, sizeof(link), "%sZub Terminal %lu.lnk", temp, GetCurrentProcessId());

    EXPECT_EQ(CreateShellLink(target, link, "Zub Terminal"), S_OK);

    IShellLinkA* shellLink = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&shellLink)),
              S_OK);
    IPersistFile* persist = nullptr;
    ASSERT_EQ(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)), S_OK);
    wchar_t wideLink[MAX_PATH];
    // IPersistFile takes wide file names only.
    AnsiToWide(link, wideLink, MAX_PATH);
    EXPECT_EQ(persist->Load(wideLink, STGM_READ), S_OK);
    char readTarget[MAX_PATH] = "";
    shellLink->GetPath(readTarget, MAX_PATH, nullptr, 0);
    char readDescription[MAX_PATH] = "";
    shellLink->GetDescription(readDescription, MAX_PATH);
    // Windows paths ignore case, so a difference in case alone is no error.
    EXPECT_EQ(_stricmp(readTarget, target), 0) << readTarget;
    EXPECT_STREQ(readDescription, "Zub Terminal");
    // Both interfaces must be released before CoUninitialize ends COM on this thread.
    persist->Release();
    shellLink->Release();

    // A link into a folder that does not exist fails with the save's code.
    char badLink[MAX_PATH];
    std::snprintf(badLink, sizeof(badLink), "%sno such folder %lu\\x.lnk", temp,
                  GetCurrentProcessId());
    EXPECT_TRUE(FAILED(CreateShellLink(target, badLink, "x")));

    DeleteFileA(link);
    DeleteFileA(target);
    CoUninitialize();
}

// The locale answers follow the locale's own indicators for both the user's
// and the system's default locale.
TEST(LocaleInfoTest, ClockAndDateOrderFollowTheLocale)
{
    // 0 asks for the system's default locale and 1 for the user's.
    for (int user = 0; user <= 1; ++user) {
        SCOPED_TRACE(user);
        LCID lcid = user ? LOCALE_USER_DEFAULT : LOCALE_SYSTEM_DEFAULT;
        char itime[8] = "";
        GetLocaleInfoA(lcid, LOCALE_ITIME, itime, sizeof(itime));
        // The indicator "1" stands for the 24-hour clock, so it must give 0; any other answer is
        // expected to give 1.
        EXPECT_EQ(IsLocale12Hour(user), std::strcmp(itime, "1") == 0 ? 0 : 1);
        char idate[8] = "";
        GetLocaleInfoA(lcid, LOCALE_IDATE, idate, sizeof(idate));
        int order = GetLocaleDateOrder(user);
        // The indicator is one digit as text, so '1' becomes 1. If the query failed, the empty
        // buffer would give -48, which the range checks below reject.
        EXPECT_EQ(order, idate[0] - '0');
        EXPECT_GE(order, 0);
        EXPECT_LE(order, 2);
    }
}

}  // namespace
