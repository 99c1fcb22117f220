#include "CSheetHostDlg.h"

#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "FrameIds.h"

#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <vector>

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
        CloseButtonRowGap();
    }
    ::DragAcceptFiles(m_hWnd, TRUE);
    return TRUE;
}

namespace {

RECT RectIn(HWND window, HWND parent)
{
    RECT rc{};
    ::GetWindowRect(window, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

}  // namespace

// comctl32 keeps the room of the sheet's hidden button row in the sheet's
// size. The sheet is cut back to its frame of 7 pixels under its tab control,
// and the host's controls that lie below the tab control move up to stand the
// dialog's margin (7 dialog units) under it; the dialog shrinks by as much.
void CSheetHostDlg::CloseButtonRowGap()
{
    HWND tabs = (HWND)m_pSheet->SendMessage(PSM_GETTABCONTROL);
    if (tabs == nullptr)
        return;
    const RECT tab = RectIn(tabs, m_hWnd);
    const RECT sheet = RectIn(m_pSheet->m_hWnd, m_hWnd);
    if (sheet.bottom > tab.bottom + 7)
        m_pSheet->SetWindowPos(nullptr, 0, 0, sheet.right - sheet.left, tab.bottom + 7 - sheet.top,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    std::vector<HWND> below;
    LONG top = LONG_MAX;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const RECT rc = RectIn(child, m_hWnd);
        if (child == m_pSheet->m_hWnd || rc.top < tab.bottom)
            continue;
        below.push_back(child);
        top = std::min(top, rc.top);
    }
    RECT margin{0, 0, 0, 7};
    ::MapDialogRect(m_hWnd, &margin);
    const LONG shift = below.empty() ? 0 : top - (tab.bottom + margin.bottom);
    if (shift <= 0)
        return;
    for (HWND child : below) {
        const RECT rc = RectIn(child, m_hWnd);
        ::SetWindowPos(child, nullptr, rc.left, rc.top - shift, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window{};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top - shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
// The active page gets the drop and releases it, whether it takes the file
// or not (pages without a use for files release it unread).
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
