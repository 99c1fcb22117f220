/*
 * Copies the caller's figures into the page's controls once, as the page is created, so members
 * changed later do not show.
 */
#include "ScdPropsPage.h"

#include "TerminalDialogsRes.h"
#include "TerminalText.h"

#include <cstdio>
#include <string>

XScdPropsPage::XScdPropsPage() noexcept : CPropertyPage(IDD_SCHEDULE_PROPS) {}

BOOL XScdPropsPage::OnInitDialog()
{
    ::SetDlgItemTextA(m_hWnd, IDC_SCHED_FILE_EDIT, m_strFile.c_str());
    char number[32];
    // A size of 2048 shows as "2048b"; the buffer holds any int with its suffix.
    std::snprintf(number, sizeof(number), "%db", m_nFileSize);
    ::SetDlgItemTextA(m_hWnd, IDC_SCHED_SIZE, number);
    std::snprintf(number, sizeof(number), "%d", m_nTasks);
    ::SetDlgItemTextA(m_hWnd, IDC_SCHED_TASKS, number);
    // The two flags are read independently: m_bRunning 0 with m_bActive 1 joins the IDS_STOPPED
    // and IDS_ACTIVE texts.
    std::string state = LoadTerminalText(m_bRunning ? IDS_RUNNING : IDS_STOPPED) + ", " +
                        LoadTerminalText(m_bActive ? IDS_ACTIVE : IDS_INACTIVE);
    ::SetDlgItemTextA(m_hWnd, IDC_SCHED_EXECUTIVE, state.c_str());
    return CPropertyPage::OnInitDialog();
}
