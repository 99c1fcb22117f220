// The Terminal's boxes with the task editing's input box: the one-line
// answers the schedule commands ask for (a new name for an imported task)
// come from the real input box.
#pragma once

#include "TerminalPrompts.h"

class TaskDialogPrompts : public TerminalPrompts {
public:
    INT_PTR AskText(HWND owner, const std::string& prompt, const char* caption, int iconId,
                    std::string& answer) override;
};
