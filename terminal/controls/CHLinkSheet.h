// CHLinkSheet: the properties of a link, one "General" page and no Apply
// button.
#pragma once

#include "CHLinkPage.h"
#include "CPropertySheet.h"

class CHLinkCtrl;

class CHLinkSheet : public CPropertySheet {
public:
    CHLinkSheet(UINT captionId, HWND parent, CHLinkCtrl* link) noexcept;

    CHLinkPage m_page;
};
