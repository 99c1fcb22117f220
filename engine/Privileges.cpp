#include "Privileges.h"

#include <memory>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using CTokenHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace

// Reads the platform identifier of the version information.
int IsWindowsNT()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&info))
        return 0;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;
}

// AdjustTokenPrivileges reports success even when it enabled nothing: the
// real outcome is in the last error (ERROR_NOT_ALL_ASSIGNED when the token
// does not hold the privilege), so it is read at once after the call.
int EnablePrivilege(const char* privilegeName)
{
    if (!IsWindowsNT())
        return 1;
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &raw))
        return 0;
    CTokenHandle token(raw);

    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueA(nullptr, privilegeName, &privileges.Privileges[0].Luid))
        return 0;

    SetLastError(ERROR_SUCCESS);
    BOOL adjusted = AdjustTokenPrivileges(raw, FALSE, &privileges, sizeof(privileges), nullptr,
                                          nullptr);
    DWORD error = GetLastError();
    return adjusted && error == ERROR_SUCCESS ? 1 : 0;
}

// Looks for the Administrators alias (S-1-5-32-544) among the token's groups.
int IsUserAdmin()
{
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return 0;
    CTokenHandle token(raw);

    DWORD size = 0;
    GetTokenInformation(raw, TokenGroups, nullptr, 0, &size);
    if (size == 0)
        return 0;
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]);
    if (!block || !GetTokenInformation(raw, TokenGroups, block.get(), size, &size))
        return 0;

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID admins = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                  DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins))
        return 0;
    const TOKEN_GROUPS* groups = reinterpret_cast<const TOKEN_GROUPS*>(block.get());
    int found = 0;
    for (DWORD i = 0; i < groups->GroupCount && !found; ++i) {
        if (EqualSid(groups->Groups[i].Sid, admins))
            found = 1;
    }
    FreeSid(admins);
    return found;
}

// The call exists only in the Windows 9x kernel; it is looked up at run time
// and simply absent elsewhere.
void SetServiceProcess(int registerProcess)
{
    using RegisterServiceProcessProc = DWORD(WINAPI*)(DWORD, DWORD);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr)
        return;
    auto proc = reinterpret_cast<RegisterServiceProcessProc>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "RegisterServiceProcess")));
    if (proc != nullptr)
        proc(0, registerProcess ? 1 : 0);
}
