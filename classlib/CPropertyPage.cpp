/*
 * Joins a dialog object to a comctl32 property page. The constructors fill m_psp, CreatePageHandle
 * adds the page procedure and the object pointer, and PageDlgProc attaches the object when the
 * window starts. From then on messages go to the object, and OnNotify turns the answers of the
 * virtuals into the values comctl32 expects. Changes to m_psp must come before CreatePageHandle,
 * since comctl32 works from a copy.
 */
#include "CPropertyPage.h"
#include "CallbackGuard.h"

#include "CPropertySheet.h"
#include "FrameIds.h"
#include "ModuleInstance.h"

#include <shellapi.h>

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) noexcept
    : CDialog(templateId, nullptr), m_psp()
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = GetModuleInstance();
    m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
    if (captionId) {
        // Without this flag the title comes from the caption in the dialog template.
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = MAKEINTRESOURCEA(captionId);
    }
}

CPropertyPage::CPropertyPage(const DLGTEMPLATE* memoryTemplate) noexcept
    : CDialog(memoryTemplate, nullptr), m_psp()
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = GetModuleInstance();
    // PSP_DLGINDIRECT makes comctl32 read pResource in place of a template id. Only the address is
    // stored, so the template must stay in memory while the page can be created.
    m_psp.dwFlags = PSP_DLGINDIRECT;
    m_psp.pResource = memoryTemplate;
}

HPROPSHEETPAGE CPropertyPage::CreatePageHandle()
{
    m_psp.pfnDlgProc = PageDlgProc;
    // PageDlgProc finds the object through this field, as the new window is not yet tied to one.
    m_psp.lParam = (LPARAM)this;
    return ::CreatePropertySheetPageA(&m_psp);
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return TRUE; }
BOOL CPropertyPage::OnApply() { return TRUE; }
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::OnHelp()
{
    // GetParent of the page is the sheet; GetParent of the sheet is its owner, or the dialog that
    // holds it.
    HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    HWND owner = sheet ? ::GetParent(sheet) : nullptr;
    if (owner)
        ::SendMessageA(owner, WM_COMMAND, ID_HELP, 0);
}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::OnDropFiles(HDROP drop) { ::DragFinish(drop); }

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// The sheet's notifications, answered the way comctl32 reads them.
BOOL CPropertyPage::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    // Only notifications from the sheet are answered below; those from the page's own controls go
    // to the dialog.
    if (!hdr || hdr->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wp, lp, result);
    switch (hdr->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    // The sense is reversed: OnKillActive returns TRUE to allow leaving, while comctl32 reads TRUE
    // as a refusal. PSN_QUERYCANCEL works the same way.
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_HELP:
        OnHelp();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    case PSN_WIZBACK:
        *result = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *result = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH: {
        BOOL finish = OnWizardFinish();
        // DoModal takes a wizard's result from this flag, so it is set only when Finish is
        // accepted.
        if (finish && m_pSheet)
            m_pSheet->m_bFinished = true;
        *result = finish ? 0 : 1;  // non-zero refuses Finish
        return TRUE;
    }
    default:
        return CDialog::OnNotify(wp, lp, result);
    }
}

// The page procedure: comctl32 hands the page's PROPSHEETPAGE (a copy) at
// WM_INITDIALOG, whose lParam is the object. The first page to arrive also
// attaches the sheet object to the sheet window, before its own
// initialisation, so the sheet is ready when the pages start.
INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object and are
    // answered FALSE below.
    auto* page = static_cast<CPropertyPage*>(CWnd::FromHandle(hwnd));
    if (!page && msg == WM_INITDIALOG) {
        auto* psp = reinterpret_cast<PROPSHEETPAGEA*>(lp);
        page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
        if (!page)
            return FALSE;
        page->AttachDialog(hwnd);
        // The sheet has a guard of its own, so a failure in its initialisation does not cost the
        // page its WM_INITDIALOG.
        bool attached = GuardCallback("property page procedure", false, [&] {
            if (page->m_pSheet)
                page->m_pSheet->AttachSheet(::GetParent(hwnd));
            return true;
        });
        (void)attached;  // the page goes on even when the sheet failed to attach
    }
    if (!page)
        return FALSE;
    return GuardCallback("property page procedure", INT_PTR(FALSE),
                         [&] { return page->HandleDialogMessage(msg, wp, lp); });
}
