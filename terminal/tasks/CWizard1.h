// CWizard1: the second page of the new-task wizard, when the new task runs.
// It carries the day-and-time page's controls under its own identifiers,
// starts from a fixed proposal (no weekday, every month, run later, 00:00)
// and runs the same task schedule rules when Finish is pressed.
#pragma once

#include "CSchedulePageBase.h"

class CWizard1 : public CSchedulePageBase {
public:
    CWizard1() noexcept;

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

protected:
    BOOL OnInitDialog() override;
};
