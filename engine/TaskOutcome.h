// What became of one started task, and where it goes.
#pragma once

#include "TimeSnapshot.h"

#include <windows.h>

// The outcome of a task as it travels from the execution thread to the
// message server's log line, error report, event log and mail. A field added
// here reaches every one of them, and the outcome sinks pass it on unchanged.
struct TaskOutcome {
    const char* name = "";    // the task's name
    DWORD code = 0;           // 0 when the task (or its fallback) ran, else the
                              // system error code of the failure
    TimeSnapshot snapshot{};  // the time of the tick that started the task

    [[nodiscard]] bool Executed() const { return code == 0; }
};

// Where the outcome of a task goes: the executive's message server, through
// an adapter (the server lives in its own library above the engine).
class ITaskOutcome {
public:
    virtual ~ITaskOutcome() = default;
    // A task ran (or its fallback did): a log line. A task that could not be
    // started: an error entry (log line and report).
    virtual void Report(const TaskOutcome& outcome) = 0;
};
