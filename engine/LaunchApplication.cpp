#include "LaunchApplication.h"

#include "ProcessWindows.h"
#include "TaskLogon.h"
#include "TextUtils.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sleeps up to the given number of seconds unless the process ends first.
// True when the process still runs afterwards.
bool StillRunningAfter(HANDLE process, int64_t seconds)
{
    if (seconds <= 0)
        return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    int64_t ms = seconds * 1000;
    if (ms >= static_cast<int64_t>(INFINITE))
        ms = static_cast<int64_t>(INFINITE) - 1;
    return WaitForSingleObject(process, static_cast<DWORD>(ms)) == WAIT_TIMEOUT;
}

// A failed call whose last error is 0 still has to be reported as a failure.
DWORD FailureCode(DWORD code, DWORD otherwise)
{
    return code != 0 ? code : otherwise;
}

// Starts the command under the request's account: first with its
// credentials, then with a logon token. The plain texts exist only for the
// first call. Sets *logonFailed when no token could be had.
BOOL StartAsAccount(const LaunchRequest& request, char* commandLine, DWORD flags,
                    const char* folder, STARTUPINFOA* startup, PROCESS_INFORMATION* process,
                    DWORD* error, bool* logonFailed)
{
    const char* user = request.user;
    const char* domain = request.domain != nullptr ? request.domain : "";
    const char* password = request.password != nullptr ? request.password : "";
    const TaskLogonCalls& calls = CurrentTaskLogonCalls();
    BOOL started = FALSE;
    {
        const CPlainAccount account(user, domain, password);
        started = calls.startWithLogon(account.User(), account.Domain(), account.Password(), 0,
                                       commandLine, flags, nullptr, folder, startup, process);
    }
    if (started)
        return TRUE;

    HANDLE token = calls.logonUser(user, domain, password, nullptr);
    if (token == nullptr) {
        *error = FailureCode(GetLastError(), ERROR_LOGON_FAILURE);
        *logonFailed = true;
        return FALSE;
    }
    started = calls.startAsUser(token, commandLine, flags, folder, startup, process);
    DWORD code = GetLastError();
    // The thread impersonated the account only to start the program.
    RevertToSelf();
    CloseHandle(token);
    if (!started)
        *error = FailureCode(code, ERROR_ACCESS_DENIED);
    return started;
}

}  // namespace

int TaskShowCommand(int window)
{
    switch (window) {
    case 1:
        return SW_MINIMIZE;
    case 2:
        return SW_SHOWMAXIMIZED;
    case 3:
        return SW_HIDE;
    default:
        return SW_SHOWNORMAL;
    }
}

// A schedule file is outside input: its ProcPriority may add a priority class
// to the start, never other creation flags (suspended, debugged, detached).
DWORD TaskPriorityClass(int procPriority)
{
    switch (static_cast<DWORD>(procPriority)) {
    case IDLE_PRIORITY_CLASS:
    case BELOW_NORMAL_PRIORITY_CLASS:
    case NORMAL_PRIORITY_CLASS:
    case ABOVE_NORMAL_PRIORITY_CLASS:
    case HIGH_PRIORITY_CLASS:
    case REALTIME_PRIORITY_CLASS:
        return static_cast<DWORD>(procPriority);
    default:
        return NORMAL_PRIORITY_CLASS;
    }
}

DWORD TaskCreationFlags(int window, int procPriority)
{
    return CREATE_DEFAULT_ERROR_MODE | CREATE_SEPARATE_WOW_VDM |
           (window == 3 ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE) |
           TaskPriorityClass(procPriority);
}

// Close and terminate times of a started process (k = kill, q = shut-down, in
// seconds after the start). Terminating at k wins when it comes first or alone;
// otherwise the windows are asked to close at q and the process is terminated
// at k. A process that ended by itself is left alone and the wait ends early.
void EndProcessOnTime(HANDLE process, DWORD processId, int killSeconds,
                      int shutDownSeconds)
{
    const int64_t k = killSeconds;
    const int64_t q = shutDownSeconds;
    if (process == nullptr || (k <= 0 && q <= 0))
        return;
    if (k > 0 && (q <= 0 || k <= q)) {
        if (StillRunningAfter(process, k))
            TerminateProcess(process, 0);
        return;
    }
    if (!StillRunningAfter(process, q))
        return;
    CloseProcessWindows(processId);
    if (k > 0 && StillRunningAfter(process, k - q))
        TerminateProcess(process, 0);
}

LaunchRequest PlainLaunch(const char* commandLine)
{
    return LaunchRequest{.commandLine = commandLine, .startFolder = ".\\"};
}

// Starts a task's program. The command line is the task's own (a program
// path with blanks must come quoted, as the Terminal writes it); the start
// folder defaults to the program's folder.
DWORD LaunchApplication(const LaunchRequest& request, const StartedNotice& onStarted)
{
    const char* commandLine = request.commandLine;
    const char* startFolder = request.startFolder;
    const char* user = request.user;
    // Both calls below may write into the command line.
    std::vector<char> command(commandLine, commandLine + std::strlen(commandLine) + 1);

    std::string folder;
    if (startFolder != nullptr && startFolder[0] != '\0') {
        folder = startFolder;
    } else {
        std::vector<char> probe(command);
        std::vector<char> programFolder(probe.size() + MAX_PATH + 1);
        GetCommandFolder(probe.data(), programFolder.data(), programFolder.size());
        folder = programFolder.data();
    }
    const char* folderArg = folder.empty() ? nullptr : folder.c_str();

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(TaskShowCommand(request.window));

    DWORD flags = TaskCreationFlags(request.window, request.procPriority);

    PROCESS_INFORMATION process{};
    DWORD result = 0;
    BOOL started;
    if (user == nullptr || user[0] == '\0') {
        started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, flags,
                                 nullptr, folderArg, &startup, &process);
        if (!started)
            result = FailureCode(GetLastError(), ERROR_FILE_NOT_FOUND);
    } else {
        bool logonFailed = false;
        started = StartAsAccount(request, command.data(), flags, folderArg, &startup,
                                 &process, &result, &logonFailed);
        // An account that cannot log on is reported as it is; the fallback
        // would hide a configuration error.
        if (logonFailed)
            return result;
    }

    if (!started) {
        const char* fallback = request.fallbackCommand;
        if (fallback != nullptr && fallback[0] != '\0')
            result = LaunchApplication(PlainLaunch(fallback), onStarted);
        return result;
    }

    CloseHandle(process.hThread);
    if (onStarted)
        onStarted();
    EndProcessOnTime(process.hProcess, process.dwProcessId, request.killSeconds,
                     request.shutDownSeconds);
    CloseHandle(process.hProcess);
    return 0;
}
