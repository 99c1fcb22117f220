#include "TaskLogon.h"

#include "Privileges.h"
#include "RuntimeEntryPoints.h"
#include "TextCodecs.h"
#include "WideText.h"

#include <new>

namespace {

constexpr size_t kAccountChars = CPlainAccount::kChars;
// A command or folder after environment expansion holds up to 2599; the wide
// copies take all of it, so the program started is never a cut-off command.
constexpr size_t kCommandChars = 2600;

const TaskLogonCalls kRealCalls{StartProcessWithLogon, LogonTaskUser,
                                StartProcessAsTokenUser};
const TaskLogonCalls* g_calls = &kRealCalls;

}  // namespace

CPlainAccount::CPlainAccount(const char* scrambledUser, const char* scrambledDomain,
                             const char* scrambledPassword)
{
    UnscrambleString(scrambledUser, m_user, sizeof m_user);
    UnscrambleString(scrambledDomain, m_domain, sizeof m_domain);
    UnscrambleString(scrambledPassword, m_password, sizeof m_password);
}

CPlainAccount::~CPlainAccount()
{
    SecureZeroMemory(m_user, sizeof m_user);
    SecureZeroMemory(m_domain, sizeof m_domain);
    SecureZeroMemory(m_password, sizeof m_password);
}

const TaskLogonCalls& CurrentTaskLogonCalls()
{
    return *g_calls;
}

void SetTaskLogonCalls(const TaskLogonCalls* calls)
{
    g_calls = calls != nullptr ? calls : &kRealCalls;
}

// The first way to start a program under another account: the system logs the
// account on and starts the program itself. The wide copy of the password is
// wiped as soon as the call returns.
BOOL StartProcessWithLogon(const char* user, const char* domain, const char* password,
                           DWORD logonFlags, const char* commandLine, DWORD creationFlags,
                           void* environment, const char* folder,
                           const STARTUPINFOA* startup, PROCESS_INFORMATION* process)
{
    wchar_t wideUser[kAccountChars];
    wchar_t wideDomain[kAccountChars];
    wchar_t widePassword[kAccountChars];
    static_assert(sizeof(wchar_t) == 2);
    wchar_t* wideCommand = new (std::nothrow) wchar_t[kCommandChars];
    wchar_t* wideFolder = new (std::nothrow) wchar_t[kCommandChars];
    if (wideCommand == nullptr || wideFolder == nullptr) {
        delete[] wideCommand;
        delete[] wideFolder;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    AnsiToWide(user, wideUser, kAccountChars);
    AnsiToWide(domain, wideDomain, kAccountChars);
    AnsiToWide(password, widePassword, kAccountChars);
    AnsiToWide(commandLine, wideCommand, kCommandChars);
    if (folder != nullptr)
        AnsiToWide(folder, wideFolder, kCommandChars);

    // Only the window state reaches the program; desktop and title stay the
    // system's.
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = startup->dwFlags & STARTF_USESHOWWINDOW;
    info.wShowWindow = startup->wShowWindow;

    BOOL started = BoundCreateProcessWithLogonW(
        wideUser, wideDomain, widePassword, logonFlags, nullptr, wideCommand, creationFlags,
        environment, folder != nullptr ? wideFolder : nullptr, &info, process);
    DWORD code = GetLastError();
    SecureZeroMemory(widePassword, sizeof widePassword);
    delete[] wideCommand;
    delete[] wideFolder;
    SetLastError(code);
    return started;
}

// The second way: log the account on ourselves (network logon, default
// provider), turn the token into a primary token and impersonate it, so that
// CreateProcessAsUserA can start the program with it. The plain texts live
// only for the logon call; the logon token is closed once duplicated.
HANDLE LogonTaskUser(const char* scrambledUser, const char* scrambledDomain,
                     const char* scrambledPassword, HMODULE library)
{
    // Whatever of these the account holds helps; a missing one is no error
    // of its own (the calls below report what they lack).
    (void)EnablePrivilege(SE_CHANGE_NOTIFY_NAME);
    (void)EnablePrivilege(SE_TCB_NAME);
    (void)EnablePrivilege(SE_ASSIGNPRIMARYTOKEN_NAME);
    (void)EnablePrivilege(SE_INCREASE_QUOTA_NAME);

    HANDLE logon = nullptr;
    BOOL loggedOn = FALSE;
    DWORD code = 0;
    {
        const CPlainAccount account(scrambledUser, scrambledDomain, scrambledPassword);
        loggedOn = BoundLogonUserA(account.User(), account.Domain(), account.Password(),
                                   LOGON32_LOGON_NETWORK, LOGON32_PROVIDER_DEFAULT, &logon,
                                   library);
        code = GetLastError();
    }
    if (!loggedOn || logon == nullptr) {
        SetLastError(code != 0 ? code : ERROR_LOGON_FAILURE);
        return nullptr;
    }

    HANDLE primary = nullptr;
    BOOL duplicated = BoundDuplicateTokenEx(
        logon, TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE | TOKEN_QUERY,
        nullptr, SecurityIdentification, TokenPrimary, &primary, library);
    code = GetLastError();
    CloseHandle(logon);
    if (!duplicated || primary == nullptr) {
        SetLastError(code != 0 ? code : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Starting the program does not depend on the impersonation; a failure
    // here shows in the start.
    (void)BoundImpersonateLoggedOnUser(primary, library);
    return primary;
}

BOOL StartProcessAsTokenUser(HANDLE token, char* commandLine, DWORD creationFlags,
                             const char* folder, STARTUPINFOA* startup,
                             PROCESS_INFORMATION* process)
{
    return BoundCreateProcessAsUserA(token, nullptr, commandLine, nullptr, nullptr, FALSE,
                                     creationFlags, nullptr, folder, startup, process);
}
