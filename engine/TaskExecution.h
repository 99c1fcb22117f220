// The thread that carries out one started task, from its copy of the record to
// the entry it leaves with the message server.
#pragma once

#include "TaskOutcome.h"
#include "TaskRecord.h"
#include "TimeSnapshot.h"

#include <windows.h>

// What the executive running the task supplies: its boxes, and the task kinds
// carried out by their own modules.
class ITaskExecutionHost {
public:
    virtual ~ITaskExecutionHost() = default;
    // The question before a task runs (the host's pop-up as a Yes/No
    // question). True only for Yes.
    virtual bool ConfirmTaskRun(const char* text) = 0;
    // The box after a failed start, with Retry and Cancel, the stop sign, the
    // executive's error caption and topmost when TopMost is on. True only for
    // Retry.
    virtual bool OfferTaskRetry(const char* text) = 0;
    // A message task: its text and recipient list (date macros replaced, no
    // environment expansion). Always counts as executed.
    virtual void DeliverMessageTask(const char* text, const char* recipients) = 0;
    // A shut-down task: its keyword and computer list (date macros replaced).
    // The task's log line is already queued; the shut-down writes the queue
    // out and stops the sender only when this computer itself goes down.
    virtual void RunShutdownTask(const char* keyword, const char* computers) = 0;
    // A program or document task could not be started (after its fallback
    // and any retries): the command with its date macros replaced and the
    // system error code. The executives report through the outcome only; a
    // run from the Terminal shows it in a box.
    virtual void ReportStartFailure(const char* name, const char* command, DWORD code);
    // The texts of the prompt and of the failure box, cut to outputSize.
    // The user executive's wording (FormatRunPrompt, FormatRunFailure)
    // unless the executive has its own.
    virtual void FormatPrompt(const char* name, const char* command, char* output,
                              size_t outputSize);
    virtual void FormatFailure(const char* name, const char* command, DWORD code,
                               char* output, size_t outputSize);
};

// One started task handed to its thread. The job holds its own copy of the
// record, so a reload of the due-today list cannot pull it away.
struct ExecutionJob {
    TaskRecord record;
    int warn;    // ask before a program, document or shut-down task runs
    int repErr;  // offer Retry after a failed start
    TimeSnapshot snapshot;
    ITaskExecutionHost* host;  // outlive every task thread
    ITaskOutcome* outcome;
};

// Texts of the prompt and of the failure box; both are composed in buffers of
// this many characters and cut, never overrun, when the task's texts are long.
constexpr size_t kTaskBoxTextSize = 1024;
// An expanded command, start folder or fallback command.
constexpr size_t kExpandedTextSize = 2600;

// Carries out the task on the calling thread: date macros, environment
// variables, the prompt, the start with its retries, and the outcome.
void RunTaskExecution(const ExecutionJob& job);

// Thread procedure: owns the ExecutionJob (allocated with new) and releases it.
DWORD WINAPI TaskExecutionThread(LPVOID job);

// Copies the record into a new job and runs it on a thread of its own, whose
// handle is closed at once. 0, or the system error code when no thread could
// be created (nothing runs then).
[[nodiscard]] DWORD StartTaskExecution(const TaskRecord& record, int warn, int repErr,
                                       const TimeSnapshot& snapshot, ITaskExecutionHost& host,
                                       ITaskOutcome& outcome);

// The prompt's text: "It's time to execute "<name>" task :\n<command>\n\nRun it ?".
char* FormatRunPrompt(const char* name, const char* command, char* output, size_t outputSize);

// The failure box's text: "Unable to execute "<name>" task :\n<command>\n<error
// text of code>".
char* FormatRunFailure(const char* name, const char* command, DWORD code, char* output,
                       size_t outputSize);
