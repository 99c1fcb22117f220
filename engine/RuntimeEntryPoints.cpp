/*
 * Each wrapper here reaches a Windows function through a pointer looked up at run time, so the
 * program has no link-time import of it through this code. A wrapper builds a CCallLibrary on its
 * stack, asks it for the entry point under the exact exported name, and forwards its arguments
 * unchanged. The library object settles who owns the module: a handle passed in stays the
 * caller's, while one loaded through LoadSystemLibrary lives only as long as that one call. No
 * state is kept between calls, so a caller making several can pass its own handle to spare
 * repeated loading.
 */
#include "RuntimeEntryPoints.h"

#include <cstdio>

namespace {

// The library handle to use for one call: the caller's, or one loaded for the
// call and released when the call is done.
class CCallLibrary {
public:
    // Ownership follows from the argument, not from the load's outcome, so m_owned is true even
    // when the load failed and m_module is null.
    CCallLibrary(const char* baseName, HMODULE given)
        : m_module(given != nullptr ? given : LoadSystemLibrary(baseName)), m_owned(given == nullptr)
    {
    }
    ~CCallLibrary()
    {
        // The null test covers a failed load, which is still marked as owned.
        if (m_owned && m_module != nullptr)
            FreeLibrary(m_module);
    }
    // A copy would release the same module a second time.
    CCallLibrary(const CCallLibrary&) = delete;
    CCallLibrary& operator=(const CCallLibrary&) = delete;

    // Proc must match the exported function's signature and calling convention, since the cast
    // checks neither. The pointer is good only while the module stays loaded, so it must not
    // outlive this object.
    template <typename Proc>
    Proc Find(const char* entryPoint) const
    {
        if (m_module == nullptr)
            return nullptr;
        // The step through void* avoids compiler warnings about casting between unrelated function
        // pointer types.
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(m_module, entryPoint)));
    }

private:
    HMODULE m_module;
    bool m_owned;
};

}  // namespace

// Builds "<system folder>\<name>.dll" so that a library planted in the current
// or the program's folder is never picked up instead of the system's own.
HMODULE LoadSystemLibrary(const char* baseName)
{
    char folder[MAX_PATH];
    UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    // 0 means failure; when the buffer is too small the result is the size needed, so a value of
    // MAX_PATH or more means folder was not filled.
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    // The folder takes at most 259 characters, which leaves room for a base name of 59 beside the
    // backslash, ".dll" and the terminator.
    char path[MAX_PATH + 64];
    int written = std::snprintf(path, sizeof(path), "%s\\%s.dll", folder, baseName);
    // snprintf returns the length the full text needs, so a cut-off path is refused instead of
    // being loaded under a different name.
    if (written < 0 || static_cast<size_t>(written) >= sizeof(path))
        return nullptr;
    return LoadLibraryA(path);
}

BOOL BoundCreateProcessAsUserA(HANDLE token, const char* applicationName, char* commandLine,
                               SECURITY_ATTRIBUTES* processAttributes,
                               SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles,
                               DWORD creationFlags, void* environment,
                               const char* currentDirectory, STARTUPINFOA* startupInfo,
                               PROCESS_INFORMATION* processInformation, HMODULE advapi32)
{
    using Proc = BOOL(WINAPI*)(HANDLE, LPCSTR, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                               BOOL, DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION);
    CCallLibrary library("advapi32", advapi32);
    Proc proc = library.Find<Proc>("CreateProcessAsUserA");
    if (proc == nullptr)
        return FALSE;
    // The result is taken before library is destroyed, so the module stays loaded until the call
    // has returned.
    return proc(token, applicationName, commandLine, processAttributes, threadAttributes,
                inheritHandles, creationFlags, environment, currentDirectory, startupInfo,
                processInformation);
}

// On success the caller owns the token and must close it with CloseHandle.
BOOL BoundLogonUserA(const char* user, const char* domain, const char* password,
                     DWORD logonType, DWORD logonProvider, HANDLE* token, HMODULE advapi32)
{
    using Proc = BOOL(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, DWORD, DWORD, PHANDLE);
    CCallLibrary library("advapi32", advapi32);
    Proc proc = library.Find<Proc>("LogonUserA");
    if (proc == nullptr)
        return FALSE;
    return proc(user, domain, password, logonType, logonProvider, token);
}

// The impersonation applies to the calling thread and outlasts this call; the caller ends it with
// RevertToSelf.
BOOL BoundImpersonateLoggedOnUser(HANDLE token, HMODULE advapi32)
{
    using Proc = BOOL(WINAPI*)(HANDLE);
    CCallLibrary library("advapi32", advapi32);
    Proc proc = library.Find<Proc>("ImpersonateLoggedOnUser");
    if (proc == nullptr)
        return FALSE;
    return proc(token);
}

// The new token is a separate handle: the caller closes it as well as the existing one.
BOOL BoundDuplicateTokenEx(HANDLE existingToken, DWORD desiredAccess,
                           SECURITY_ATTRIBUTES* tokenAttributes,
                           SECURITY_IMPERSONATION_LEVEL impersonationLevel,
                           TOKEN_TYPE tokenType, HANDLE* newToken, HMODULE advapi32)
{
    using Proc = BOOL(WINAPI*)(HANDLE, DWORD, LPSECURITY_ATTRIBUTES, SECURITY_IMPERSONATION_LEVEL,
                               TOKEN_TYPE, PHANDLE);
    CCallLibrary library("advapi32", advapi32);
    Proc proc = library.Find<Proc>("DuplicateTokenEx");
    if (proc == nullptr)
        return FALSE;
    return proc(existingToken, desiredAccess, tokenAttributes, impersonationLevel, tokenType,
                newToken);
}

// commandLine must point to writable memory, not a literal, because the Windows function may
// modify it.
BOOL BoundCreateProcessWithLogonW(const wchar_t* user, const wchar_t* domain,
                                  const wchar_t* password, DWORD logonFlags,
                                  const wchar_t* applicationName, wchar_t* commandLine,
                                  DWORD creationFlags, void* environment,
                                  const wchar_t* currentDirectory, STARTUPINFOW* startupInfo,
                                  PROCESS_INFORMATION* processInformation, HMODULE advapi32)
{
    using Proc = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID,
                               LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);
    CCallLibrary library("advapi32", advapi32);
    Proc proc = library.Find<Proc>("CreateProcessWithLogonW");
    if (proc == nullptr)
        return FALSE;
    return proc(user, domain, password, logonFlags, applicationName, commandLine, creationFlags,
                environment, currentDirectory, startupInfo, processInformation);
}

HRESULT BoundSHAutoComplete(HWND edit, DWORD flags, HMODULE shlwapi)
{
    using Proc = HRESULT(WINAPI*)(HWND, DWORD);
    CCallLibrary library("shlwapi", shlwapi);
    Proc proc = library.Find<Proc>("SHAutoComplete");
    if (proc == nullptr)
        return 0;
    return proc(edit, flags);
}
