// The network library's enumerations behind the computer and user browsers:
// the computers the network's browse service knows (NetServerEnum) and the
// user accounts of this computer (NetQueryDisplayInformation). The library
// is bound at run time, so the Terminal starts on systems without it; the
// binding is the one place a test replaces.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Signatures of the entry points used (the system's own, see <lm.h>).
using BrowseServerEnumProc = DWORD(WINAPI*)(LPCWSTR serverName, DWORD level, LPBYTE* buffer,
                                            DWORD preferredMaximumLength, LPDWORD entriesRead,
                                            LPDWORD totalEntries, DWORD serverType,
                                            LPCWSTR domain, LPDWORD resumeHandle);
using BrowseQueryDisplayInformationProc = DWORD(WINAPI*)(LPCWSTR serverName, DWORD level,
                                                         DWORD index, DWORD entriesRequested,
                                                         DWORD preferredMaximumLength,
                                                         LPDWORD returnedEntryCount,
                                                         PVOID* sortedBuffer);
using BrowseApiBufferFreeProc = DWORD(WINAPI*)(LPVOID buffer);

// The entry points of one binding; a missing one is null.
struct NetBrowseEntryPoints {
    BrowseServerEnumProc ServerEnum = nullptr;
    BrowseQueryDisplayInformationProc QueryDisplayInformation = nullptr;
    BrowseApiBufferFreeProc ApiBufferFree = nullptr;
};

// Fills the entry points; returns the module to free afterwards, or null
// with the last error set when the library cannot be loaded.
using NetBrowseBinder = HMODULE (*)(NetBrowseEntryPoints& entryPoints);

// One binding of the network library for the life of the object.
class CNetBrowseLibrary {
public:
    CNetBrowseLibrary();
    ~CNetBrowseLibrary();
    CNetBrowseLibrary(const CNetBrowseLibrary&) = delete;
    CNetBrowseLibrary& operator=(const CNetBrowseLibrary&) = delete;

    // False when the library could not be loaded; LoadError() then tells why.
    bool IsLoaded() const noexcept { return m_bLoaded; }
    DWORD LoadError() const noexcept { return m_dwLoadError; }
    const NetBrowseEntryPoints& EntryPoints() const noexcept { return m_entryPoints; }

    // "netapi32.dll" from the system folder.
    static HMODULE BindSystemLibrary(NetBrowseEntryPoints& entryPoints);
    // Replaces the binder (tests only; nullptr restores the system's);
    // returns the previous one.
    static NetBrowseBinder SetBinder(NetBrowseBinder binder);

private:
    HMODULE m_hModule = nullptr;
    bool m_bLoaded = false;
    DWORD m_dwLoadError = 0;
    NetBrowseEntryPoints m_entryPoints;
};

// A user account as the user browser lists it, in the ANSI code page.
struct UserAccountRow {
    std::string name;
    std::string fullName;
};

// The most "more data" rounds of the user enumeration: a peer that keeps
// answering "more data" cannot hold the dialog for ever.
constexpr int kMaxUserBatches = 1000;

// Appends the computers the network knows (level 100, every server type),
// each name once (letter case ignored), in the order returned. A "more data"
// answer is used and the enumeration asked once more, then the loop ends.
// 0 on success; the status of the call that failed (names read before it
// stay); ERROR_PROC_NOT_FOUND when the entry point is missing.
DWORD EnumerateComputers(const NetBrowseEntryPoints& entryPoints,
                         std::vector<std::string>& names);

// Appends this computer's user accounts (level 1, ten at a time) with their
// full names, each account once. The loop goes on while the answer is "more
// data" and the next index moves on; it ends at any other answer, at an
// empty batch, at a next index of 0 and after kMaxUserBatches rounds. The
// last call's status (0 or ERROR_MORE_DATA when the bound ended the loop);
// ERROR_PROC_NOT_FOUND when the entry point is missing.
DWORD EnumerateUserAccounts(const NetBrowseEntryPoints& entryPoints,
                            std::vector<UserAccountRow>& rows);
