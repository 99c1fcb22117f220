/*
 * Starts a new task's command page with the record's name and command and fixed first choices for
 * the rest. The sheet's title follows the name edit, and Next runs the command rules, moving on
 * only when the record took the entries.
 */
#include "CWizard0.h"

#include "CPropertySheet.h"
#include "CommandPageRes.h"

CWizard0::CWizard0() noexcept : CCommandPageBase(IDD_WIZARD_COMMAND, kWizardPageIds)
{
    m_psp.dwFlags |= PSP_HIDEHEADER | PSP_HASHELP;
}

BOOL CWizard0::OnInitDialog()
{
    CCommandPageBase::OnInitDialog();
    InitControls();
    const CommandControlIds& ids = m_controls.m_ids;
    if (m_pTask) {
        ::SetDlgItemTextA(m_hWnd, ids.name, m_pTask->Name);
        ::SetDlgItemTextA(m_hWnd, ids.command, m_pTask->Command);
    }
    ::CheckDlgButton(m_hWnd, ids.active, BST_CHECKED);
    ::SendDlgItemMessageA(m_hWnd, ids.window, CB_SETCURSEL, 0, 0);
    // The type is checked before OnTaskType runs, so that the controls are set up for an
    // application task.
    m_controls.CheckType(m_hWnd, TaskApplication);
    m_controls.OnTaskType(m_hWnd);
    ::DragAcceptFiles(m_hWnd, TRUE);

    m_Banner.SubclassDlgItem(IDC_WIZ_BANNER, m_hWnd);
    // Setting a font does not hand over its ownership, so the font is a member and lasts as long
    // as the banner.
    if (m_BannerFont.CreateFont(20, FW_BOLD, "Arial", ANTIALIASED_QUALITY))
        m_Banner.SetFont(m_BannerFont);
    m_Banner.m_clrLeft = ::GetSysColor(COLOR_INACTIVECAPTION);
    m_Banner.m_clrRight = ::GetSysColor(COLOR_BTNFACE);
    m_Banner.m_clrText = ::GetSysColor(COLOR_BTNFACE);
    return TRUE;
}

// The title names the task as the name edit holds it.
void CWizard0::OnChangeName()
{
    if (GetSheet())
        GetSheet()->SetTitle(
            FormatTaskText(IDS_NEW_TASK_CAPTION, m_controls.NameText(m_hWnd)).c_str());
}

BOOL CWizard0::OnSetActive()
{
    if (GetSheet())
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    // Renews the title from the edit each time the page is shown, including after Back.
    OnChangeName();
    return CCommandPageBase::OnSetActive();
}

// The page is the current one when Next is pressed: a refusal shows no other
// page.
LRESULT CWizard0::OnWizardNext()
{
    // For Next, -1 keeps the wizard on this page and 0 lets it go on.
    if (m_pTask == nullptr)
        return -1;
    CommandRuleContext context;
    context.wizard = true;
    return ApplyEntries(context, nullptr, nullptr) ? 0 : -1;
}
