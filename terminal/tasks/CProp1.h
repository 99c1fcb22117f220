// CProp1: the day-and-time page of the task property sheet. It shows when a
// task runs (weekdays, months, days of the month, the scheduling mode and the
// time) and, when the host's OK calls OnApply, runs the task schedule rules
// and writes an accepted entry into the record. A page whose tab was never
// opened accepts at once and changes nothing.
#pragma once

#include "CSchedulePageBase.h"

class CSheetHostDlg;

class CProp1 : public CSchedulePageBase {
public:
    CProp1() noexcept;

    CSheetHostDlg* m_pHost = nullptr;  // the dialog around the sheet, or null

    BOOL OnApply() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void OnDropFiles(HDROP drop) override;
    BOOL OnHelpInfo(HELPINFO* info) override;

private:
    bool m_bInitialized = false;
};
