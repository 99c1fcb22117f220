// tasker: the user executive. It runs the User Schedule while the user is
// logged on, or with "/S" the System Schedule, from a hidden window with a
// tray icon.
#include "UserExecutive.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine,
                   int /*showState*/)
{
    return RunUserExecutive(instance, commandLine);
}
