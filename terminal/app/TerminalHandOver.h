// A second Terminal hands over to the one that already runs.
#pragma once

#include <windows.h>

// Finds the running Terminal's main window by its title (string 128), flashes
// its caption for half a second, brings it to the front and beeps. False when
// there is no such window (nothing is shown then).
bool HandOverToRunningTerminal();
