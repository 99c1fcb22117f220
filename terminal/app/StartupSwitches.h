// The Terminal's start-up switches, read from the program's arguments (the
// command line without the program's own name).
#pragma once

#include "TerminalSettings.h"

#include <cstddef>

struct StartupSwitches {
    bool about = false;     // "/ABOUT": the About box alone
    bool add = false;       // "/ADD ": a new task for the text that follows
    bool addTooLong = false;  // the text after "/ADD " does not fit the command
    char addCommand[kAddCommandSize] = "";
};

// The switches are found anywhere in the upper-cased arguments. "/ADD " needs
// its blank; everything after those five characters, to the end of the line,
// is the task command, upper-cased as the line is. A command longer than
// kAddCommandSize - 1 characters is refused: add stays false, addTooLong is
// set and the command stays empty (never cut, never overrun).
StartupSwitches ParseStartupSwitches(const char* arguments);
