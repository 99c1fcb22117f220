// The task dialogs the schedule commands open: the new-task wizard and the
// task property sheet. The commands reach them through TaskEditor; the
// Terminal's editor (TaskDialogEditor, with the task editing) shows the real
// dialogs, and a test gives its own answers.
#pragma once

#include "ScheduleList.h"
#include "TaskListSettings.h"
#include "TaskRecord.h"

#include <windows.h>

// What the dialogs are given besides the record and the shown schedule.
struct TaskEditContext {
    const TaskListSettings* settings = nullptr;
    unsigned char* confirmFlags = nullptr;  // the frame's eight confirmation flags
};

class TaskEditor {
public:
    virtual ~TaskEditor() = default;
    // Runs the new-task wizard over the record (every field preset); returns
    // ID_WIZFINISH when the user finished it, anything else when not.
    virtual INT_PTR NewTask(HWND frame, TaskRecord& task, ScheduleList& schedule,
                            const TaskEditContext& context) = 0;
    // Runs the task's property sheet (edits the record in place); returns
    // IDOK when the user accepted it. resetFlag comes in preset and goes back
    // as the sheet's reset check box left it.
    virtual INT_PTR TaskProperties(HWND frame, TaskRecord& task, ScheduleList& schedule,
                                   int& resetFlag, const TaskEditContext& context) = 0;
};
