#include "CProp1.h"

#include "CSheetHostDlg.h"
#include "ModuleInstance.h"
#include "SchedulePageQuestions.h"
#include "SchedulePageRes.h"

#include <shellapi.h>

CProp1::CProp1() noexcept : CPropertyPage(IDD_SCHEDULE_PAGE) {}

BOOL CProp1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_controls.Init(this, m_bAMPM != 0, m_bXPLook != 0, m_bUserSchedule != 0);
    if (m_pTask)
        m_controls.Show(*m_pTask);
    m_bInitialized = true;
    return TRUE;
}

BOOL CProp1::OnSetActive()
{
    if (m_pHost) {
        char text[512] = "";
        ::LoadStringA(GetModuleInstance(), IDS_SCHED_PAGE_DESCRIPTION, text, sizeof(text));
        m_pHost->SetDescription(text);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CProp1::OnApply()
{
    if (!m_bInitialized || !m_pTask)
        return TRUE;
    ScheduleRuleContext context;
    context.amPm = m_bAMPM != 0;
    PageScheduleQuestions questions(this, true);
    return ApplyScheduleRules(m_controls.ReadEntry(), context, questions, *m_pTask) ==
           ScheduleRuleResult::Accepted;
}

BOOL CProp1::OnCommand(WPARAM wp, LPARAM lp)
{
    if (m_controls.OnCommand(wp, lp))
        return TRUE;
    return CPropertyPage::OnCommand(wp, lp);
}

BOOL CProp1::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (m_controls.OnNotify(lp, result))
        return TRUE;
    return CPropertyPage::OnNotify(wp, lp, result);
}

HBRUSH CProp1::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    if (HBRUSH brush = m_controls.OnCtlColor(dc, control))
        return brush;
    return CPropertyPage::OnCtlColor(dc, control, ctlColorMsg);
}

// This page takes no files: a file dropped while it is active is let go.
void CProp1::OnDropFiles(HDROP drop)
{
    ::DragFinish(drop);
}

// F1: the host opens the help.
BOOL CProp1::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SendMessage(WM_HELP, 0, (LPARAM)info);
    return TRUE;
}
