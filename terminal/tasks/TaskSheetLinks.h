// What a task sheet or the new-task wizard hands to its pages: the shown
// schedule (for the name check) and the record being edited. The sheet
// classes derive from it beside their sheet base. Every task page takes both
// from the sheet it was added to, with TaskSheetLinksOf, when its dialog is
// created; nobody hands them to a page directly.
#pragma once

#include "CPropertySheet.h"
#include "ScheduleList.h"
#include "TaskRecord.h"

struct TaskSheetLinks {
    virtual ~TaskSheetLinks() = default;
    ScheduleList* m_pScheduleList = nullptr;
    TaskRecord* m_pTask = nullptr;
};

// The links of a page's sheet; both pointers null when the sheet carries
// none (or there is no sheet).
inline TaskSheetLinks TaskSheetLinksOf(CPropertySheet* sheet)
{
    TaskSheetLinks links;
    if (auto* found = dynamic_cast<TaskSheetLinks*>(sheet)) {
        links.m_pScheduleList = found->m_pScheduleList;
        links.m_pTask = found->m_pTask;
    }
    return links;
}
