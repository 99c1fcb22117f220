// The Terminal's task editor: the schedule commands' New and Properties show
// the new-task wizard and the task properties dialog around the task's
// property sheet.
#pragma once

#include "TaskEditing.h"

class TaskDialogEditor : public TaskEditor {
public:
    INT_PTR NewTask(HWND frame, TaskRecord& task, ScheduleList& schedule,
                    const TaskEditContext& context) override;
    INT_PTR TaskProperties(HWND frame, TaskRecord& task, ScheduleList& schedule, int& resetFlag,
                           const TaskEditContext& context) override;
};
