// CMenuButton: a top-level entry of the bar's menu, shown as a flat text
// button. An entry with a pop-up opens it below itself; an entry without one
// sends its command at once.
#pragma once

#include "CMenuItem.h"

#include <string>

class CMenuButton : public CMenuItem {
public:
    // The entry at position nPos of hMenu. The bar's fonts must exist.
    CMenuButton(HMENU hMenu, int nPos);

    void Draw(CDC* pDC) override;
    void Layout(int x, int y, BOOL bHorz) override;
    void TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd) override;

    // Where the pop-up of an item at rcScreen opens, and the part of the
    // screen it must not cover, for a bar of the given style.
    static POINT PopupPosition(const RECT& rcScreen, DWORD barStyle, TPMPARAMS* params);

    const std::string& GetText() const noexcept { return m_strText; }
    HMENU GetSubMenu() const noexcept { return m_hSubMenu; }
    UINT GetCmdID() const noexcept { return m_nID; }
    POINT GetUnderlineStart() const noexcept { return m_ptLineFrom; }
    POINT GetUnderlineEnd() const noexcept { return m_ptLineTo; }

private:
    void InitFromMenu(HMENU hMenu, int nPos);
    void InitSize();
    void InitAccessKey();
    void DrawHorzText(CDC* pDC, COLORREF color, int shift);
    void DrawVertText(CDC* pDC, COLORREF color, int shift);

    std::string m_strText;  // as in the menu, with its "&"
    POINT m_ptLineFrom = {};  // the access key's underline in vertical drawing
    POINT m_ptLineTo = {};
    HMENU m_hSubMenu = nullptr;  // borrowed from the bar's menu
    UINT m_nID = 0xFFFFFFFF;     // the command of an entry without a pop-up
};
