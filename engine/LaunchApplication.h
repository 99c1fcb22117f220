// Starting the program of a task.
#pragma once

#include <windows.h>

#include <functional>

// Told once, on the starting thread, when a task's program or document has
// started and before the close and terminate waits begin.
using StartedNotice = std::function<void()>;

// Starts a command line as a task's program: in the start folder (or the
// program's own folder), with the window state of the task's Window value
// (0 normal, 1 minimized, 2 maximized, 3 hidden, anything else normal), the
// priority class of procPriority (anything that is no priority class starts at
// normal priority) and, when user is not empty, under that account (user,
// domain and password as stored, scrambled). When the start fails and a
// fallback command is given, the fallback starts instead.
//
// After a start, with killSeconds (k) or shutDownSeconds (q) positive, the call
// blocks: 0 < k <= q terminates the process after k seconds; otherwise q > 0
// posts WM_CLOSE to the process's windows after q seconds and, with k > 0,
// terminates it k seconds after the start.
//
// Returns 0 when the program (or its fallback) started, else the system error
// code of the start. onStarted, when given, is told as soon as the program
// (or its fallback) runs, before any wait.
[[nodiscard]] DWORD LaunchApplication(const char* commandLine, const char* startFolder,
                                      const char* fallbackCommand, int killSeconds,
                                      int shutDownSeconds, int window, const char* user,
                                      const char* domain, const char* password,
                                      int procPriority, const StartedNotice& onStarted = {});

// The ShowWindow state of a task's Window value; a value outside 0-3 shows
// normally.
int TaskShowCommand(int window);

// The priority-class flag a task's ProcPriority may contribute: the value when
// it is exactly one priority class, else NORMAL_PRIORITY_CLASS.
DWORD TaskPriorityClass(int procPriority);

// The creation flags of a task's program: its own error mode, a console of its
// own (none when hidden) and the priority class.
DWORD TaskCreationFlags(int window, int procPriority);

// Blocks for the close and terminate times of a started process; the caller
// keeps and closes the handle. Documents pass no close time (and no process
// identifier): they are only terminated.
void EndProcessOnTime(HANDLE process, DWORD processId, int killSeconds,
                      int shutDownSeconds);
