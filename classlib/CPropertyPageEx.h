// CPropertyPageEx: a Wizard97 page with a header title and subtitle (string
// ids; 0 for none). Pages without a header add PSP_HIDEHEADER.
#pragma once

#include "CPropertyPage.h"

class CPropertyPageEx : public CPropertyPage {
public:
    CPropertyPageEx(UINT templateId, UINT captionId = 0, UINT headerTitleId = 0,
                    UINT headerSubTitleId = 0) noexcept;
};
