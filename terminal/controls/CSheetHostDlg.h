// CSheetHostDlg: a dialog that holds a property sheet as a child window, with
// a bold caption line, a description line that each page fills, a banner
// picture and OK, Cancel and Help buttons of its own. The sheet goes where
// the empty marker static lies; OK asks every page in order and closes only
// when all accept. The task properties and the Options dialogs derive from
// it and add their own controls.
#pragma once

#include "CDialog.h"
#include "CFont.h"

class CPropertySheet;

// Control ids every host template uses.
#define IDC_SHEETHOST_HELP 9           // "Help": sends ID_HELP to the parent
#define IDC_SHEETHOST_PLACE 720        // empty static: the sheet's place
#define IDC_SHEETHOST_CAPTION 730      // caption line, drawn bold
#define IDC_SHEETHOST_DESCRIPTION 731  // the active page's description
#define IDC_SHEETHOST_BANNER 1061      // banner picture

class CSheetHostDlg : public CDialog {
public:
    CSheetHostDlg(UINT templateId, HWND parent) noexcept;
    CSheetHostDlg(const DLGTEMPLATE* memoryTemplate, HWND parent) noexcept;

    // The hosted sheet; the caller sets it, with its pages, before DoModal.
    CPropertySheet* m_pSheet = nullptr;

    // The description line under the caption (a page's OnSetActive).
    void SetDescription(LPCSTR text) const;

    // Commands whose ids lie strictly between these go to the active page.
    static constexpr UINT kPageCommandsAbove = 900;
    static constexpr UINT kPageCommandsBelow = 950;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;
    void OnDropFiles(HDROP drop) override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    void OnOK() override;
    void OnCancel() override;

    // Help button and F1: the parent opens its current help topic.
    void OnHelp();
    // Calls each page's OnApply in page order; false at the first refusal,
    // which leaves that page active and the dialog open.
    bool ApplyPages();

    CFont m_captionFont;

private:
    void CloseButtonRowGap();
};
