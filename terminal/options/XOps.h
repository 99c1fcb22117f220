// XOps: the "Options" dialog. It hosts the Options sheet as a child window
// under a white banner with a caption and the active page's description,
// hands the "Reset" button and dropped files to the active page, and on OK
// asks every page to accept its input before it closes.
#pragma once

#include "CSheetHostDlg.h"

class XOps : public CSheetHostDlg {
public:
    explicit XOps(HWND parent) noexcept;

    // The host's "Reset" button, for the pages that have defaults.
    void EnableReset(BOOL enable) const;

    // What a page does when it becomes active: its description (a string
    // id) into the host's line, and "Reset" on or off.
    void ShowPageInfo(UINT descriptionId, BOOL resetEnabled) const;
    // F1 on a page: the host hears of it first.
    void RelayHelp(HELPINFO* info) const;
};
