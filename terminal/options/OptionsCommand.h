// The Options command: three private copies of the main frame's settings
// (Terminal, user, system), refreshed from the registry, edited in the
// Options dialog and, when the user accepts it, written back, announced to
// the running executives and taken into the frame's block. Cancel leaves the
// registry and the frame's block as they were.
#pragma once

#include "SettingsStore.h"
#include "TerminalSettings.h"

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the command reads and changes of the main frame.
struct OptionsTarget {
    HWND frame = nullptr;                  // the dialog's parent
    TerminalSettings* settings = nullptr;  // the frame's block
    BYTE* confirm = nullptr;               // the eight confirmation bytes
    int* helpTopic = nullptr;              // 1 while the dialog is open, then 0
    HANDLE userUpdateEvent = nullptr;      // set after a write; null when not open
    HANDLE systemUpdateEvent = nullptr;
    // Whether the main window's list header and list are drawn by a visual
    // style; the appearance page's sample list follows them.
    int headerThemed = 0;
    int listThemed = 0;
};

// The writes of an accepted dialog, each answering 0 or a system error code.
// The settings store's writers unless a test replaces one.
struct OptionsWriters {
    std::function<LONG(const TerminalSettings&, const SettingsPlaces&)> terminal;
    std::function<LONG(const TerminalSettings&, const SettingsPlaces&)> user;
    std::function<LONG(const ConfirmFlags&, const SettingsPlaces&)> confirm;
    std::function<DWORD(const TerminalSettings&, const SettingsPlaces&)> system;

    static OptionsWriters Store();
};

// Whether the System Schedule's settings can be edited: the stored system
// schedule file (not expanded) is named and can be opened for reading and
// writing (it loses a read-only attribute and is created when missing); only
// a denied access counts against it. A failed service query
// (queryResult non-zero) counts against it as well.
bool SystemSettingsAccessible(const char* systemScheduleFile, DWORD queryResult);

// Runs the dialog. IDOK when the user accepted it (every write made, the
// executives told, the frame's block updated), else IDCANCEL (or -1 when the
// dialog could not be shown). A write that fails is shown to the user with
// the system's error text and the setting it concerned.
INT_PTR RunOptionsCommand(const OptionsTarget& target,
                          const SettingsPlaces& places = SettingsPlaces::Product(),
                          const OptionsWriters& writers = OptionsWriters::Store());

// The text of the box that reports failed writes: the heading, then one line
// per failure with the setting's name and the system's error text. Empty when
// nothing failed. failures: the string id of the setting and the error code.
std::string DescribeStoreFailures(const std::vector<std::pair<UINT, DWORD>>& failures);
