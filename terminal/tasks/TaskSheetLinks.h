// What a task sheet or the new-task wizard hands to its pages: the shown
// schedule (for the name check) and the record being edited. The sheet
// classes derive from it beside their sheet base; a page finds it on its
// sheet with dynamic_cast, or is given both pointers directly.
#pragma once

#include "ScheduleList.h"
#include "TaskRecord.h"

struct TaskSheetLinks {
    virtual ~TaskSheetLinks() = default;
    ScheduleList* m_pScheduleList = nullptr;
    TaskRecord* m_pTask = nullptr;
};
