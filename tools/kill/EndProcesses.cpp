/*
 * Turns one argument into a target, a process id or an image name, and ends the processes that
 * match it. ParseKillTarget must succeed before its target is used. EndProcesses first collects
 * matches from a snapshot of the process list, then ends them one after another, storing each
 * outcome in the caller's list.
 */
#include "EndProcesses.h"

#include "UniqueHandle.h"

#include <tlhelp32.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Ends one process and waits for it; 0 or the system error.
DWORD EndOne(DWORD processId, DWORD waitMs)
{
    // SYNCHRONIZE is needed for the waits below; PROCESS_TERMINATE alone does not allow them.
    UniqueKernelHandle process(
        ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    if (!process)
        return ::GetLastError();
    if (!::TerminateProcess(process.Get(), 1)) {
        // Saved at once, because the wait below may overwrite the last error.
        DWORD error = ::GetLastError();
        // A process that ended meanwhile counts as ended.
        if (::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0)
            return 0;
        return error;
    }
    ::WaitForSingleObject(process.Get(), waitMs);
    return 0;
}

}  // namespace

bool ParseKillTarget(const char* argument, KillTarget& target)
{
    target = KillTarget{};
    std::string text = argument != nullptr ? argument : "";
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    text = text.substr(first, last - first + 1);
    if (AllDigits(text)) {
        // strtoull reports overflow through errno but never resets it, so an old value would
        // reject a good id. 4294967296 parses without error and fails the 32-bit limit instead.
        errno = 0;
        unsigned long long id = std::strtoull(text.c_str(), nullptr, 10);
        if (errno != 0 || id == 0 || id > 0xFFFFFFFFull)
            return false;
        target.byId = true;
        target.processId = static_cast<DWORD>(id);
        return true;
    }
    if (text.find_first_of("\\/:*?\"<>|") != std::string::npos)
        return false;
    // "notepad" becomes "notepad.exe", while "my.tool" stays as it is.
    if (text.find('.') == std::string::npos)
        text += ".exe";
    target.imageName = text;
    return true;
}

DWORD EndProcesses(const KillTarget& target, DWORD waitMs, std::vector<EndedProcess>& ended)
{
    ended.clear();
    const DWORD self = ::GetCurrentProcessId();
    UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.Get() == INVALID_HANDLE_VALUE) {
        // Read before Release, which keeps the wrapper from closing the invalid handle.
        DWORD error = ::GetLastError();
        (void)snapshot.Release();
        return error != 0 ? error : ERROR_GEN_FAILURE;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more;
         more = ::Process32Next(snapshot.Get(), &entry)) {
        // Id 0 is the system's idle process, which cannot be opened.
        if (entry.th32ProcessID == self || entry.th32ProcessID == 0)
            continue;
        bool match = target.byId ? entry.th32ProcessID == target.processId
                                 : ::lstrcmpiA(entry.szExeFile, target.imageName.c_str()) == 0;
        if (match)
            ended.push_back({entry.th32ProcessID, entry.szExeFile, 0});
    }
    if (ended.empty())
        return kKillNoneFound;
    DWORD result = kKillEnded;
    for (EndedProcess& process : ended) {
        process.error = EndOne(process.processId, waitMs);
        // Keeps the first error, and the loop still goes on to the remaining matches.
        if (process.error != 0 && result == kKillEnded)
            result = process.error;
    }
    return result;
}
