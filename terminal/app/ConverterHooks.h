// The old-schedule converter and the diagnostics report, reached from the
// main window's Convert and Technical Support commands through one call
// each.
#pragma once

#include <windows.h>

#include <string>

class CTaskListView;
class ScheduleList;

// Runs the converter modally with the shown schedule's path as its preset.
// IDOK when a file was converted; convertedPath is then the converted file.
INT_PTR RunScheduleConverter(HWND parent, const char* presetPath, std::string& convertedPath);

// Runs the diagnostics dialog modally over the task list (its selected tasks
// go into the report), the shown schedule and the shown schedule's number
// (0 User, 1 System Schedule).
void RunDiagnostics(HWND parent, CTaskListView& taskList, ScheduleList& schedule,
                    int activeSched);
