// Starting a program under another account: the two ways the executives try
// (a logon with credentials, then a logon token), and the one seam through
// which the program starter reaches them.
#pragma once

#include <windows.h>

#include <cstddef>

// The plain texts of a stored (scrambled) account, for the length of one
// call: unscrambled when made, wiped when it goes.
class CPlainAccount {
public:
    // Account fields of a record hold up to 127 characters.
    static constexpr size_t kChars = 128;

    CPlainAccount(const char* scrambledUser, const char* scrambledDomain,
                  const char* scrambledPassword);
    ~CPlainAccount();
    CPlainAccount(const CPlainAccount&) = delete;
    CPlainAccount& operator=(const CPlainAccount&) = delete;

    [[nodiscard]] const char* User() const { return m_user; }
    [[nodiscard]] const char* Domain() const { return m_domain; }
    [[nodiscard]] const char* Password() const { return m_password; }

private:
    char m_user[kChars];
    char m_domain[kChars];
    char m_password[kChars];
};

// CreateProcessWithLogonW with every text converted to UTF-16 (system code
// page): user, domain and password up to 127 characters, command line and
// folder up to 511. The start-up information gives the window state only.
// Returns the call's result; the last error is the call's.
[[nodiscard]] BOOL StartProcessWithLogon(const char* user, const char* domain,
                                         const char* password, DWORD logonFlags,
                                         const char* commandLine, DWORD creationFlags,
                                         void* environment, const char* folder,
                                         const STARTUPINFOA* startup,
                                         PROCESS_INFORMATION* process);

// Logs the account on (user, domain and password as stored, scrambled) and
// returns a primary token of it that the calling thread now impersonates, or
// nullptr with the last error of the failing step. The caller closes the token
// and reverts the impersonation. library: an already loaded advapi32, or
// nullptr.
[[nodiscard]] HANDLE LogonTaskUser(const char* scrambledUser, const char* scrambledDomain,
                                   const char* scrambledPassword, HMODULE library);

// CreateProcessAsUserA with the token, no inherited handles and no environment
// block of its own.
[[nodiscard]] BOOL StartProcessAsTokenUser(HANDLE token, char* commandLine,
                                           DWORD creationFlags, const char* folder,
                                           STARTUPINFOA* startup,
                                           PROCESS_INFORMATION* process);

// The calls the program starter makes for a task that runs as another
// account. The product always uses the functions above; a test replaces them
// to run the logon path without real accounts.
struct TaskLogonCalls {
    decltype(&StartProcessWithLogon) startWithLogon;
    decltype(&LogonTaskUser) logonUser;
    decltype(&StartProcessAsTokenUser) startAsUser;
};

// The calls in force.
const TaskLogonCalls& CurrentTaskLogonCalls();

// Replaces the calls; nullptr restores the real ones. Not for use while tasks
// run.
void SetTaskLogonCalls(const TaskLogonCalls* calls);
