// CPropertySheet: a property sheet or wizard over comctl32's. DoModal runs it
// modally and maps the result: IDOK or IDCANCEL for a sheet, ID_WIZFINISH or
// IDCANCEL for a wizard, -1 when it could not be shown. Create hosts it as a
// child window inside a dialog, without its own buttons; the host then calls
// the pages' OnApply itself. The object is attached to the sheet window when
// the first page starts; OnInitDialog runs then.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

#include <vector>

class CPropertyPage;

// The result of a wizard that finished (the command id of its Finish button).
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif

class CPropertySheet : public CWnd {
public:
    CPropertySheet(UINT captionId, HWND parent = nullptr, UINT selectPage = 0) noexcept;
    CPropertySheet(LPCSTR caption, HWND parent = nullptr, UINT selectPage = 0) noexcept;
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const noexcept { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int index) const noexcept;
    int GetPageIndex(const CPropertyPage* page) const noexcept;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    void SetWizardMode() noexcept { m_psh.dwFlags |= PSH_WIZARD; }
    bool IsWizard() const noexcept;
    // Posted, as the sheet may be busy with the page change that asks.
    void SetWizardButtons(DWORD flags);
    // Posted: a title set directly while a page activates is overwritten.
    void SetTitle(LPCSTR title);
    void PressButton(int button);

    virtual INT_PTR DoModal();
    BOOL Create(HWND parent);

    // The library's initialisation of the sheet window: a top-level wizard
    // is centred (Wine puts it at the top left).
    virtual BOOL OnInitDialog();

    PROPSHEETHEADERA m_psh;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void AttachSheet(HWND hwnd);
    std::vector<HPROPSHEETPAGE> PreparePages();
    static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lp);
    static int CALLBACK ChildSheetCallback(HWND hwnd, UINT msg, LPARAM lp);
    static LRESULT CALLBACK MessageFilterHook(int code, WPARAM wp, LPARAM lp);

    std::vector<CPropertyPage*> m_pages;
    bool m_bFinished = false;
    bool m_bChild = false;
    char m_szTitle[256] = "";

    friend class CPropertyPage;

// The result of a wizard that finished (the command id of its Finish button).
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif
};
