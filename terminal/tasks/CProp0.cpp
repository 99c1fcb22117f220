/*
 * Fills the command page from the sheet's record and keeps the window title of the surrounding
 * dialog in step with the name edit. OnInitDialog saves the name and ExecLimit as they were at
 * load, and OnApply passes both to the rules for comparison with the new entries. Without a record
 * the page still opens, but applies nothing.
 */
#include "CProp0.h"

#include "CPropertySheet.h"
#include "CommandPageRes.h"
#include "TextUtils.h"

CProp0::CProp0() noexcept : CCommandPageBase(IDD_COMMAND_PAGE, kCommandPageIds) {}

BOOL CProp0::OnInitDialog()
{
    CCommandPageBase::OnInitDialog();
    InitControls();
    if (m_pTask) {
        const std::string name = FieldText(m_pTask->Name);
        CopyText(m_szNameAtLoad, sizeof(m_szNameAtLoad), name.c_str());
        m_controls.Fill(m_hWnd, *m_pTask);
        m_nRefTotalLimit = m_pTask->ExecLimit;
    }
    // This runs after Fill, so that the type set from the record is already in the radios.
    m_controls.OnTaskType(m_hWnd);
    ::DragAcceptFiles(m_hWnd, TRUE);
    if (m_pHost && m_pTask)
        m_pHost->SetWindowText(FormatTaskText(IDS_TASK_PROPERTIES_CAPTION, FieldText(m_pTask->Name)).c_str());
    return TRUE;
}

BOOL CProp0::OnSetActive()
{
    if (m_pHost && m_pHost->IsWindow())
        ::SetDlgItemTextA(m_pHost->m_hWnd, 731, LoadTaskText(IDS_COMMAND_PAGE_DESCRIPTION).c_str());
    return CCommandPageBase::OnSetActive();
}

void CProp0::OnChangeName()
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SetWindowText(
            FormatTaskText(IDS_TASK_PROPERTIES_CAPTION, m_controls.NameText(m_hWnd)).c_str());
}

// F1: the host asks for help, once; the request goes no further up.
BOOL CProp0::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SendMessage(WM_HELP, 0, (LPARAM)info);
    return TRUE;
}

// Static, because ApplyEntries takes a plain function pointer; the page itself travels as the void
// pointer argument.
void CProp0::ShowThisPage(void* page)
{
    auto* self = static_cast<CProp0*>(page);
    if (self->GetSheet())
        self->GetSheet()->SetActivePage(self);
}

BOOL CProp0::OnApply()
{
    // A page whose window was not created has no entries to read, so it accepts and leaves the
    // record as it is.
    if (m_hWnd == nullptr || m_pTask == nullptr)
        return TRUE;
    CommandRuleContext context;
    context.wizard = false;
    context.nameAtLoad = m_szNameAtLoad;
    context.referenceTotalLimit = m_nRefTotalLimit;
    return ApplyEntries(context, &CProp0::ShowThisPage, this);
}
