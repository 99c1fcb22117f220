// XOptionsPage: what the pages of the Options sheet share. Each tells the
// host dialog its description and whether "Reset" applies when it becomes
// active, lets the host hear of F1 first, and some carry a button strip on
// the static above their list.
#pragma once

#include "CPropertyPage.h"

class XDialogToolBar;
class XOps;

class XOptionsPage : public CPropertyPage {
protected:
    explicit XOptionsPage(UINT templateId) noexcept;

    // The host's description line (a string id) and its "Reset" button
    // while this page is active; nothing without a host.
    void ShowPageInfo(UINT descriptionId, BOOL resetEnabled) const;
    // F1 on the page: the host asks for help, once; the request goes no
    // further up.
    BOOL OnHelpInfo(HELPINFO* info) override;

    // The strip on control id: count buttons of 16 by 15 pixels from the
    // bitmap with these commands and tool tips, owned by this page, framed,
    // in the XP look when xpLook is set.
    void SetUpStrip(XDialogToolBar& strip, int id, int xpLook, UINT bitmapId, int count,
                    const UINT* commands, const UINT* tips);

    XOps* m_pHost = nullptr;  // null for a page in a sheet of its own
};
