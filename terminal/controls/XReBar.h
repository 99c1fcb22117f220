// XReBar: the rebar that holds the Terminal's menu bar and toolbars. In the
// classic look it draws etched lines around itself; in the XP look it only
// blends its bottom rows into the window face. One background bitmap can be
// put behind every band present.
#pragma once

#include "CReBar.h"

class XReBar : public CReBar {
public:
    XReBar() noexcept;
    ~XReBar() override;

    // Sets hbm as the background of every band present now (bands added later
    // do not get it); the bitmap stays the caller's.
    BOOL SetBandBitmap(HBITMAP hbm);

    BYTE m_bXPLook = 0;           // 1: the XP look; set by the creator
    HBITMAP m_hbmBack = nullptr;  // the background last set, not owned

protected:
    void OnPaint() override;
    // Each band's background bitmap, tiled over the band after the control's
    // erasing (so it shows where the control leaves it out).
    BOOL OnEraseBkgnd(HDC dc) override;
};
