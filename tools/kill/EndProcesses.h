// Ending processes by image name or process id: what kill.exe does, as a
// library so the rules can be tested without a console.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Exit codes of kill.exe besides the system error codes.
constexpr DWORD kKillEnded = 0;       // every matching process ended
constexpr DWORD kKillNoneFound = 1;   // no process matched
constexpr DWORD kKillBadArguments = 2;

// What the command line names: a process id, or an image name compared
// without regard to case (".exe" is added to a name without an extension).
struct KillTarget {
    bool byId = false;
    DWORD processId = 0;
    std::string imageName;
};

// Reads the one argument. False for an empty text, a number that does not
// fit a process id, or a name with a path separator or wildcard.
[[nodiscard]] bool ParseKillTarget(const char* argument, KillTarget& target);

// One process that was asked to end.
struct EndedProcess {
    DWORD processId = 0;
    std::string imageName;
    DWORD error = 0;  // 0 ended; otherwise the system error of opening or ending it
};

// Ends every process that matches (never the calling process) and waits up
// to waitMs for each to be gone. Returns kKillEnded, kKillNoneFound, or the
// first system error met (also the snapshot's). ended receives every match.
[[nodiscard]] DWORD EndProcesses(const KillTarget& target, DWORD waitMs,
                                 std::vector<EndedProcess>& ended);
