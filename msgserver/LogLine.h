// The line that tells in the log file that a task ran or failed.
#pragma once

#include <cstddef>

#include "TaskOutcome.h"
#include "TextStyle.h"

class LogLine {
public:
    // Executed (code 0): date, time, "Executed scheduled task" and the task
    // name in double quotes. Failed: the same with "Error executing the task"
    // and then ". Error: " and the system error text of the code. Times have
    // no seconds; the style's ampm false forces the 24-hour clock. The output
    // is emptied first and bounded by outputSize.
    static char* Compose(char* output, size_t outputSize, const TaskOutcome& outcome,
                         const TextStyle& style);
};
