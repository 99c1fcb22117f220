#include "CProp1.h"

#include "CSheetHostDlg.h"
#include "ModuleInstance.h"
#include "SchedulePageRes.h"

#include <shellapi.h>

CProp1::CProp1() noexcept : CSchedulePageBase(IDD_SCHEDULE_PAGE, kSchedulePageIds) {}

BOOL CProp1::OnInitDialog()
{
    CSchedulePageBase::OnInitDialog();
    InitControls();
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
    return CSchedulePageBase::OnSetActive();
}

BOOL CProp1::OnApply()
{
    if (!m_bInitialized || !m_pTask)
        return TRUE;
    return ApplyEntries(true);
}

// This page takes no files: a file dropped while it is active is let go.
void CProp1::OnDropFiles(HDROP drop)
{
    ::DragFinish(drop);
}

// F1: the host asks for help, once; the request goes no further up.
BOOL CProp1::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost && m_pHost->IsWindow())
        m_pHost->SendMessage(WM_HELP, 0, (LPARAM)info);
    return TRUE;
}
