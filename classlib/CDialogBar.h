// CDialogBar: a control bar made from a dialog template (WS_CHILD, no
// caption). The bar is as large as the template; its controls' commands and
// notifications go to the frame first. The object is attached at
// WM_INITDIALOG, as a dialog's is, and the dialog manager does what no
// handler takes.
#pragma once

#include "CControlBar.h"

class CDialogBar : public CControlBar {
public:
    CDialogBar() noexcept;
    ~CDialogBar() override;

    // barStyle: CBRS_* bits (CBRS_ALIGN_TOP puts the bar at the top). FALSE
    // when the template is missing or is not a child window's.
    BOOL Create(HWND parent, UINT templateId, UINT barStyle, UINT id);

    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    SIZE m_sizeDefault = {0, 0};  // the template's size in pixels

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    static INT_PTR CALLBACK StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool m_bUnhandled = false;
};
