// The registry values the small dialogs read and write themselves: the tip
// of the day's "nTip" and "TipsAtStart" under the Terminal key, and the new
// user's "DAT" under the user Scheduler key, both under HKEY_CURRENT_USER.
// Kept here in one place so that the Terminal's settings store can take them
// over.
#pragma once

#include <windows.h>

#include "SchedulerValues.h"
#include "TerminalValues.h"
#include "ZubMessages.h"

#include <cstddef>
#include <string>

using TerminalValues::kTerminalKeyPath;

struct TipSettings {
    unsigned nextTip = 0;  // "nTip": index of the next tip to show
    int showAtStart = 1;   // "TipsAtStart": 1 shows the dialog at start-up
};

// Reads "nTip" (REG_DWORD, 4 bytes) and "TipsAtStart" (REG_BINARY, 4 bytes)
// from the Terminal key; a missing key, or a value of another type or size,
// gives the value's default.
TipSettings ReadTipSettings();

// Creates or opens the Terminal key and writes both values. ERROR_SUCCESS, or
// the registry's code of the step that failed.
[[nodiscard]] LONG WriteTipSettings(const TipSettings& settings);

// Creates or opens the user Scheduler key and writes path as "DAT" (REG_SZ,
// its terminating zero included). ERROR_SUCCESS, or the registry's code.
[[nodiscard]] LONG WriteUserScheduleFile(const char* path);

// The longest "DAT" and "LOG" the executives read back: their readers'
// buffers less the terminating zero. The Terminal stores no longer path, as
// an executive would take it for no path at all.
constexpr size_t kLongestScheduleFile = SchedulerValues::kDat.size - 1;
constexpr size_t kLongestLogFile = SchedulerValues::kLog.size - 1;

// The refusal of a path of `length` characters where `longest` is the most
// that is read back; empty when the path fits.
std::string StoredPathRefusal(size_t length, size_t longest);
