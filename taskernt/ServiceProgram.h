// The service program's command line: register, unregister, run on the
// console, or run under the service control manager.
#pragma once

#include <windows.h>

class CNTService;
// Makes the program's one service object (the system executive's own).
using ServiceFactory = CNTService* (*)();

// Switch flags of the command line.
constexpr int kSwitchRegister = 1;
constexpr int kSwitchUnregister = 2;
constexpr int kSwitchConsole = 4;

constexpr const char kServiceBanner[] = "Zub Scheduler, Version 8.20, Build 811";

// -1 bad command line, 0 no switch, 1 one switch (flags set). The switch is
// lower-cased in place.
[[nodiscard]] int ParseArguments(int argc, char** argv, int& flags);
void PrintUsage(const char* banner);

// Handles the command line and returns the program's exit code: 1 after the
// usage, the result of the registration or removal (1 success, 0 failure),
// else the service's exit code (0, or 1066 after a failed start). The event
// source defaults to the service name, the message file to this program's
// full path.
[[nodiscard]] int RunServiceProgram(const char* banner, int argc, char** argv,
                                    const char* serviceName, ServiceFactory createService,
                                    DWORD eventId = 0, const char* eventSourceName = nullptr,
                                    const char* messageFile = nullptr);
