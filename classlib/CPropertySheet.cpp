/*
 * Collects page objects, turns them into comctl32 handles and runs the sheet modally or as a child
 * of a dialog. Pages are added first; DoModal and Create then call PreparePages and set up the
 * shared m_psh. The sheet window is attached by the first page to start, or by Create if none has
 * done so, and OnInitDialog follows. Methods that message the sheet do nothing before that.
 */
#include "CPropertySheet.h"
#include "CallbackGuard.h"

#include "CPropertyPage.h"
#include "ModuleInstance.h"

#include <cstring>

CPropertySheet::CPropertySheet(UINT captionId, HWND parent, UINT selectPage) noexcept : m_psh()
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.hwndParent = parent;
    m_psh.hInstance = GetModuleInstance();
    m_psh.pszCaption = MAKEINTRESOURCEA(captionId);
    m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(LPCSTR caption, HWND parent, UINT selectPage) noexcept : m_psh()
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.hwndParent = parent;
    m_psh.hInstance = GetModuleInstance();
    // Only the pointer is kept, so the text must stay valid until DoModal or Create has used it.
    m_psh.pszCaption = caption;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // The sheet stores the pointer and does not delete the page, which must therefore outlive the
    // sheet's use of it.
    page->m_pSheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const noexcept
{
    if (index < 0 || index >= (int)m_pages.size())
        return nullptr;
    return m_pages[index];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const noexcept
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return (int)i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (!m_hWnd)
        return nullptr;
    auto current = (HWND)::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    // A page that was never shown has a null m_hWnd; testing current keeps it from matching a null
    // answer.
    for (CPropertyPage* page : m_pages)
        if (current && page->m_hWnd == current)
            return page;
    return nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    // With no active page the search is for null, which matches no entry and gives -1.
    return GetPageIndex(GetActivePage());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!m_hWnd)
        return FALSE;
    return (BOOL)::SendMessageA(m_hWnd, PSM_SETCURSEL, (WPARAM)index, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    int index = GetPageIndex(page);
    return index >= 0 && SetActivePage(index);
}

bool CPropertySheet::IsWizard() const noexcept
{
    return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0;
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    // Posted, so a call from a page's OnSetActive takes effect after comctl32 has finished
    // activating the page.
    if (m_hWnd)
        ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, flags);
}

// The text is kept in the object until the posted message is handled.
void CPropertySheet::SetTitle(LPCSTR title)
{
    if (!m_hWnd)
        return;
    // The one buffer serves all posted titles: a second call before the first message is handled
    // makes both show the later text. Longer titles are cut to fit.
    lstrcpynA(m_szTitle, title, sizeof(m_szTitle));
    ::PostMessageA(m_hWnd, PSM_SETTITLEA, 0, (LPARAM)m_szTitle);
}

void CPropertySheet::PressButton(int button)
{
    if (m_hWnd)
        ::SendMessageA(m_hWnd, PSM_PRESSBUTTON, (WPARAM)button, 0);
}

std::vector<HPROPSHEETPAGE> CPropertySheet::PreparePages()
{
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* page : m_pages) {
        HPROPSHEETPAGE handle = page->CreatePageHandle();
        // Handles not yet passed to PropertySheet still belong to this code, so one failure
        // destroys those already made. The empty result makes DoModal and Create give up.
        if (!handle) {
            for (HPROPSHEETPAGE made : handles)
                ::DestroyPropertySheetPage(made);
            return {};
        }
        handles.push_back(handle);
    }
    return handles;
}

// Controls of a modal sheet are pre-translated through the message filter
// that comctl32's modal loop calls, as the library's own loops do.
LRESULT CALLBACK CPropertySheet::MessageFilterHook(int code, WPARAM wp, LPARAM lp)
{
    if (code == MSGF_DIALOGBOX) {
        auto* msg = reinterpret_cast<MSG*>(lp);
        // The walk starts from the message window's root; when it takes the message, TRUE keeps
        // the modal loop from handling it again.
        if (GuardCallback("dialog message hook", false, [&] {
                return msg && CWnd::WalkPreTranslateTree(::GetAncestor(msg->hwnd, GA_ROOT), msg);
            }))
            return TRUE;
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty())
        return -1;
    std::vector<HPROPSHEETPAGE> handles = PreparePages();
    if (handles.empty())
        return -1;
    m_bFinished = false;
    m_bChild = false;
    // An earlier Create may have left PSH_MODELESS set. PSH_PROPSHEETPAGE must be off because
    // phpage holds handles, not page structures.
    m_psh.dwFlags &= ~(PSH_PROPSHEETPAGE | PSH_MODELESS);
    m_psh.dwFlags |= PSH_USECALLBACK;
    m_psh.pfnCallback = SheetCallback;
    m_psh.nPages = (UINT)handles.size();
    m_psh.phpage = handles.data();
    // The hook covers this thread only and is removed as soon as the loop ends; if it cannot be
    // set, the sheet still runs without pre-translation.
    HHOOK hook = ::SetWindowsHookExA(WH_MSGFILTER, MessageFilterHook, nullptr, ::GetCurrentThreadId());
    INT_PTR result = ::PropertySheetA(&m_psh);
    if (hook)
        ::UnhookWindowsHookEx(hook);
    // The handle array ends with this function, so its address is not left in m_psh.
    m_psh.phpage = nullptr;
    // A handle still held here would make the next DoModal return -1.
    if (m_hWnd)
        Detach();
    if (result < 0)
        return -1;
    // comctl32 answers 1 or 0 (Wine for a wizard too): the caller gets the
    // command ids instead.
    if (IsWizard())
        return m_bFinished ? ID_WIZFINISH : IDCANCEL;
    // For an ordinary sheet 1 becomes IDOK and 0 becomes IDCANCEL.
    return result > 0 ? IDOK : IDCANCEL;
}

// A sheet inside a dialog: modeless, its template turned into a child control
// before it is created, its own buttons hidden.
BOOL CPropertySheet::Create(HWND parent)
{
    if (m_hWnd || m_pages.empty())
        return FALSE;
    std::vector<HPROPSHEETPAGE> handles = PreparePages();
    if (handles.empty())
        return FALSE;
    m_bFinished = false;
    m_bChild = true;
    m_psh.hwndParent = parent;
    m_psh.dwFlags &= ~PSH_PROPSHEETPAGE;
    m_psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    m_psh.pfnCallback = ChildSheetCallback;
    m_psh.nPages = (UINT)handles.size();
    m_psh.phpage = handles.data();
    auto hwnd = (HWND)::PropertySheetA(&m_psh);
    m_psh.phpage = nullptr;
    if (!hwnd || hwnd == (HWND)-1)
        return FALSE;
    // Has no effect if a page already attached the sheet while it was being created.
    AttachSheet(hwnd);
    for (int id : {IDOK, IDCANCEL, IDHELP, 0x3021 /* Apply */})
        if (HWND button = ::GetDlgItem(hwnd, id))
            ::ShowWindow(button, SW_HIDE);
    return TRUE;
}

void CPropertySheet::AttachSheet(HWND hwnd)
{
    // Each page calls this as it starts; the m_hWnd test lets only the first through, so one
    // window is initialised once.
    if (m_hWnd || !hwnd || !SubclassWindow(hwnd))
        return;
    OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // A hosted sheet keeps its place in the dialog; only a wizard with a window of its own is
    // centred.
    if (IsWizard() && !m_bChild)
        CenterWindow();
    return TRUE;
}

// A modeless top-level sheet would need PropSheet_IsDialogMessage here; a
// hosted sheet leaves the keys to its dialog, a modal one to comctl32.
BOOL CPropertySheet::PreTranslateMessage(MSG*)
{
    return FALSE;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT, LPARAM)
{
    return 0;
}

int CALLBACK CPropertySheet::ChildSheetCallback(HWND, UINT msg, LPARAM lp)
{
    // At PSCB_PRECREATE lp points to the dialog template, which can still be changed because the
    // window does not exist yet.
    if (msg != PSCB_PRECREATE || !lp)
        return 0;
    // DS_SETFONT must survive because it tells whether font data follows in the template. Bits
    // outside keep, such as WS_POPUP and WS_CAPTION, are dropped, so the sheet can be a plain
    // child.
    const DWORD keep = DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK;
    const DWORD childStyle = DS_CONTROL | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    auto* words = reinterpret_cast<WORD*>(lp);
    // An extended template has 0xFFFF as its second word; in an ordinary one that word is the
    // upper half of the style.
    if (words[1] == 0xFFFF) {
        // DLGTEMPLATEEX: version, signature, help id, extended style, style.
        auto* fields = reinterpret_cast<DWORD*>(words + 2);
        // Counting from byte 4, fields[1] is at byte 8 and fields[2] at byte 12.
        // WS_EX_CONTROLPARENT lets Tab move from the outer dialog into the sheet's controls.
        fields[1] = WS_EX_CONTROLPARENT;
        fields[2] = (fields[2] & keep) | childStyle;
    } else {
        auto* tmpl = reinterpret_cast<DLGTEMPLATE*>(lp);
        tmpl->style = (tmpl->style & keep) | childStyle;
        tmpl->dwExtendedStyle = WS_EX_CONTROLPARENT;
    }
    return 0;
}
