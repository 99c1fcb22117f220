// The controls of the day-and-time page, which the property sheet's page and
// the new-task wizard's second page both carry under their own identifiers:
// weekday and month lists with their button strips, the days of the month,
// the last-day and run-later check boxes, the scheduling combo and the time
// (hour and minute edits in a frame with a spin, the AM/PM button). Both
// pages keep one of these and hand it their messages.
#pragma once

#include "CCheckLst.h"
#include "CSpinButtonCtrl.h"
#include "CWnd.h"
#include "SchedulePageRes.h"
#include "ScheduleRules.h"
#include "XDialogToolBar.h"
#include "XPseudoEditCtrl.h"

struct SchedulePageIds {
    UINT days, months, dayStrip, monthStrip, daysOfMonth, lastDay, post, amPm, interval, spin,
        hour, minute;
    UINT allDays, weekdays, noDays, allMonths, noMonths;  // the strips' commands
};

extern const SchedulePageIds kSchedulePageIds;   // the property sheet's page
extern const SchedulePageIds kScheduleWizardIds; // the wizard's second page

class SchedulePageControls {
public:
    explicit SchedulePageControls(const SchedulePageIds& ids) noexcept : m_ids(ids) {}

    // Attaches the controls of page and sets up the strips, the lists, the
    // combo, the spin and the limits. xpLook: the strips' XP look;
    // userSchedule: the start-up mode reads "at user logon".
    void Init(CWnd* page, bool amPm, bool xpLook, bool userSchedule);
    // Fills the controls from a stored task.
    void Show(const TaskRecord& task);
    // The wizard's start: no weekday, every month, run later, 00:00 at a time
    // of day.
    void ShowNew();
    ScheduleEntry ReadEntry() const;

    // The page's commands and notifications; true when handled.
    bool OnCommand(WPARAM wp, LPARAM lp);
    bool OnNotify(LPARAM lp, LRESULT* result);
    HBRUSH OnCtlColor(HDC dc, HWND control) const;

    void OnSchedulingMode();
    int Mode() const;
    bool IsPm() const noexcept { return m_bPm; }
    const SchedulePageIds& Ids() const noexcept { return m_ids; }

private:
    void SetPm(bool pm);
    void OnSetFocusHour();
    void OnSetFocusMinute();
    HWND Item(UINT id) const { return ::GetDlgItem(m_hPage, (int)id); }

    const SchedulePageIds& m_ids;
    HWND m_hPage = nullptr;
    bool m_bAmPm = false;
    bool m_bPm = false;
    char m_szTimeLabel[64] = "";
    char m_szPeriodLabel[64] = "";
    CCheckLst m_days;
    CCheckLst m_months;
    XDialogToolBar m_dayStrip;
    XDialogToolBar m_monthStrip;
    XPseudoEditCtrl m_frame;
    CSpinButtonCtrl m_spin;
};
