// The network library ("netapi32"), bound at run time, for network messages,
// the domain's computer list and this computer's user accounts. Its binding
// is the one place a test replaces to keep network calls away from the real
// library.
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
using NetQueryDisplayInformationProc = DWORD(WINAPI*)(LPCWSTR serverName, DWORD level,
                                                      DWORD index, DWORD entriesRequested,
                                                      DWORD preferredMaximumLength,
                                                      LPDWORD returnedEntryCount,
                                                      PVOID* sortedBuffer);
using NetApiBufferFreeProc = DWORD(WINAPI*)(LPVOID buffer);

// The entry points of one binding; a missing library or entry point is null.
struct NetApiEntryPoints {
    NetMessageBufferSendProc MessageBufferSend = nullptr;
    NetServerEnumProc ServerEnum = nullptr;
    NetQueryDisplayInformationProc QueryDisplayInformation = nullptr;
    NetApiBufferFreeProc ApiBufferFree = nullptr;
};

// Fills the entry points and returns the module to release afterwards; null
// with the last error set when the library cannot be loaded (a replaced
// binder may also fill entry points and return null).
using NetApiBinder = HMODULE (*)(NetApiEntryPoints& entryPoints);

class CNetApiLibrary {
public:
    // Binds the library through the current binder.
    CNetApiLibrary();
    ~CNetApiLibrary();
    CNetApiLibrary(const CNetApiLibrary&) = delete;
    CNetApiLibrary& operator=(const CNetApiLibrary&) = delete;

    [[nodiscard]] const NetApiEntryPoints& EntryPoints() const { return m_entryPoints; }

    // False when the binder loaded no library; LoadError() then tells why.
    [[nodiscard]] bool IsLoaded() const noexcept { return m_module != nullptr; }
    [[nodiscard]] DWORD LoadError() const noexcept { return m_loadError; }

    // Names of the servers of the current domain, each once. Empty when the
    // enumeration entry point is missing or the enumeration fails.
    [[nodiscard]] std::vector<std::wstring> EnumerateDomainServers() const;

    // The binder the program uses: "netapi32.dll" from the system folder,
    // with the four entry points (any may be missing).
    static HMODULE BindSystemLibrary(NetApiEntryPoints& entryPoints);

    // Replaces the binder (tests only); returns the previous one.
    static NetApiBinder SetBinder(NetApiBinder binder);

private:
    HMODULE m_module = nullptr;
    DWORD m_loadError = 0;
    NetApiEntryPoints m_entryPoints;
};

// Appends the names of the servers of the current domain (level 100, every
// server type), each once (letter case ignored), in the order returned. A
// "more data" answer is used and the enumeration asked once more, then the
// loop ends. 0 on success; the status of the call that failed (names read
// before it stay); ERROR_PROC_NOT_FOUND when the entry point is missing.
DWORD EnumerateServerNames(const NetApiEntryPoints& entryPoints, std::vector<std::wstring>& names);
