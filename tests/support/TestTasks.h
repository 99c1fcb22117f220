// Task records and schedule files for tests that run tasks.
#pragma once

#include "TaskOutcome.h"
#include "TaskRecord.h"

#include <windows.h>

#include <string>
#include <vector>

// An active program task at the minute of the day `time` on every weekday,
// the whole day as its window, without run limits, never run.
TaskRecord DailyTask(const char* name, int time);
// A program task cycled every minute, all day, on every weekday, hidden, at
// normal priority.
TaskRecord EveryMinuteTask(const char* name, const std::string& command);
// An outcome as a recorder keeps it: "executed <name>" or "failed <name>
// <code>".
std::string OutcomeText(const TaskOutcome& outcome);
// The record with the name in a schedule file's bytes; nullptr when none.
const TaskRecord* FileTask(const std::vector<unsigned char>& bytes, const std::string& name);
// Writes the records as a schedule file; false when it cannot.
bool WriteSchedule(const std::string& path, const std::vector<TaskRecord>& tasks);

class XSchedulerCore;

// Runs one minute tick of the core on a thread of its own; true when it
// returned within the time (a tick that waits for a box would not). The
// thread is joined either way.
bool TickReturnsWithin(XSchedulerCore& core, DWORD milliseconds);
