// kill.exe: ends processes by image name or process id, from a console or as
// a task's command.
//
//   kill notepad.exe     ends every process of that image
//   kill 1234            ends the process with that id
//
// Exit code 0 when every match ended, 1 when nothing matched, 2 for bad
// arguments, otherwise the system error of the first process that could not
// be ended.
#include "EndProcesses.h"

#include <cstdio>

namespace {

constexpr DWORD kWaitMs = 5000;

const char kUsage[] = "Usage: kill <image name | process id>\n"
                      "  kill notepad.exe   ends every process of that program\n"
                      "  kill 1234          ends the process with that id\n";

void PrintError(DWORD processId, const char* imageName, DWORD error)
{
    char text[512] = "";
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof(text), nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        text[--length] = '\0';
    std::fprintf(stderr, "kill: %s (%lu): (%lu) %s\n", imageName, processId, error,
                 length > 0 ? text : "???");
}

}  // namespace

int main(int argc, char** argv)
{
    KillTarget target;
    if (argc != 2 || !ParseKillTarget(argv[1], target)) {
        std::fputs(kUsage, stderr);
        return static_cast<int>(kKillBadArguments);
    }
    std::vector<EndedProcess> ended;
    DWORD result = EndProcesses(target, kWaitMs, ended);
    if (result == kKillNoneFound) {
        if (target.byId)
            std::fprintf(stderr, "kill: no process %lu\n", target.processId);
        else
            std::fprintf(stderr, "kill: no process %s\n", target.imageName.c_str());
    } else if (ended.empty()) {
        PrintError(0, "process list", result);
    }
    for (const EndedProcess& process : ended) {
        if (process.error == 0)
            std::printf("kill: ended %s (%lu)\n", process.imageName.c_str(), process.processId);
        else
            PrintError(process.processId, process.imageName.c_str(), process.error);
    }
    return static_cast<int>(result);
}
