#include "CDialog.h"
#include "CallbackGuard.h"

#include "DialogAnswer.h"
#include "ModuleInstance.h"

CDialog::CDialog(UINT templateId, HWND parent) noexcept
    : m_nIDTemplate(templateId), m_hWndParent(parent) {}

CDialog::CDialog(const DLGTEMPLATE* memoryTemplate, HWND parent) noexcept
    : m_pTemplate(memoryTemplate), m_hWndParent(parent) {}

CDialog::~CDialog() = default;

HINSTANCE CDialog::ResourceModule() const noexcept
{
    return m_hResourceModule ? m_hResourceModule : GetModuleInstance();
}

BOOL CDialog::Create(HWND parent)
{
    if (m_hWnd)
        return FALSE;
    if (parent)
        m_hWndParent = parent;
    m_bModal = false;
    HWND hwnd = m_pTemplate
        ? ::CreateDialogIndirectParamA(ResourceModule(), m_pTemplate, m_hWndParent,
                                       StaticDlgProc, (LPARAM)this)
        : ::CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(m_nIDTemplate),
                               m_hWndParent, StaticDlgProc, (LPARAM)this);
    return hwnd != nullptr;
}

// The dialog is created modeless and run by a loop of our own, as the dialog
// manager's modal loop would offer the messages to nobody else. The owner is
// disabled meanwhile and enabled again before the dialog goes, so that the
// activation returns to it.
INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND owner = m_hWndParent;
    m_bModal = true;
    m_bEndModal = false;
    m_nModalResult = -1;
    HWND hwnd = m_pTemplate
        ? ::CreateDialogIndirectParamA(ResourceModule(), m_pTemplate, owner,
                                       StaticDlgProc, (LPARAM)this)
        : ::CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(m_nIDTemplate), owner,
                               StaticDlgProc, (LPARAM)this);
    if (!hwnd) {
        m_bModal = false;
        return -1;
    }
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    if (!m_bEndModal && m_hWnd)
        ::ShowWindow(hwnd, SW_SHOWNORMAL);
    RunModalLoop();
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        if (owner && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        ::DestroyWindow(m_hWnd);
    }
    m_bModal = false;
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    MSG msg;
    while (!m_bEndModal && m_hWnd) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // WM_QUIT belongs to the outer loop: leave it there.
            if (got == 0)
                ::PostQuitMessage((int)msg.wParam);
            m_nModalResult = IDCANCEL;
            break;
        }
        if (!CWnd::WalkPreTranslateTree(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void CDialog::EndDialog(INT_PTR result)
{
    if (m_bModal) {
        m_nModalResult = result;
        m_bEndModal = true;
        // Wakes the loop when this was called from a nested loop.
        if (m_hWnd)
            ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ::DestroyWindow(m_hWnd);
    }
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Keyboard navigation of the dialog's controls (Tab, arrows, Enter, Escape).
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd)
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}

void CDialog::SetMsgResult(LRESULT result) const
{
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(msg, wp, lp);
}

// A dialog's default processing is the dialog manager's, which runs after the
// dialog procedure has answered FALSE: here the message is only marked.
LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    m_bUnhandled = true;
    return 0;
}

// OK and Cancel, from their buttons or from Enter and Escape.
BOOL CDialog::OnCommand(WPARAM wp, LPARAM)
{
    UINT code = HIWORD(wp);
    if (code != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wp)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

// The dispatch runs with the "unhandled" mark cleared; DefWindowProc sets it.
INT_PTR CDialog::HandleDialogMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    struct Restore {
        bool& slot;
        bool saved;
        ~Restore() { slot = saved; }
    } restore{m_bUnhandled, m_bUnhandled};
    m_bUnhandled = false;
    HWND hwnd = m_hWnd;
    LRESULT result = Dispatch(msg, wp, lp);
    return DialogAnswer(hwnd, msg, result, m_bUnhandled);
}

// The dialog procedure of every CDialog. No exception leaves it.
INT_PTR CALLBACK CDialog::StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* dlg = static_cast<CDialog*>(CWnd::FromHandle(hwnd));
    if (!dlg && msg == WM_INITDIALOG) {
        dlg = reinterpret_cast<CDialog*>(lp);
        if (dlg)
            dlg->Attach(hwnd);
    }
    if (!dlg)
        return FALSE;
    return GuardCallback("dialog procedure", INT_PTR(FALSE),
                         [&] { return dlg->HandleDialogMessage(msg, wp, lp); });
}
