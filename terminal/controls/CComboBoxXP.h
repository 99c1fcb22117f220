// CComboBoxXP: a flat combo box with a thin frame and a flat drop button
// that lights up under the mouse; CComboEditXP, its edit child, passes the
// mouse back to it. The window is as tall as the open list of m_nDropItems
// items, and the selection field keeps the height asked for (less 6).
#pragma once

#include "CComboBox.h"
#include "CEdit.h"
#include "HoverTracker.h"

class CComboEditXP : public CEdit {
protected:
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
};

class CComboBoxXP : public CComboBox {
public:
    CComboBoxXP() noexcept;
    ~CComboBoxXP() override;

    // The combo box with the stock GUI font, the hover tracker and the edit
    // child (of a drop-down combo) subclassed.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND parent, UINT nID);

    int m_nDropItems = 7;
    int m_nSelHeight = -1;
    int m_nRequestedHeight = -1;
    CComboEditXP m_edit;
    HoverTracker m_hover;

protected:
    bool m_bSettingHeight = false;  // the field's height is being set
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
};
