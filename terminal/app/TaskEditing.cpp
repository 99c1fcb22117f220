#include "TaskEditing.h"

// Until the wizard and the property sheet are built, both dialogs end at
// once as cancelled: nothing is added and nothing is changed.
INT_PTR RunNewTaskWizard(HWND, TaskRecord&, ScheduleList&, const TaskEditContext&)
{
    return IDCANCEL;
}

INT_PTR RunTaskProperties(HWND, TaskRecord&, ScheduleList&, int&, const TaskEditContext&)
{
    return IDCANCEL;
}
