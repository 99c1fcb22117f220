// The diagnostics report: a plain text about both schedules' settings, the
// system executive's service, the system and the tasks a user selected, to be
// pasted into a support mail. The facts are gathered apart from the text, so
// each rule of the text can be checked with any facts. The text grows as it
// needs and never holds a password or an account's plain text.
#pragma once

#include "ScheduleList.h"
#include "SettingsStore.h"
#include "TaskRecord.h"

#include <windows.h>

#include <string>
#include <vector>

// The lines of one schedule's block.
struct DiagnosticSchedule {
    std::string dat;
    int refreshTime = 0;
    int autoStart = 0;
    bool autorunKeyOpened = false;  // the Run (user) or RunServices (system) key
    std::string autorunValue;       // its "ZubScheduler", empty when missing
    int active = 0;
    int warn = 0;
    int repErr = 0;
    int oneInst = 0;  // user block only
    int logF = 0;
    std::string log;
};

struct DiagnosticFacts {
    std::string product;    // "Zub Scheduler  8.20, Build 811 E"
    std::string executive;  // the program folder and "tasker.exe"
    DiagnosticSchedule user;
    DiagnosticSchedule system;
    bool windowsNt = true;
    DWORD serviceError = ERROR_SUCCESS;  // of the service's configuration query
    DWORD serviceStartType = 0;
    std::string servicePath;
    OSVERSIONINFOA os = {};
    SYSTEM_INFO cpu = {};
    int comctl32 = 0;
    bool systemTasks = false;         // the System Schedule is shown
    std::vector<TaskRecord> tasks;    // the selected tasks found, in list order
};

// The report; ends with "<END OF REPORT>".
std::string BuildDiagnosticReport(const DiagnosticFacts& facts);

// One task's entry (ends with a line of underscores and an empty line).
std::string FormatDiagnosticTask(const TaskRecord& task);

// " (PE 4)" from the shell's executable type of the command (trimmed, double
// quotes as blanks), " (N/A)" when the shell knows none.
std::string ProgramTypeTag(const char* command);

// The facts from the registry (afresh), the service manager and the system,
// and the tasks whose items are selected in the list view, found by name in
// the schedule (names no longer in it are left out).
DiagnosticFacts GatherDiagnosticFacts(HWND taskList, ScheduleList& schedule, int systemSchedule,
                                      const SettingsPlaces& places = SettingsPlaces::Product());
