// The network library ("netapi32"), bound at run time, for network messages
// and the domain's computer list. Its binding is the one place a test replaces
// to keep network calls away from the real library.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Signatures of the entry points used (the system's own, see <lm.h>).
using NetMessageBufferSendProc = DWORD(WINAPI*)(LPCWSTR serverName, LPCWSTR messageName,
                                                LPCWSTR fromName, LPBYTE buffer,
                                                DWORD bufferLength);
using NetServerEnumProc = DWORD(WINAPI*)(LPCWSTR serverName, DWORD level, LPBYTE* buffer,
                                         DWORD preferredMaximumLength, LPDWORD entriesRead,
                                         LPDWORD totalEntries, DWORD serverType,
                                         LPCWSTR domain, LPDWORD resumeHandle);
using NetApiBufferFreeProc = DWORD(WINAPI*)(LPVOID buffer);

// The entry points of one binding; a missing library or entry point is null.
struct NetApiEntryPoints {
    NetMessageBufferSendProc MessageBufferSend = nullptr;
    NetServerEnumProc ServerEnum = nullptr;
    NetApiBufferFreeProc ApiBufferFree = nullptr;
};

// Fills the entry points and returns the module to release afterwards (null
// when there is nothing to release).
using NetApiBinder = HMODULE (*)(NetApiEntryPoints& entryPoints);

class CNetApiLibrary {
public:
    // Binds the library through the current binder.
    CNetApiLibrary();
    ~CNetApiLibrary();
    CNetApiLibrary(const CNetApiLibrary&) = delete;
    CNetApiLibrary& operator=(const CNetApiLibrary&) = delete;

    [[nodiscard]] const NetApiEntryPoints& EntryPoints() const { return m_entryPoints; }

    // Names of the servers of the current domain, each once. Empty when the
    // enumeration entry point is missing or the enumeration fails.
    [[nodiscard]] std::vector<std::wstring> EnumerateDomainServers() const;

    // The binder the program uses: "netapi32.dll" from the system folder.
    static HMODULE BindSystemLibrary(NetApiEntryPoints& entryPoints);

    // Replaces the binder (tests only); returns the previous one.
    static NetApiBinder SetBinder(NetApiBinder binder);

private:
    HMODULE m_module = nullptr;
    NetApiEntryPoints m_entryPoints;
};
