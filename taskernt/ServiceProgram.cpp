/*
 * Turns the command line into one action on a single service object and returns that action's
 * result as the exit code. A bad command line ends with the usage text before any object is made.
 * Otherwise the object is created, published through SetServiceInstance and set up, and only then
 * registered, removed or run. The parsed flags choose the branch; with none set, the service flag
 * is left as Setup leaves it.
 */
#include "ServiceProgram.h"

#include "ApplicationLog.h"
#include "NTService.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The program's one service object, deleted when the program ends.
std::unique_ptr<CNTService> g_owner;

}  // namespace

// Reads at most one switch: "/" or "-" followed by exactly "r", "u" or "d",
// in either case.
int ParseArguments(int argc, char** argv, int& flags)
{
    flags = 0;
    if (argc <= 1)
        return 0;
    if (argc != 2 || argv == nullptr || argv[1] == nullptr)
        return -1;
    char* argument = argv[1];
    if (argument[0] != '/' && argument[0] != '-')
        return -1;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // "/R" becomes "/r" in the caller's own buffer, while "/run" is lower-cased too but then
    // rejected by the whole-string compares.
    for (char* p = argument; *p != '\0'; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    const char* rest = argument + 1;
    if (std::strcmp(rest, "r") == 0)
        flags = kSwitchRegister;
    else if (std::strcmp(rest, "u") == 0)
        flags = kSwitchUnregister;
    else if (std::strcmp(rest, "d") == 0)
        flags = kSwitchConsole;
    else
        return -1;
    return 1;
}

void PrintUsage(const char* banner)
{
    std::printf("%s\n\r", banner);
    std::printf("Arguments:\n\r");
    std::printf(" /r        Register service\n\r");
    std::printf(" /u        Unregister service\n\r");
    std::printf(" /d        Run as a regular application\n\r");
    std::fflush(stdout);
}

int RunServiceProgram(const char* banner, int argc, char** argv, const char* serviceName,
                      ServiceFactory createService, DWORD eventId, const char* eventSourceName,
                      const char* messageFile)
{
    int flags = 0;
    if (ParseArguments(argc, argv, flags) < 0) {
        PrintUsage(banner);
        return 1;
    }
    if (eventSourceName == nullptr)
        eventSourceName = serviceName;

    g_owner.reset(createService());
    CNTService* service = g_owner.get();
    // Must precede Run, since the static entry points find the object through this pointer;
    // g_owner keeps the ownership.
    SetServiceInstance(service);
    service->Setup(serviceName);

    int result = 0;
    if (flags & kSwitchRegister) {
        // Cleared first because the console functions print only when the program is not a
        // service.
        service->SetServiceFlag(0);
        LONG rc = ApplicationLog::AddEventSource(eventSourceName, messageFile);
        // A failed event source is only printed; the installation still goes ahead and alone
        // decides the result.
        if (rc != ERROR_SUCCESS)
            ConsoleSystemError(static_cast<DWORD>(rc), "ApplicationLog::AddEventSource: %s");
        result = service->Install();
    } else if (flags & kSwitchUnregister) {
        service->SetServiceFlag(0);
        LONG rc = ApplicationLog::DelEventSource(eventSourceName);
        if (rc != ERROR_SUCCESS)
            ConsoleSystemError(static_cast<DWORD>(rc), "ApplicationLog::DelEventSource: %s");
        result = service->Remove();
    } else {
        if (flags & kSwitchConsole)
            service->SetServiceFlag(0);
        SetConsoleTitleA(banner);
        service->Run(eventSourceName, eventId);
        // Run returns nothing, so the outcome is read from the Win32 exit code in the service's
        // status.
        result = static_cast<int>(service->GetExitCode());
    }
    return result;
}
