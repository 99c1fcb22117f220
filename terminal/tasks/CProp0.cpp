#include "CProp0.h"

#include "CPropertySheet.h"
#include "CommandPageRes.h"
#include "Privileges.h"
#include "TaskSheetLinks.h"
#include "TextUtils.h"

CProp0::CProp0() noexcept : CPropertyPage(IDD_COMMAND_PAGE), m_bWindowsNT(IsWindowsNT()) {}

BOOL CProp0::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (auto* links = dynamic_cast<TaskSheetLinks*>(GetSheet())) {
        m_pTask = links->m_pTask;
        m_pScheduleList = links->m_pScheduleList;
    }
    m_controls.Prepare(m_hWnd);
    if (m_pTask) {
        CopyText(m_szNameAtLoad, sizeof(m_szNameAtLoad), m_pTask->Name);
        m_controls.Fill(m_hWnd, *m_pTask);
        m_nRefTotalLimit = m_pTask->ExecLimit;
    }
    m_controls.OnTaskType(m_hWnd);
    ::DragAcceptFiles(m_hWnd, TRUE);
    if (m_pHost && m_pTask)
        m_pHost->SetWindowText(FormatTaskText(IDS_TASK_PROPERTIES_CAPTION, m_pTask->Name).c_str());
    return TRUE;
}

BOOL CProp0::OnSetActive()
{
    if (m_pHost && m_pHost->IsWindow())
        ::SetDlgItemTextA(m_pHost->m_hWnd, 731, LoadTaskText(IDS_COMMAND_PAGE_DESCRIPTION).c_str());
    return CPropertyPage::OnSetActive();
}

BOOL CProp0::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    if (id == IDC_CMD_NAME && code == EN_CHANGE) {
        OnChangeName();
        return TRUE;
    }
    if (code == BN_CLICKED && m_controls.Handles(id)) {
        if (id == IDC_CMD_BROWSE_COMMAND)
            m_controls.OnBrowseCommand(m_hWnd);
        else if (id == IDC_CMD_BROWSE_FOLDER)
            m_controls.OnBrowseFolder(m_hWnd);
        else if (id == IDC_CMD_ADVANCED)
            m_controls.OnAdvanced(m_hWnd, m_pTask, m_bAutoQuote, m_bOneTouch, m_bHtmlHelp);
        else if (id == IDC_CMD_PROFILES)
            m_controls.OnProfiles(m_hWnd, m_bOneTouch);
        else
            m_controls.OnTaskType(m_hWnd);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wp, lp);
}

void CProp0::OnChangeName()
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SetWindowText(
            FormatTaskText(IDS_TASK_PROPERTIES_CAPTION, m_controls.NameText(m_hWnd)).c_str());
}

void CProp0::OnDropFiles(HDROP drop)
{
    m_controls.OnDropFiles(m_hWnd, drop);
}

BOOL CProp0::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SendMessage(WM_HELP, 0, (LPARAM)info);
    return CPropertyPage::OnHelpInfo(info);
}

void CProp0::ShowThisPage(void* page)
{
    auto* self = static_cast<CProp0*>(page);
    if (self->GetSheet())
        self->GetSheet()->SetActivePage(self);
}

BOOL CProp0::OnApply()
{
    if (m_hWnd == nullptr || m_pTask == nullptr)
        return TRUE;
    CommandRuleContext context;
    context.wizard = false;
    context.nameAtLoad = m_szNameAtLoad;
    context.referenceTotalLimit = m_nRefTotalLimit;
    context.quoteWarningShown = &m_bQuoteWarningShown;
    context.confirmFlags = m_pConfirm;
    context.autoQuote = m_bAutoQuote;
    context.windowsNT = m_bWindowsNT != 0;
    PageCommandQuestions questions(m_hWnd, m_pScheduleList, &CProp0::ShowThisPage, this);
    return ApplyCommandRules(m_controls.ReadEntry(m_hWnd), context, questions, *m_pTask) ==
           CommandRuleResult::Accepted;
}
