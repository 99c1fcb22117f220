#include "CWizard0.h"

#include "CPropertySheet.h"
#include "CommandPageRes.h"
#include "Privileges.h"
#include "TaskSheetLinks.h"

CWizard0::CWizard0() noexcept : CPropertyPageEx(IDD_WIZARD_COMMAND), m_bWindowsNT(IsWindowsNT())
{
    m_psp.dwFlags |= PSP_HIDEHEADER | PSP_HASHELP;
}

BOOL CWizard0::OnInitDialog()
{
    CPropertyPageEx::OnInitDialog();
    if (auto* links = dynamic_cast<TaskSheetLinks*>(GetSheet())) {
        m_pTask = links->m_pTask;
        m_pScheduleList = links->m_pScheduleList;
    }
    m_controls.Prepare(m_hWnd);
    const CommandControlIds& ids = kWizardPageIds;
    if (m_pTask) {
        ::SetDlgItemTextA(m_hWnd, ids.name, m_pTask->Name);
        ::SetDlgItemTextA(m_hWnd, ids.command, m_pTask->Command);
    }
    ::CheckDlgButton(m_hWnd, ids.active, BST_CHECKED);
    ::SendDlgItemMessageA(m_hWnd, ids.window, CB_SETCURSEL, 0, 0);
    m_controls.CheckType(m_hWnd, TaskApplication);
    m_controls.OnTaskType(m_hWnd);
    ::DragAcceptFiles(m_hWnd, TRUE);

    m_Banner.SubclassDlgItem(IDC_WIZ_BANNER, m_hWnd);
    if (m_BannerFont.CreateFont(20, FW_BOLD, "Arial", ANTIALIASED_QUALITY))
        m_Banner.SetFont(m_BannerFont);
    m_Banner.m_clrLeft = ::GetSysColor(COLOR_INACTIVECAPTION);
    m_Banner.m_clrRight = ::GetSysColor(COLOR_BTNFACE);
    m_Banner.m_clrText = ::GetSysColor(COLOR_BTNFACE);
    return TRUE;
}

void CWizard0::SetWizardTitle()
{
    if (GetSheet())
        GetSheet()->SetTitle(
            FormatTaskText(IDS_NEW_TASK_CAPTION, m_controls.NameText(m_hWnd)).c_str());
}

BOOL CWizard0::OnSetActive()
{
    if (GetSheet())
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    SetWizardTitle();
    return CPropertyPageEx::OnSetActive();
}

BOOL CWizard0::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    if (id == IDC_WIZ_NAME && code == EN_CHANGE) {
        SetWizardTitle();
        return TRUE;
    }
    if (code == BN_CLICKED && m_controls.Handles(id)) {
        if (id == IDC_WIZ_BROWSE_COMMAND)
            m_controls.OnBrowseCommand(m_hWnd);
        else if (id == IDC_WIZ_BROWSE_FOLDER)
            m_controls.OnBrowseFolder(m_hWnd);
        else if (id == IDC_WIZ_ADVANCED)
            m_controls.OnAdvanced(m_hWnd, m_pTask, m_bAutoQuote, m_bOneTouch, m_bHtmlHelp);
        else if (id == IDC_WIZ_PROFILES)
            m_controls.OnProfiles(m_hWnd, m_bOneTouch);
        else
            m_controls.OnTaskType(m_hWnd);
        return TRUE;
    }
    return CPropertyPageEx::OnCommand(wp, lp);
}

void CWizard0::OnDropFiles(HDROP drop)
{
    m_controls.OnDropFiles(m_hWnd, drop);
}

// The page is the current one when Next is pressed: a refusal shows no other
// page.
LRESULT CWizard0::OnWizardNext()
{
    if (m_pTask == nullptr)
        return -1;
    CommandRuleContext context;
    context.wizard = true;
    context.quoteWarningShown = &m_bQuoteWarningShown;
    context.confirmFlags = m_pConfirm;
    context.autoQuote = m_bAutoQuote;
    context.windowsNT = m_bWindowsNT != 0;
    PageCommandQuestions questions(m_hWnd, m_pScheduleList, nullptr, nullptr);
    return ApplyCommandRules(m_controls.ReadEntry(m_hWnd), context, questions, *m_pTask) ==
                   CommandRuleResult::Accepted
               ? 0
               : -1;
}
