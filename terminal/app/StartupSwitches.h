// The Terminal's start-up switches, read from the program's arguments (the
// command line without the program's own name).
#pragma once

#include "TaskRecord.h"
#include "TerminalSettings.h"

#include <cstddef>

struct StartupSwitches {
    bool about = false;     // "/ABOUT": the About box alone
    bool add = false;       // "/ADD ": a new task for the text that follows
    bool addTooLong = false;  // the text after "/ADD " does not fit a task's command
    char addCommand[kAddCommandSize] = "";
};

// The longest "/ADD " text: what a task's command holds.
constexpr size_t kAddCommandLength = sizeof(TaskRecord::Command) - 1;

// The switches are found anywhere in the arguments, without regard to case.
// "/ADD " needs its blank; everything after those five characters, to the end
// of the line, is the task command exactly as it was given (letters' case
// included). A command longer than kAddCommandLength characters is refused:
// add stays false, addTooLong is set and the command stays empty (never cut,
// never overrun).
StartupSwitches ParseStartupSwitches(const char* arguments);
