// The task dialogs the schedule commands open: the new-task wizard and the
// task property sheet. The commands reach them through TaskEditor, which a
// test replaces; the product's editor calls the two functions below, which
// the wizard and the sheet provide.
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

// Runs the new-task wizard over the record (every field preset); returns
// ID_WIZFINISH when the user finished it, anything else when not.
INT_PTR RunNewTaskWizard(HWND frame, TaskRecord& task, ScheduleList& schedule,
                         const TaskEditContext& context);

// Runs the task's property sheet (edits the record in place); returns IDOK
// when the user accepted it. resetFlag comes in preset and goes back as the
// sheet's reset check box left it.
INT_PTR RunTaskProperties(HWND frame, TaskRecord& task, ScheduleList& schedule, int& resetFlag,
                          const TaskEditContext& context);

class TaskEditor {
public:
    virtual ~TaskEditor() = default;
    virtual INT_PTR NewTask(HWND frame, TaskRecord& task, ScheduleList& schedule,
                            const TaskEditContext& context)
    {
        return RunNewTaskWizard(frame, task, schedule, context);
    }
    virtual INT_PTR TaskProperties(HWND frame, TaskRecord& task, ScheduleList& schedule,
                                   int& resetFlag, const TaskEditContext& context)
    {
        return RunTaskProperties(frame, task, schedule, resetFlag, context);
    }
};
