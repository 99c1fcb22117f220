// The short report of a failed task that is mailed to the user: lines
// separated by a single LF, no final line break.
#pragma once

#include <cstddef>

#include "TaskOutcome.h"
#include "TextStyle.h"

class ErrorReport {
public:
    // Composes the report of the outcome's task failing with its code at its
    // snapshot's time: title, empty line, computer, user (the account this
    // program runs under), schedule (SYSTEM in system mode, else USER), task,
    // time and the system error text. The output is emptied first and
    // bounded by outputSize.
    static char* Compose(char* output, size_t outputSize, const TaskOutcome& outcome,
                         int systemMode, const TextStyle& style);

    // The names the report shows; "???" when the system cannot give one.
    static char* ComputerName(char* output, size_t outputSize);
    static char* UserName(char* output, size_t outputSize);
};
