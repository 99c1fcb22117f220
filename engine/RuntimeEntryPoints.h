// Entry points bound at run time from libraries that older Windows versions
// lack. Each takes the arguments of the Windows function of the same name
// plus an optional library handle: without one it loads the library from the
// system folder, calls the entry point and releases the library again. A
// missing library or entry point gives the function's failure value (0).
#pragma once

#include <windows.h>

// Loads a system library ("advapi32") by its full path in the system folder,
// never through the search path. nullptr when it cannot be loaded.
[[nodiscard]] HMODULE LoadSystemLibrary(const char* baseName);

BOOL BoundCreateProcessAsUserA(HANDLE token, const char* applicationName, char* commandLine,
                               SECURITY_ATTRIBUTES* processAttributes,
                               SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles,
                               DWORD creationFlags, void* environment,
                               const char* currentDirectory, STARTUPINFOA* startupInfo,
                               PROCESS_INFORMATION* processInformation,
                               HMODULE advapi32 = nullptr);

BOOL BoundLogonUserA(const char* user, const char* domain, const char* password,
                     DWORD logonType, DWORD logonProvider, HANDLE* token,
                     HMODULE advapi32 = nullptr);

BOOL BoundImpersonateLoggedOnUser(HANDLE token, HMODULE advapi32 = nullptr);

BOOL BoundDuplicateTokenEx(HANDLE existingToken, DWORD desiredAccess,
                           SECURITY_ATTRIBUTES* tokenAttributes,
                           SECURITY_IMPERSONATION_LEVEL impersonationLevel,
                           TOKEN_TYPE tokenType, HANDLE* newToken, HMODULE advapi32 = nullptr);

BOOL BoundCreateProcessWithLogonW(const wchar_t* user, const wchar_t* domain,
                                  const wchar_t* password, DWORD logonFlags,
                                  const wchar_t* applicationName, wchar_t* commandLine,
                                  DWORD creationFlags, void* environment,
                                  const wchar_t* currentDirectory, STARTUPINFOW* startupInfo,
                                  PROCESS_INFORMATION* processInformation,
                                  HMODULE advapi32 = nullptr);

// 0 when the library or the entry point is missing, else the call's HRESULT.
HRESULT BoundSHAutoComplete(HWND edit, DWORD flags, HMODULE shlwapi = nullptr);
