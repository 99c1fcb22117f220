// CSchedulePageBase: what the day-and-time page of the task property sheet
// (CProp1) and the second page of the new-task wizard (CWizard1) share: the
// settings the caller sets, the day-and-time controls under the page's
// identifiers, which get the page's messages, the "Interval..." button and the
// task schedule rules run on the entries. The record comes from the sheet
// (TaskSheetLinks) when the page's dialog is created.
#pragma once

#include "CPropertyPage.h"
#include "SchedulePageControls.h"
#include "TaskRecord.h"

class CSchedulePageBase : public CPropertyPage {
public:
    int m_bUserSchedule = 1;  // the User Schedule is shown
    int m_bXPLook = 0;
    int m_bAMPM = 0;

protected:
    CSchedulePageBase(UINT templateId, const SchedulePageIds& ids) noexcept;

    // Takes the record from the sheet, attaches and sets up the controls;
    // the page's OnInitDialog calls it.
    void InitControls();
    // "Interval...": the activity interval dialog on the record; its OK
    // writes the window into the record at once.
    void OnInterval();
    // Runs the task schedule rules on the entries into the record; true when
    // it took them. showPage: the sheet switches to this page before a box.
    bool ApplyEntries(bool showPage);

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;

    SchedulePageControls m_controls;
    // The sheet's record, taken by InitControls.
    TaskRecord* m_pTask = nullptr;
};
