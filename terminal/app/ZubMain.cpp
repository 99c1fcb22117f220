// zub: the Terminal, the window in which the user edits the schedules and
// controls the executives.
#include "CMy0App.h"

#include <windows.h>

namespace {

CMy0App theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine, int showState)
{
    try {
        return theApp.Main(instance, commandLine, showState);
    } catch (...) {
        ::MessageBoxA(nullptr, "There was an exception.", "Zub Scheduler", MB_OK | MB_ICONERROR);
        return 1;
    }
}
