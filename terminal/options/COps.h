// COps: the Options property sheet, hosted as a child window inside the
// Options dialog XOps, without Apply and with a Help flag.
#pragma once

#include "CPropertySheet.h"

class COps : public CPropertySheet {
public:
    COps(UINT captionId, HWND parent, UINT firstPage) noexcept;
};
