#include "XProps.h"

#include "SchedulePageRes.h"

XProps::XProps(HWND parent) noexcept : CSheetHostDlg(IDD_TASK_PROPERTIES, parent) {}

BOOL XProps::OnInitDialog()
{
    CSheetHostDlg::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_PROPS_RESET,
                     m_pResetFlag && *m_pResetFlag == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The flag is taken before the pages are asked, as a refused OK keeps the
// dialog open and the next OK takes it again.
void XProps::OnOK()
{
    if (m_pResetFlag)
        *m_pResetFlag = ::IsDlgButtonChecked(m_hWnd, IDC_PROPS_RESET) == BST_CHECKED ? 1 : 0;
    CSheetHostDlg::OnOK();
}
