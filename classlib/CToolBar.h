// CToolBar: a control bar over the common toolbar control. Buttons come from
// a TOOLBAR resource (button size and command ids) and the bitmap of the same
// id, or from SetButtons; each command id's "prompt\ntip" string gives the
// button's tool tip (CBRS_TOOLTIPS) and its prompt in the status bar while
// the mouse is over it (CBRS_FLYBY). At idle time the buttons are enabled,
// checked or greyed by the frame's update handlers.
//
// Button styles as one word: the low word is the button's TBSTYLE_*, the high
// word its TBSTATE_* with the enabled bit inverted (TBBS_DISABLED).
#pragma once

#include "CControlBar.h"
#include "FrameIds.h"

#include <commctrl.h>

#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)

class CToolBar : public CControlBar {
public:
    CToolBar() noexcept;
    ~CToolBar() override;

    // Creates the toolbar control on parent. ctrlStyle: TBSTYLE_* bits;
    // style: window bits and CBRS_* bits (CBRS_TOOLTIPS adds the control's
    // tool tips); borders: the bar's margins.
    BOOL Create(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT id = IDW_TOOLBAR);
    BOOL CreateEx(HWND parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  RECT borders = RECT{0, 0, 0, 0}, UINT id = IDW_TOOLBAR);

    // Buttons and images from the TOOLBAR and BITMAP resources of this id.
    // Reads both the layout GNU windres writes (32-bit width, height, count
    // and ids) and the 16-bit layout with a version word.
    BOOL LoadToolBar(UINT resourceId);
    BOOL LoadBitmap(UINT resourceId);
    // Replaces the buttons: ID_SEPARATOR gives a separator; the other ids
    // take the images in order. ids may be null for count empty buttons.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    // Makes the bar cy pixels high by its top and bottom margins.
    void SetHeight(int cy);

    int GetCount() const;
    int CommandToIndex(UINT id) const;  // -1 when not on the toolbar
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    BOOL SetButtonText(int index, LPCSTR text);
    // The button's text into text (at most size bytes); its length.
    int GetButtonText(int index, char* text, int size) const;

    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    SIZE CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    SIZE m_sizeButton = {23, 22};
    SIZE m_sizeImage = {16, 15};
    // Set when buttons changed: the next paint lays the bar out first.
    BOOL m_bDelayedButtonLayout = TRUE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnMouseLeave() override;
    // Runs the committed layout of the current orientation.
    void Layout();
    // The size of the buttons laid out in one row.
    SIZE CalcButtonsSize() const;

private:
    UINT m_nFlybyId = 0;  // the button whose prompt the status bar shows
    BOOL m_bTracking = FALSE;
};
