// CDialog: a dialog box from a resource template or from a template built in
// memory, modal (DoModal) or modeless (Create). The object is attached at
// WM_INITDIALOG; its messages go through the same virtuals as any CWnd, and
// a message no handler takes is left to the dialog manager. Results of
// WM_NOTIFY and the like reach the dialog manager through DWLP_MSGRESULT.
#pragma once

#include "CWnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, HWND parent = nullptr) noexcept;
    CDialog(const DLGTEMPLATE* memoryTemplate, HWND parent) noexcept;
    ~CDialog() override;

    // Runs the dialog with its own message loop, so pre-translation works for
    // its controls, and returns the value given to EndDialog (-1 when the
    // dialog could not be created, IDCANCEL when the loop met WM_QUIT).
    virtual INT_PTR DoModal();
    // Creates the dialog modeless; the application's loop pre-translates it.
    BOOL Create(HWND parent = nullptr);
    // Ends a modal dialog with the result; destroys a modeless one.
    void EndDialog(INT_PTR result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* msg) override;

    // The result of the message being handled, as the dialog manager reads it.
    void SetMsgResult(LRESULT result) const;

    BOOL IsModal() const noexcept { return m_bModal; }
    HINSTANCE ResourceModule() const noexcept;

    UINT m_nIDTemplate = 0;
    const DLGTEMPLATE* m_pTemplate = nullptr;
    HWND m_hWndParent = nullptr;
    // The module that holds the template and resources the dialog loads by
    // number; null for the module this code is linked into.
    HINSTANCE m_hResourceModule = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // The dialog procedure's work for an attached object: dispatch, then
    // answer the dialog manager (FALSE for a message no handler took).
    INT_PTR HandleDialogMessage(UINT msg, WPARAM wp, LPARAM lp);
    void AttachDialog(HWND hwnd) noexcept { Attach(hwnd); }

private:
    static INT_PTR CALLBACK StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void RunModalLoop();

    bool m_bUnhandled = false;
    bool m_bModal = false;
    bool m_bEndModal = false;
    INT_PTR m_nModalResult = -1;
};
