// CProp1: the day-and-time page of the task property sheet. It shows when a
// task runs (weekdays, months, days of the month, the scheduling mode and the
// time) and, when the host's OK calls OnApply, runs the task schedule rules
// and writes an accepted entry into the record. A page whose tab was never
// opened accepts at once and changes nothing.
#pragma once

#include "CPropertyPage.h"
#include "SchedulePageControls.h"
#include "TaskRecord.h"

class CSheetHostDlg;

class CProp1 : public CPropertyPage {
public:
    CProp1() noexcept;

    CSheetHostDlg* m_pHost = nullptr;  // the dialog around the sheet, or null
    int m_bUserSchedule = 1;           // the User Schedule is shown
    int m_bXPLook = 0;
    int m_bAMPM = 0;
    TaskRecord* m_pTask = nullptr;

    BOOL OnApply() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;
    void OnDropFiles(HDROP drop) override;
    BOOL OnHelpInfo(HELPINFO* info) override;

private:
    SchedulePageControls m_controls{kSchedulePageIds};
    bool m_bInitialized = false;
};
