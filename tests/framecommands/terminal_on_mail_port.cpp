// The Terminal program with one change: its message server sends to the SMTP
// port given as the first word of the command line (the harness's SMTP peer
// listens on a port of its own). Everything else is the real program: the
// application object, the main frame, the run-now threads and the way the
// process ends.
#include "CMy0App.h"
#include "MsgSvr.h"
#include "TerminalProgram.h"

#include <windows.h>

#include <cstdlib>

namespace {

CMy0App theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine, int showState)
{
    char* rest = commandLine;
    const long port = std::strtol(commandLine, &rest, 10);
    while (*rest == ' ')
        ++rest;
    if (XMsgSvr* server = TerminalMessageServer())
        server->SetMailPort(static_cast<int>(port));
    // An exception that leaves the program ends it with a failure code the
    // test sees.
    return theApp.Main(instance, rest, showState);
}
