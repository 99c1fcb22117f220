// CStatusBar: a control bar over the common status bar control, with panes
// ("indicators") by id. ID_SEPARATOR panes carry texts that the program sets;
// pane 0 stretches over what the others leave and shows the frame's prompts.
// Other ids take their text (and width) from the string of that id.
#pragma once

#include "CControlBar.h"
#include "FrameIds.h"

#include <commctrl.h>

#include <string>
#include <vector>

// Pane styles: the low word is the control's drawing type (SBT_*).
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
public:
    CStatusBar() noexcept;
    ~CStatusBar() override;

    // A size grip is added when the parent frame can be resized.
    BOOL Create(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = IDW_STATUS_BAR);
    BOOL CreateEx(HWND parent, DWORD ctrlStyle = 0,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = IDW_STATUS_BAR);

    // One pane per id; FALSE (panes unchanged) when count is not positive.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const noexcept { return (int)m_panes.size(); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    // The pane's text into text (at most size bytes); its length.
    int GetPaneText(int index, char* text, int size) const;
    BOOL SetPaneIcon(int index, HICON icon) const;

    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Hands the panes' right edges and texts to the control.
    void UpdateParts();
    void UpdatePaneText(int index) const;

    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;  // of the text area
        std::string text;
    };
    std::vector<Pane> m_panes;
    int m_nMinHeight = 0;
};
