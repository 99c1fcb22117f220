// CWizard1: the second page of the new-task wizard, when the new task runs.
// It carries the day-and-time page's controls under its own identifiers,
// starts from a fixed proposal (no weekday, every month, run later, 00:00)
// and runs the same task schedule rules when Finish is pressed.
#pragma once

#include "CPropertyPageEx.h"
#include "SchedulePageControls.h"
#include "TaskRecord.h"

class CWizard1 : public CPropertyPageEx {
public:
    CWizard1() noexcept;

    int m_bUserSchedule = 1;
    int m_bXPLook = 0;
    int m_bAMPM = 0;
    TaskRecord* m_pTask = nullptr;

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;

private:
    SchedulePageControls m_controls{kScheduleWizardIds};
};
