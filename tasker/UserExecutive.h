// The user executive program: its command line and its run from start to the
// end of the message loop.
#pragma once

#include <windows.h>

// The mode a command line selects: 1 (System Schedule) when it reads "/S"
// once blanks are trimmed at both ends and letters upper-cased, else 0.
[[nodiscard]] int ParseExecutiveMode(const char* commandLine);

// The whole program: window, message server and scheduler set up, started,
// and the message loop run. 0 after a normal end, or when the window class
// or the window cannot be created; 1 when the scheduler did not start or an
// exception ended the program.
[[nodiscard]] int RunUserExecutive(HINSTANCE instance, const char* commandLine);
