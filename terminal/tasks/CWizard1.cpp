#include "CWizard1.h"

#include "CPropertySheet.h"
#include "ModuleInstance.h"
#include "SchedulePageQuestions.h"
#include "SchedulePageRes.h"
#include "TaskSheetLinks.h"

#include <cstdio>

namespace {

// The wizard's title format, "New task "%s"".
constexpr UINT kWizardTitleId = 7629;

}  // namespace

CWizard1::CWizard1() noexcept : CPropertyPageEx(IDD_SCHEDULE_WIZARD)
{
    m_psp.dwFlags |= PSP_HIDEHEADER | PSP_HASHELP;
}

BOOL CWizard1::OnInitDialog()
{
    CPropertyPageEx::OnInitDialog();
    if (auto* links = dynamic_cast<TaskSheetLinks*>(GetSheet()); links && !m_pTask)
        m_pTask = links->m_pTask;
    m_controls.Init(this, m_bAMPM != 0, m_bXPLook != 0, m_bUserSchedule != 0);
    m_controls.ShowNew();
    return TRUE;
}

// Back and Finish; the title names the task as the first page left it.
BOOL CWizard1::OnSetActive()
{
    if (CPropertySheet* sheet = GetSheet()) {
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        char format[256] = "", title[256] = "";
        ::LoadStringA(GetModuleInstance(), kWizardTitleId, format, sizeof(format));
        std::snprintf(title, sizeof(title), format, m_pTask ? m_pTask->Name : "");
        sheet->SetTitle(title);
    }
    return CPropertyPageEx::OnSetActive();
}

BOOL CWizard1::OnWizardFinish()
{
    if (!m_pTask)
        return FALSE;
    ScheduleRuleContext context;
    context.amPm = m_bAMPM != 0;
    PageScheduleQuestions questions(this, false);
    return ApplyScheduleRules(m_controls.ReadEntry(), context, questions, *m_pTask) ==
           ScheduleRuleResult::Accepted;
}

BOOL CWizard1::OnCommand(WPARAM wp, LPARAM lp)
{
    if (m_controls.OnCommand(wp, lp))
        return TRUE;
    return CPropertyPageEx::OnCommand(wp, lp);
}

BOOL CWizard1::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (m_controls.OnNotify(lp, result))
        return TRUE;
    return CPropertyPageEx::OnNotify(wp, lp, result);
}

HBRUSH CWizard1::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    if (HBRUSH brush = m_controls.OnCtlColor(dc, control))
        return brush;
    return CPropertyPageEx::OnCtlColor(dc, control, ctlColorMsg);
}
