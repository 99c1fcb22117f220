/*
 * Lets a page set the host's description line and Reset button and forward help requests.
 */
#include "XOps.h"

#include "ModuleInstance.h"
#include "OptionsRes.h"

XOps::XOps(HWND parent) noexcept : CSheetHostDlg(IDD_OPTIONS, parent) {}

void XOps::EnableReset(BOOL enable) const
{
    if (m_hWnd)
        ::EnableWindow(GetDlgItem(IDC_OPTIONS_RESET), enable);
}

void XOps::ShowPageInfo(UINT descriptionId, BOOL resetEnabled) const
{
    // If the string cannot be loaded the text stays empty, so no stray characters reach the
    // description.
    char text[512] = "";
    ::LoadStringA(GetModuleInstance(), descriptionId, text, sizeof(text));
    SetDescription(text);
    EnableReset(resetEnabled);
}

void XOps::RelayHelp(HELPINFO* info) const
{
    if (m_hWnd)
        ::SendMessageA(m_hWnd, WM_HELP, 0, (LPARAM)info);
}
