/*
 * Forwards launches to a replaceable function, RunProgram by default, and passes its result code
 * back unchanged.
 */
#include "TerminalLauncher.h"

#include "ProcessStart.h"

#include <utility>

namespace {
TerminalLauncher g_launcher = RunProgram;
}

int LaunchTerminal(const char* commandLine, int showState)
{
    return g_launcher(commandLine, showState);
}

TerminalLauncher SetTerminalLauncher(TerminalLauncher launcher)
{
    // Returning the previous launcher lets the caller put it back afterwards.
    return std::exchange(g_launcher, launcher);
}
