// CPropertyPage: one page of a property sheet or wizard, a dialog whose
// template the sheet creates when the page is first shown. The sheet's
// notifications arrive as the named virtuals; their answers go back through
// DWLP_MSGRESULT. A page that was never shown has no window (m_hWnd null), so
// its OnApply must not touch controls.
#pragma once

#include "CDialog.h"

#include <commctrl.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0) noexcept;
    explicit CPropertyPage(const DLGTEMPLATE* memoryTemplate) noexcept;

    CPropertySheet* GetSheet() const noexcept { return m_pSheet; }

    // TRUE lets the page become active; FALSE keeps the previous one.
    virtual BOOL OnSetActive();
    // TRUE lets the user leave the page (its entries are valid).
    virtual BOOL OnKillActive();
    // OK or Apply: TRUE accepts. A page that refuses makes itself the active
    // page first and answers FALSE; the sheet stays open.
    virtual BOOL OnApply();
    virtual void OnReset();
    // TRUE lets Cancel close the sheet.
    virtual BOOL OnQueryCancel();
    // Wizard buttons: 0 moves on, -1 stays, a dialog id goes to that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE finishes the wizard; FALSE keeps this page.
    virtual BOOL OnWizardFinish();
    // The sheet's Help button: asks the window that owns the sheet for its
    // help (ID_HELP), as the program's frame answers it.
    virtual void OnHelp();

    // Keys go to the dialog that holds the sheet, not to the page alone.
    BOOL PreTranslateMessage(MSG* msg) override;

    PROPSHEETPAGEA m_psp;

    // The page handle for a sheet: m_psp with this library's page procedure
    // and the object as its argument. Null when comctl32 refuses it.
    HPROPSHEETPAGE CreatePageHandle();

protected:
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    // Pages end nothing: OK and Cancel belong to the sheet.
    void OnOK() override;
    void OnCancel() override;
    // Files dropped on a page (or handed on by the dialog that holds the
    // sheet) that the page does not take are released here; a page that
    // takes them overrides this and releases them itself.
    void OnDropFiles(HDROP drop) override;

private:
    static INT_PTR CALLBACK PageDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    CPropertySheet* m_pSheet = nullptr;
    friend class CPropertySheet;
};
