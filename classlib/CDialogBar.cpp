/*
 * Builds a control bar from a dialog template and runs its messages through the class's virtual
 * handlers. Create passes the object as the WM_INITDIALOG parameter, where StaticDlgProc attaches
 * it; later messages find it by window handle. DefWindowProc sets m_bUnhandled, which
 * StaticDlgProc reads after Dispatch to form its answer.
 */
#include "CDialogBar.h"
#include "CallbackGuard.h"

#include "DialogAnswer.h"
#include "ModuleInstance.h"

CDialogBar::CDialogBar() noexcept = default;

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(HWND parent, UINT templateId, UINT barStyle, UINT id)
{
    if (m_hWnd || !parent)
        return FALSE;
    m_dwStyle = barStyle & CBRS_ALL;
    FindDockSite(parent);
    HWND hwnd = ::CreateDialogParamA(GetModuleInstance(), MAKEINTRESOURCEA(templateId), parent,
                                     StaticDlgProc, (LPARAM)this);
    if (!hwnd)
        return FALSE;
    // Without WS_CHILD the template yields a top-level window, which cannot sit inside the parent
    // as a bar.
    if (!(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    ::SetWindowLongPtrA(hwnd, GWLP_ID, (LONG_PTR)id);
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    m_sizeDefault = {rc.right - rc.left, rc.bottom - rc.top};
    RequestLayout();
    return TRUE;
}

// As high as the template (as wide when vertical); stretched along the side.
SIZE CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    SIZE size = m_sizeDefault;
    return Stretched(size, bStretch, bHorz);
}

// The dialog manager's default processing runs after the procedure answered
// FALSE: here the message is only marked.
LRESULT CDialogBar::DefWindowProc(UINT, WPARAM, LPARAM)
{
    m_bUnhandled = true;
    return 0;
}

// No exception leaves the procedure.
INT_PTR CALLBACK CDialogBar::StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* bar = dynamic_cast<CDialogBar*>(CWnd::FromHandle(hwnd));
    if (!bar && msg == WM_INITDIALOG) {
        bar = reinterpret_cast<CDialogBar*>(lp);
        if (bar)
            bar->Attach(hwnd);
    }
    if (!bar)
        return FALSE;
    return GuardCallback("dialog bar procedure", INT_PTR(FALSE), [&]() -> INT_PTR {
        // Saved and restored because a handler can send this bar another message, and the nested
        // call would otherwise overwrite the outer call's mark.
        bool saved = bar->m_bUnhandled;
        bar->m_bUnhandled = false;
        LRESULT result = bar->Dispatch(msg, wp, lp);
        bool unhandled = bar->m_bUnhandled;
        bar->m_bUnhandled = saved;
        // TRUE lets the dialog manager set the default focus, whatever the handler returned.
        if (msg == WM_INITDIALOG)
            return TRUE;
        return DialogAnswer(hwnd, msg, result, unhandled);
    });
}
