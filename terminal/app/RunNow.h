// Tasks run at once from the Terminal, in its own process and beside the
// executives: a test run. Each task runs on a thread of its own with a copy
// of its record, through the engine's execution path with the Terminal's
// options: no question before it starts, no Retry, no log line or error
// report, no run stamp or counter in the schedule file, and whatever its
// limits, schedule or "Active" say. A failed start is shown in a box; the
// mails of a message task are sent at once.
#pragma once

#include <windows.h>

class ScheduleList;
struct TaskRecord;

// Starts the task, a record of the schedule, on a thread of its own and
// returns at once; the thread is never waited for (it runs a copy of the
// record). A message task sets the schedule's sound flag. A beep when there
// is no task or no thread could be started.
void RunTaskNow(ScheduleList& schedule, const TaskRecord* task);

// Sends a message task's text at once to the address through the Terminal's
// message server (its mail settings are those read at start-up). A mail that
// cannot be sent (no SMTP server set, no connection, refused) is reported with
// a beep and an error box owned by owner. Always TRUE.
BOOL SendTaskMail(const char* text, const char* address, HWND owner);

// Plays the shown schedule's sound file after a run that started a message
// task: environment variables expanded, asynchronously. An empty path plays
// nothing.
void PlayRunSound(const char* wav);
