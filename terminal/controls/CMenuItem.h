// CMenuItem: one entry of a menu bar with its look flags, style, state bits,
// rectangle and access key. The bar owns its items, lays them out, copies its
// look into them before each paint and asks them to open their pop-ups.
#pragma once

#include "CDC.h"

class CMenuItem {
public:
    // Style bits.
    enum : BYTE {
        StyleTrack = 1,  // hit-tested, selected and opened by the bar
        StyleWrap = 2,   // may end a row when the bar wraps
    };
    // State bits.
    enum : BYTE {
        StateHot = 1,
        StatePressed = 2,
        StateHorz = 4,       // laid out horizontally
        StateHidden = 8,
        StateWrap = 16,      // a row ends after this item
        StateInactive = 32,  // the frame is not active
    };

    CMenuItem() noexcept = default;
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;
    virtual ~CMenuItem() = default;

    virtual void Draw(CDC* pDC) = 0;
    // Places the item with its top-left corner at (x, y) in bar client
    // coordinates; a vertical layout swaps width and height.
    virtual void Layout(int x, int y, BOOL bHorz);
    // Opens the item: its pop-up under (or beside) it, or its command.
    // hBar is the menu bar, barStyle its CBRS_ style, and hWndSentCmd the
    // window that gets the commands.
    virtual void TrackPopup(HWND hBar, DWORD barStyle, HWND hWndSentCmd) = 0;

    void ModifyState(BYTE remove, BYTE add) noexcept { m_fsState = (BYTE)((m_fsState & ~remove) | add); }
    // The horizontal size; nothing when hidden.
    SIZE GetSize() const noexcept;

    BOOL m_bXPLook = FALSE;  // copied from the bar before every paint
    BOOL m_bThemed = FALSE;
    BYTE m_fsStyle = 0;
    BYTE m_fsState = 0;
    RECT m_rcItem = {};
    SIZE m_sizeHorz = {};
    char m_cAccessKey = 0;
};
