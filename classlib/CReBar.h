// CReBar: a control bar over the common rebar control; other bars (toolbars,
// dialog bars, the menu bar) become its bands. A bar added as a band asks its
// CalcFixedLayout for the band's minimum size; it keeps its frame, so its
// commands and notifications still reach the frame. The rebar's height
// follows its bands (the frame lays itself out when it changes).
#pragma once

#include "CControlBar.h"

#include <commctrl.h>

#define IDW_REBAR 0xE804

class CReBar : public CControlBar {
public:
    CReBar() noexcept;
    ~CReBar() override;

    BOOL Create(HWND parent, DWORD ctrlStyle = RBS_BANDBORDERS,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                              CBRS_ALIGN_TOP,
                UINT id = IDW_REBAR);

    // Adds the window as a new last band.
    BOOL AddBar(CWnd* bar, LPCSTR text = nullptr, HBITMAP background = nullptr,
                DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    // The band that holds the window, or -1.
    int FindBand(HWND child) const;
    int GetBandCount() const { return (int)SendMessage(RB_GETBANDCOUNT); }
    // Sets the band's minimum and ideal size from its bar again (after the
    // bar's buttons changed).
    void UpdateBandSize(CWnd* bar);

    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    // The band sizes of a window: a bar's fixed layout, another window's size.
    static SIZE BandSizeOf(CWnd* bar);

private:
    int m_nLastHeight = -1;
};
