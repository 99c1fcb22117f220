// The entries of the Convert and Diagnostics commands: each opens its
// dialog modally over the main window.
#pragma once

#include "ScheduleList.h"

#include <windows.h>

class TerminalPrompts;

// The converter of old schedule files, with the shown schedule's file as the
// source proposed. IDOK when a file was converted (its path then in target,
// which holds at least 1301 characters); IDCANCEL otherwise. The boxes go
// through prompts (null: real boxes).
INT_PTR RunScheduleConverter(HWND frame, const char* source, char* target,
                             TerminalPrompts* prompts = nullptr);

// The diagnostics report over the shown schedule; the tasks selected in
// taskList (the main window's task list) join the report. Returns when the
// dialog is closed.
INT_PTR RunDiagnostics(HWND frame, HWND taskList, ScheduleList& schedule, int systemSchedule);
