#include "TerminalLauncher.h"

#include "ProcessStart.h"

namespace {
TerminalLauncher g_launcher = RunProgram;
}

int LaunchTerminal(const char* commandLine, int showState)
{
    return g_launcher(commandLine, showState);
}

TerminalLauncher SetTerminalLauncher(TerminalLauncher launcher)
{
    TerminalLauncher previous = g_launcher;
    g_launcher = launcher;
    return previous;
}
