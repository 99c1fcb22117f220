/*
 * Connects the day-and-time controls with the sheet's record and the task schedule rules.
 * InitControls fetches the record and passes the display settings on, so those must be set before
 * the page is created. Messages are offered to m_controls first and reach CPropertyPage only when
 * it declines them. The activity interval takes its own path: OnInterval writes it to the record
 * without waiting for ApplyEntries.
 */
#include "CSchedulePageBase.h"

#include "CIntDlg.h"
#include "SchedulePageQuestions.h"
#include "TaskSheetLinks.h"

CSchedulePageBase::CSchedulePageBase(UINT templateId, const SchedulePageIds& ids) noexcept
    : CPropertyPage(templateId), m_controls(ids)
{
}

void CSchedulePageBase::InitControls()
{
    m_pTask = TaskSheetLinksOf(GetSheet()).m_pTask;
    m_controls.Init(this, m_bAMPM != 0, m_bXPLook != 0, m_bUserSchedule != 0);
}

bool CSchedulePageBase::ApplyEntries(bool showPage)
{
    ScheduleRuleContext context;
    context.amPm = m_bAMPM != 0;
    PageScheduleQuestions questions(this, showPage);
    // The record is dereferenced here, so callers must test m_pTask first.
    return ApplyScheduleRules(m_controls.ReadEntry(), context, questions, *m_pTask) ==
           ScheduleRuleResult::Accepted;
}

void CSchedulePageBase::OnInterval()
{
    if (m_pTask == nullptr)
        return;
    CIntDlg dialog(m_hWnd);
    dialog.m_nFrom = m_pTask->ActIntervalBeg;
    dialog.m_nTo = m_pTask->ActIntervalEnd;
    dialog.m_AMPM = m_bAMPM;
    dialog.m_bInvert = m_pTask->InvActInterval;
    // Leaving the dialog without OK keeps all three interval fields of the record unchanged.
    if (dialog.DoModal() != IDOK)
        return;
    m_pTask->ActIntervalBeg = dialog.m_nFrom;
    m_pTask->ActIntervalEnd = dialog.m_nTo;
    m_pTask->InvActInterval = dialog.m_bInvert;
}

BOOL CSchedulePageBase::OnCommand(WPARAM wp, LPARAM lp)
{
    // The interval button is handled before the controls, because its dialog needs the record,
    // which the page holds.
    if (LOWORD(wp) == m_controls.Ids().interval && HIWORD(wp) == BN_CLICKED) {
        OnInterval();
        return TRUE;
    }
    if (m_controls.OnCommand(wp, lp))
        return TRUE;
    return CPropertyPage::OnCommand(wp, lp);
}

BOOL CSchedulePageBase::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (m_controls.OnNotify(lp, result))
        return TRUE;
    return CPropertyPage::OnNotify(wp, lp, result);
}

HBRUSH CSchedulePageBase::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    // A null brush means the controls do not colour this one, so the default applies.
    if (HBRUSH brush = m_controls.OnCtlColor(dc, control))
        return brush;
    return CPropertyPage::OnCtlColor(dc, control, ctlColorMsg);
}
