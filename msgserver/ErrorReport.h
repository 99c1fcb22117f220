// The short report of a failed task that is mailed to the user: lines
// separated by a single LF, no final line break.
#pragma once

#include <windows.h>

#include <cstddef>

#include "MsgLabels.h"
#include "TimeSnapshot.h"

class ErrorReport {
public:
    // Composes the report of taskName failing with code at the snapshot's
    // time: title, empty line, computer, user (the account this program runs
    // under), schedule (SYSTEM in system mode, else USER), task, time and the
    // system error text. The output is emptied first and bounded by outputSize.
    static char* Compose(char* output, size_t outputSize, const XMsgLabels& labels,
                         const char* taskName, int systemMode, DWORD code,
                         const TimeSnapshot* snapshot, bool ampm, LCID locale);

    // The names the report shows; "???" when the system cannot give one.
    static char* ComputerName(char* output, size_t outputSize);
    static char* UserName(char* output, size_t outputSize);
};
