#include "XOps.h"

#include "OptionsRes.h"

XOps::XOps(HWND parent) noexcept : CSheetHostDlg(IDD_OPTIONS, parent) {}

void XOps::EnableReset(BOOL enable) const
{
    if (m_hWnd)
        ::EnableWindow(GetDlgItem(IDC_OPTIONS_RESET), enable);
}
