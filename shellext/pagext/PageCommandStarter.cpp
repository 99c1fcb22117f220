/*
 * Runs a command line through a replaceable function pointer, which starts out as the real process
 * start. StartPageCommand passes its text to whichever function is installed and returns that
 * function's answer unchanged, so a replacement decides what counts as started.
 */
#include "PageCommandStarter.h"

#include <vector>
#include <cstring>
#include <utility>

namespace {

BOOL StartProcess(const char* commandLine)
{
    // CreateProcess takes a writable command line, so the caller's constant text is copied,
    // terminator included. With no application name given, the program is taken from the first
    // token of this line.
    std::vector<char> line(commandLine, commandLine + std::strlen(commandLine) + 1);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi))
        return FALSE;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // Closing both handles does not end the process; nothing here waits for it or learns its exit
    // code.
    return TRUE;
}

PageCommandStarter g_starter = StartProcess;

}  // namespace

BOOL StartPageCommand(const char* commandLine)
{
    return g_starter(commandLine);
}

PageCommandStarter SetPageCommandStarter(PageCommandStarter starter)
{
    return std::exchange(g_starter, starter);
}
