#include "CSheetHostDlg.h"

#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "FrameIds.h"

#include <shellapi.h>

CSheetHostDlg::CSheetHostDlg(UINT templateId, HWND parent) noexcept : CDialog(templateId, parent) {}

CSheetHostDlg::CSheetHostDlg(const DLGTEMPLATE* memoryTemplate, HWND parent) noexcept
    : CDialog(memoryTemplate, parent) {}

void CSheetHostDlg::SetDescription(LPCSTR text) const
{
    ::SetDlgItemTextA(m_hWnd, IDC_SHEETHOST_DESCRIPTION, text);
}

// The caption in the dialog font made bold; the sheet created as a child and
// placed so that its pages line up with the marker static (the sheet's frame
// lies 7 pixels outside its pages); dropped files accepted.
BOOL CSheetHostDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND caption = GetDlgItem(IDC_SHEETHOST_CAPTION);
    LOGFONTA font{};
    HFONT current = caption ? (HFONT)::SendMessageA(caption, WM_GETFONT, 0, 0) : nullptr;
    if (current && ::GetObjectA(current, sizeof(font), &font) == sizeof(font)) {
        font.lfWeight = FW_BOLD;
        if (m_captionFont.CreateFontIndirect(&font))
            ::SendMessageA(caption, WM_SETFONT, (WPARAM)(HFONT)m_captionFont, TRUE);
    }
    if (m_pSheet && m_pSheet->Create(m_hWnd)) {
        m_pSheet->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        m_pSheet->ModifyStyle(0, WS_TABSTOP);
        RECT mark{};
        if (HWND place = GetDlgItem(IDC_SHEETHOST_PLACE)) {
            ::GetWindowRect(place, &mark);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&mark), 2);
        }
        m_pSheet->SetWindowPos(nullptr, mark.left - 7, mark.top - 7, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::DragAcceptFiles(m_hWnd, TRUE);
    return TRUE;
}

// The pages' own buttons sit on the host's area of ids; the Help button and
// OK and Cancel belong to the host.
BOOL CSheetHostDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    UINT id = LOWORD(wp);
    if (id > kPageCommandsAbove && id < kPageCommandsBelow) {
        if (CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr)
            ::SendMessageA(page->m_hWnd, WM_COMMAND, wp, lp);
        return TRUE;
    }
    if (id == IDC_SHEETHOST_HELP && HIWORD(wp) == BN_CLICKED) {
        OnHelp();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// Caption, description and banner on white, the two texts in black.
HBRUSH CSheetHostDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    switch (::GetDlgCtrlID(control)) {
    case IDC_SHEETHOST_CAPTION:
    case IDC_SHEETHOST_DESCRIPTION:
        ::SetTextColor(dc, RGB(0, 0, 0));
        [[fallthrough]];
    case IDC_SHEETHOST_BANNER:
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::SetBkMode(dc, OPAQUE);
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    default:
        return CDialog::OnCtlColor(dc, control, ctlColorMsg);
    }
}

// A file dropped anywhere on the dialog is the active page's: the page that
// receives the drop releases it. Without a page it is released here.
void CSheetHostDlg::OnDropFiles(HDROP drop)
{
    CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr;
    if (page)
        ::SendMessageA(page->m_hWnd, WM_DROPFILES, (WPARAM)drop, 0);
    else
        ::DragFinish(drop);
}

// F1 on the dialog or on a page (whose dialog manager passes WM_HELP up).
BOOL CSheetHostDlg::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}

void CSheetHostDlg::OnHelp()
{
    HWND parent = m_hWndParent ? m_hWndParent : GetParent();
    if (parent)
        ::SendMessageA(parent, WM_COMMAND, ID_HELP, 0);
}

bool CSheetHostDlg::ApplyPages()
{
    if (!m_pSheet)
        return true;
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i)
        if (CPropertyPage* page = m_pSheet->GetPage(i); page && !page->OnApply())
            return false;
    return true;
}

void CSheetHostDlg::OnOK()
{
    if (!ApplyPages())
        return;
    if (m_pSheet)
        m_pSheet->DestroyWindow();
    EndDialog(IDOK);
}

// The sheet hears its Cancel, so that shown pages reset, before it goes.
void CSheetHostDlg::OnCancel()
{
    if (m_pSheet && m_pSheet->IsWindow()) {
        m_pSheet->PressButton(PSBTN_CANCEL);
        m_pSheet->DestroyWindow();
    }
    EndDialog(IDCANCEL);
}
