// The new-task wizard as the main frame starts it: the one call through which
// the first-run step (a task for the file given with "/ADD ") and the New
// command reach the wizard.
#pragma once

#include <windows.h>

// Runs the wizard modally over the frame, its command preset to command when
// it is not null. TRUE when a task was created.
BOOL RunNewTaskWizard(HWND frame, const char* command);
