#include "DiagDlg.h"

#include "DiagnosticReport.h"
#include "TerminalToolsRes.h"
#include "XXPTheme.h"

#include <cstring>

namespace {

// Whether the visual styles draw this window, as the main window tests it.
bool IsThemed(HWND hwnd)
{
    XXPTheme theme;
    const bool themed = theme.OpenThemeData(hwnd, L"HEADER") && theme.IsAppThemed();
    theme.CloseThemeData();
    return themed;
}

}  // namespace

CDiagDlg::CDiagDlg(HWND parent) noexcept : CDialog(IDD_DIAGNOSTICS, parent) {}

BOOL CDiagDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND title = ::GetDlgItem(m_hWnd, IDC_DIAG_TITLE);
    LOGFONTA font = {};
    if (::GetObjectA((HFONT)::SendMessageA(title, WM_GETFONT, 0, 0), sizeof(font), &font) != 0) {
        font.lfWeight = FW_BOLD;
        if (m_titleFont.CreateFontIndirect(&font))
            ::SendMessageA(title, WM_SETFONT, (WPARAM)(HFONT)m_titleFont, FALSE);
    }
    HWND edit = ::GetDlgItem(m_hWnd, IDC_DIAG_REPORT);
    if (IsThemed(m_hWnd)) {
        LONG_PTR exStyle = ::GetWindowLongPtrA(edit, GWL_EXSTYLE);
        ::SetWindowLongPtrA(edit, GWL_EXSTYLE, (exStyle & ~WS_EX_STATICEDGE) | WS_EX_CLIENTEDGE);
        ::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    ScheduleList none;
    const DiagnosticFacts facts =
        GatherDiagnosticFacts(m_hTaskList, m_pSchedule != nullptr ? *m_pSchedule : none, m_nSystem,
                              m_places);
    m_report = BuildDiagnosticReport(facts);
    ::SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    // One tab stop past the longest label, so the values line up.
    UINT tabStop = 48;
    ::SendMessageA(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    ::SetWindowTextA(edit, m_report.c_str());
    // The report opens at its top, unselected; the focus is on Close.
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    return FALSE;
}

BOOL CDiagDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_DIAG_COPY && HIWORD(wp) == BN_CLICKED) {
        CopyToClipboard();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// The report as text; a clipboard that cannot be had stays as it was.
void CDiagDlg::CopyToClipboard()
{
    if (!::OpenClipboard(m_hWnd))
        return;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, m_report.size() + 1);
    if (memory != nullptr) {
        if (void* data = ::GlobalLock(memory)) {
            std::memcpy(data, m_report.c_str(), m_report.size() + 1);
            ::GlobalUnlock(memory);
            ::EmptyClipboard();
            if (::SetClipboardData(CF_TEXT, memory) == nullptr)
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

// The title and the note black on white; the banner and the report on
// white.
HBRUSH CDiagDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    const int id = ::GetDlgCtrlID(control);
    if (id == IDC_DIAG_TITLE || id == IDC_DIAG_NOTE) {
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    if (id == IDC_DIAG_BANNER || id == IDC_DIAG_REPORT) {
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::SetBkMode(dc, OPAQUE);
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    return CDialog::OnCtlColor(dc, control, ctlColorMsg);
}

INT_PTR RunDiagnostics(HWND frame, HWND taskList, ScheduleList& schedule, int systemSchedule)
{
    CDiagDlg dialog(frame);
    dialog.m_nSystem = systemSchedule != 0 ? 1 : 0;
    dialog.m_hTaskList = taskList;
    dialog.m_pSchedule = &schedule;
    return dialog.DoModal();
}
