#include "CWizard1.h"

#include "CPropertySheet.h"
#include "ModuleInstance.h"
#include "SchedulePageRes.h"
#include "TextUtils.h"

#include <cstdio>

namespace {

// The wizard's title format, "New task "%s"".
constexpr UINT kWizardTitleId = 7629;

}  // namespace

CWizard1::CWizard1() noexcept : CSchedulePageBase(IDD_SCHEDULE_WIZARD, kScheduleWizardIds)
{
    m_psp.dwFlags |= PSP_HIDEHEADER | PSP_HASHELP;
}

BOOL CWizard1::OnInitDialog()
{
    CSchedulePageBase::OnInitDialog();
    InitControls();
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
        std::snprintf(title, sizeof(title), format,
                      m_pTask ? FieldText(m_pTask->Name).c_str() : "");
        sheet->SetTitle(title);
    }
    return CSchedulePageBase::OnSetActive();
}

BOOL CWizard1::OnWizardFinish()
{
    if (!m_pTask)
        return FALSE;
    return ApplyEntries(false);
}
