/*
 * Turns a command line into a running process, either left on its own or followed until it ends.
 * Both public routines go through one helper, which passes back the open handles or the system's
 * error. RunProgram closes the handles at once, while RunProgramAndWait holds them to wait and
 * read the exit code.
 */
#include "ProcessStart.h"

#include "UniqueHandle.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 30000;
constexpr DWORD kCreationFlags =
    CREATE_NEW_CONSOLE | CREATE_SEPARATE_WOW_VDM | CREATE_DEFAULT_ERROR_MODE;

// CreateProcess may write into the command line, so it gets its own copy.
bool StartProcess(const char* commandLine, int showState, PROCESS_INFORMATION& info,
                  DWORD& error)
{
    if (!commandLine || !*commandLine) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    std::vector<char> line(commandLine, commandLine + std::strlen(commandLine) + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showState);
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, kCreationFlags, nullptr,
                          nullptr, &startup, &info)) {
        error = ::GetLastError();
        return false;
    }
    error = ERROR_SUCCESS;
    return true;
}

}  // namespace

int RunProgram(const char* commandLine, int showState)
{
    PROCESS_INFORMATION info = {};
    DWORD error = ERROR_SUCCESS;
    if (!StartProcess(commandLine, showState, info, error))
        return 1;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return 0;
}

int RunProgramAndWait(const char* commandLine, int showState, DWORD* exitCode)
{
    PROCESS_INFORMATION info = {};
    DWORD error = ERROR_SUCCESS;
    if (!StartProcess(commandLine, showState | SW_SHOWMINIMIZED, info, error)) {
        // The same parameter carries a system error here and an exit code below, so a caller must
        // look at the return value before reading it.
        if (exitCode)
            *exitCode = error;
        return 1;
    }
    UniqueKernelHandle process(info.hProcess);
    UniqueKernelHandle thread(info.hThread);
    // Stays in place when the wait times out or the code cannot be read; the process itself is
    // left running.
    DWORD code = kProgramStillRunning;
    if (::WaitForSingleObject(process.Get(), kWaitMs) == WAIT_OBJECT_0 &&
        !::GetExitCodeProcess(process.Get(), &code))
        code = kProgramStillRunning;
    if (exitCode)
        *exitCode = code;
    return 0;
}
