#include "NewTaskWizard.h"

// The task-editing dialogs are not part of the program yet: no wizard opens
// and no task is created.
BOOL RunNewTaskWizard(HWND /*frame*/, const char* /*command*/)
{
    return FALSE;
}
