#include "CSchedulePageBase.h"

#include "SchedulePageQuestions.h"

CSchedulePageBase::CSchedulePageBase(UINT templateId, const SchedulePageIds& ids) noexcept
    : CPropertyPage(templateId), m_controls(ids)
{
}

void CSchedulePageBase::InitControls()
{
    m_controls.Init(this, m_bAMPM != 0, m_bXPLook != 0, m_bUserSchedule != 0);
}

bool CSchedulePageBase::ApplyEntries(bool showPage)
{
    ScheduleRuleContext context;
    context.amPm = m_bAMPM != 0;
    PageScheduleQuestions questions(this, showPage);
    return ApplyScheduleRules(m_controls.ReadEntry(), context, questions, *m_pTask) ==
           ScheduleRuleResult::Accepted;
}

BOOL CSchedulePageBase::OnCommand(WPARAM wp, LPARAM lp)
{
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
    if (HBRUSH brush = m_controls.OnCtlColor(dc, control))
        return brush;
    return CPropertyPage::OnCtlColor(dc, control, ctlColorMsg);
}
