// The dialogs that the command pages open from their buttons: advanced
// process settings, the shut-down keyword picker, the computer browser and the
// command profiles. Each button goes through one function here.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <string>

// The advanced process settings of the task; the account fields only for an
// Application task. On OK the values are written into the record at once;
// true then.
bool EditAdvancedSettings(HWND owner, TaskRecord& task, bool application, int autoQuote,
                          int oneTouch, int htmlHelp);

// The shut-down keyword picker over the command's text; on OK, keyword holds
// the chosen keyword and the result is true.
bool ChooseShutDownKeyword(HWND owner, const std::string& command, std::string& keyword);

// The computer browser in its computers-only form; on OK, name holds the
// chosen computer (or "*") and the result is true.
bool BrowseComputer(HWND owner, std::string& name);

// A command profile chosen from the profiles file.
struct ChosenProfile {
    std::string command;
    int type = 0;  // TaskType
    std::string comment;
};

// The profile picker; true with the chosen profile on OK.
bool PickCommandProfile(HWND owner, int oneTouch, ChosenProfile& profile);
