// The enumerations behind the computer and user browsers, over the network
// library's binding (CNetApiLibrary): the computers the network's browse
// service knows and the user accounts of this computer, in the ANSI code
// page the dialogs show.
#pragma once

#include "NetApiLibrary.h"

#include <string>
#include <vector>

// A user account as the user browser lists it, in the ANSI code page.
struct UserAccountRow {
    std::string name;
    std::string fullName;
};

// The most "more data" rounds of the user enumeration: a peer that keeps
// answering "more data" cannot hold the dialog for ever.
constexpr int kMaxUserBatches = 1000;

// Appends the computers the network knows, each name once (letter case
// ignored), in the order returned, as EnumerateServerNames reads them. 0 on
// success; the status of the call that failed (names read before it stay);
// ERROR_PROC_NOT_FOUND when the entry point is missing.
DWORD EnumerateComputers(const NetApiEntryPoints& entryPoints, std::vector<std::string>& names);

// Appends this computer's user accounts (level 1, ten at a time) with their
// full names, each account once. The loop goes on while the answer is "more
// data" and the next index moves on; it ends at any other answer, at an
// empty batch, at a next index of 0 and after kMaxUserBatches rounds. The
// last call's status (0 or ERROR_MORE_DATA when the bound ended the loop);
// ERROR_PROC_NOT_FOUND when the entry point is missing.
DWORD EnumerateUserAccounts(const NetApiEntryPoints& entryPoints,
                            std::vector<UserAccountRow>& rows);
