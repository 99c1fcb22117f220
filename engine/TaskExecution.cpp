#include "TaskExecution.h"

#include "DateMacros.h"
#include "LaunchApplication.h"
#include "OpenDocument.h"
#include "ShutdownTask.h"
#include "TextUtils.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr const char* kRunPrompt = "It's time to execute \"%s\" task :\n%s\n\nRun it ?";
constexpr const char* kRunFailure = "Unable to execute \"%s\" task :\n%s\n%s";

// Expands environment variables into a buffer of kExpandedTextSize; a text
// whose expansion fails or does not fit is taken unchanged (cut to the
// buffer).
void ExpandEnvironment(const char* text, char* output)
{
    ExpandEnvironmentText(text, output, kExpandedTextSize, ExpandFailure::KeepText);
}

// Starts a program or document task once; onStarted is told when it runs,
// before the close and terminate waits.
DWORD StartOnce(const TaskRecord& task, const char* command, const char* folder,
                const char* fallback, const StartedNotice& onStarted)
{
    const LaunchRequest request{.commandLine = command,
                                .startFolder = folder,
                                .fallbackCommand = fallback,
                                .killSeconds = task.Kill,
                                .shutDownSeconds = task.ShutDown,
                                .window = task.Window,
                                .user = task.User,
                                .domain = task.Domain,
                                .password = task.Password,
                                .procPriority = task.ProcPriority};
    if (task.Type == TaskDocument)
        return OpenDocument(request, nullptr, onStarted);
    return LaunchApplication(request, onStarted);
}

}  // namespace

char* FormatRunPrompt(const char* name, const char* command, char* output, size_t outputSize)
{
    if (outputSize > 0)
        std::snprintf(output, outputSize, kRunPrompt, name, command);
    return output;
}

char* FormatRunFailure(const char* name, const char* command, DWORD code, char* output,
                       size_t outputSize)
{
    char error[kTaskBoxTextSize];
    FormatErrorText(error, sizeof error, code);
    if (outputSize > 0)
        std::snprintf(output, outputSize, kRunFailure, name, command, error);
    return output;
}

void ITaskExecutionHost::FormatPrompt(const char* name, const char* command, char* output,
                                      size_t outputSize)
{
    FormatRunPrompt(name, command, output, outputSize);
}

void ITaskExecutionHost::FormatFailure(const char* name, const char* command, DWORD code,
                                       char* output, size_t outputSize)
{
    FormatRunFailure(name, command, code, output, outputSize);
}

void ITaskExecutionHost::ReportStartFailure(const char*, const char*, DWORD) {}

// The whole life of a started task. The tick has already stamped and counted
// the run, so a declined prompt ends here without a trace.
void RunTaskExecution(const ExecutionJob& job)
{
    // Work on copies: the texts change below, the job's record stays as given.
    TaskRecord task = job.record;
    const TimeSnapshot snapshot = job.snapshot;
    // Terminate the texts a damaged record may have left open.
    task.Name[sizeof task.Name - 1] = '\0';
    task.Command[sizeof task.Command - 1] = '\0';
    task.StartUp[sizeof task.StartUp - 1] = '\0';
    task.OnFail[sizeof task.OnFail - 1] = '\0';
    task.User[sizeof task.User - 1] = '\0';
    task.Domain[sizeof task.Domain - 1] = '\0';
    task.Password[sizeof task.Password - 1] = '\0';

    ExpandDateMacros(task.Command, snapshot);
    ExpandDateMacros(task.StartUp, snapshot);
    ExpandDateMacros(task.OnFail, snapshot);

    const bool message = task.Type == TaskMessage;
    const bool shutDown = task.Type == TaskShutDown;
    const auto report = [&](DWORD code) {
        job.outcome->Report({.name = task.Name, .code = code, .snapshot = snapshot});
    };

    if (message) {
        // Message texts and recipients go out as written: a percent sign in a
        // message is the user's text, not a variable.
        job.host->DeliverMessageTask(task.Command, task.StartUp);
        report(0);
        SecureZeroMemory(task.Password, sizeof task.Password);
        return;
    }

    // A shut-down keyword none of the four (a damaged or foreign record)
    // fails the task unasked; nothing shuts down.
    if (shutDown && !FindShutdownMode(task.Command, nullptr)) {
        SecureZeroMemory(task.Password, sizeof task.Password);
        report(kUnknownShutdownKeyword);
        return;
    }

    char box[kTaskBoxTextSize];
    if (job.warn) {
        job.host->FormatPrompt(task.Name, task.Command, box, sizeof box);
        if (!job.host->ConfirmTaskRun(box)) {
            SecureZeroMemory(task.Password, sizeof task.Password);
            return;
        }
    }

    if (shutDown) {
        // The line is queued first: when this computer goes down, the
        // shut-down writes the queue out before it.
        report(0);
        job.host->RunShutdownTask(task.Command, task.StartUp);
        SecureZeroMemory(task.Password, sizeof task.Password);
        return;
    }

    std::unique_ptr<char[]> command(new (std::nothrow) char[kExpandedTextSize]);
    std::unique_ptr<char[]> folder(new (std::nothrow) char[kExpandedTextSize]);
    std::unique_ptr<char[]> fallback(new (std::nothrow) char[kExpandedTextSize]);
    DWORD result = ERROR_NOT_ENOUGH_MEMORY;
    // The "executed" entry is left as soon as the program runs: its close and
    // terminate waits may last an hour, and a stop meanwhile must not lose it.
    bool reported = false;
    const StartedNotice onStarted = [&] {
        if (!reported) {
            reported = true;
            report(0);
        }
    };
    if (command && folder && fallback) {
        ExpandEnvironment(task.Command, command.get());
        ExpandEnvironment(task.StartUp, folder.get());
        ExpandEnvironment(task.OnFail, fallback.get());
        for (;;) {
            result = StartOnce(task, command.get(), folder.get(), fallback.get(), onStarted);
            if (result == 0 || !job.repErr)
                break;
            MessageBeep(MB_OK);
            job.host->FormatFailure(task.Name, task.Command, result, box, sizeof box);
            if (!job.host->OfferTaskRetry(box))
                break;
        }
    }
    SecureZeroMemory(task.Password, sizeof task.Password);

    if (result == 0) {
        onStarted();
    } else {
        job.host->ReportStartFailure(task.Name, task.Command, result);
        report(result);
    }
}

DWORD WINAPI TaskExecutionThread(LPVOID param)
{
    std::unique_ptr<ExecutionJob> job(static_cast<ExecutionJob*>(param));
    try {
        RunTaskExecution(*job);
    } catch (...) {
        // Nothing may leave a thread procedure; the task's outcome is lost.
    }
    SecureZeroMemory(job->record.Password, sizeof job->record.Password);
    return 0;
}

DWORD StartTaskExecution(const TaskRecord& record, int warn, int repErr,
                         const TimeSnapshot& snapshot, ITaskExecutionHost& host,
                         ITaskOutcome& outcome)
{
    auto* job = new (std::nothrow) ExecutionJob{record, warn, repErr, snapshot, &host, &outcome};
    if (job == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    HANDLE thread = CreateThread(nullptr, 0, TaskExecutionThread, job, 0, nullptr);
    if (thread == nullptr) {
        DWORD code = GetLastError();
        delete job;
        return code != 0 ? code : ERROR_NOT_ENOUGH_MEMORY;
    }
    CloseHandle(thread);
    return 0;
}
