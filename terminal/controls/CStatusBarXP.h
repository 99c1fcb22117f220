// CStatusBarXP: the Terminal's status bar, at least 20 pixels high, whose
// panes have no 3-D borders; in the XP look each pane gets a thin
// COLOR_BTNSHADOW frame instead.
#pragma once

#include "CStatusBar.h"

class CStatusBarXP : public CStatusBar {
public:
    CStatusBarXP() noexcept;
    ~CStatusBarXP() override;

    // The library's indicators, then the minimum height of 20 pixels and
    // borderless panes; FALSE (panes unchanged) when the library refuses.
    BOOL SetIndicators(const UINT* ids, int count);

    BOOL m_bXPLook = FALSE;  // set by the creator

protected:
    void OnPaint() override;
};
