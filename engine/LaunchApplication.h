// Starting the program of a task.
#pragma once

#include <windows.h>

#include <functional>

// Told once, on the starting thread, when a task's program or document has
// started and before the close and terminate waits begin.
using StartedNotice = std::function<void()>;

// What a task's program (or document) is started with: the task's fields
// after its date macros and environment variables were replaced. The
// defaults start a program plainly: its own folder, no fallback, no waits,
// shown normally, this program's account, normal priority.
struct LaunchRequest {
    const char* commandLine = "";
    const char* startFolder = "";      // empty: the program's (document's) own folder
    const char* fallbackCommand = "";  // empty: none
    int killSeconds = 0;               // the task's Kill
    int shutDownSeconds = 0;           // the task's ShutDown
    int window = 0;                    // the task's Window
    const char* user = "";             // empty: this program's account; the account
    const char* domain = "";           // fields as stored, scrambled
    const char* password = "";
    int procPriority = NORMAL_PRIORITY_CLASS;
};

// A program started in the folder ".\" with nothing else asked of it: a
// fallback command, the Terminal started by an executive.
[[nodiscard]] LaunchRequest PlainLaunch(const char* commandLine);

// Starts the request's command line as a task's program: in the start folder
// (or the program's own folder), with the window state of the Window value
// (0 normal, 1 minimized, 2 maximized, 3 hidden, anything else normal), the
// priority class of procPriority (anything that is no priority class starts at
// normal priority) and, when user is not empty, under that account. When the
// start fails and a fallback command is given, the fallback starts instead.
//
// After a start, with killSeconds (k) or shutDownSeconds (q) positive, the call
// blocks: 0 < k <= q terminates the process after k seconds; otherwise q > 0
// posts WM_CLOSE to the process's windows after q seconds and, with k > 0,
// terminates it k seconds after the start.
//
// Returns 0 when the program (or its fallback) started, else the system error
// code of the start. onStarted, when given, is told as soon as the program
// (or its fallback) runs, before any wait.
[[nodiscard]] DWORD LaunchApplication(const LaunchRequest& request,
                                      const StartedNotice& onStarted = {});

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
