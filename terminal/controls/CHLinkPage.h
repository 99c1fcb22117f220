// CHLinkPage: the "General" page of a link's properties: the link's text and
// its URL in read-only fields.
#pragma once

#include "CPropertyPage.h"

class CHLinkCtrl;

class CHLinkPage : public CPropertyPage {
public:
    CHLinkPage() noexcept;
    CHLinkCtrl* m_pHLinkCtrl = nullptr;  // the link described, set before the sheet runs

protected:
    BOOL OnInitDialog() override;
};
