// CPropertySheetEx: a Wizard97 sheet with its watermark and header bitmaps.
// The caller adds PSH_WIZARD (or calls SetWizardMode) as for any wizard.
#pragma once

#include "CPropertySheet.h"

class CPropertySheetEx : public CPropertySheet {
public:
    CPropertySheetEx(UINT captionId, HWND parent = nullptr, UINT selectPage = 0,
                     HBITMAP watermark = nullptr, HPALETTE palette = nullptr,
                     HBITMAP header = nullptr) noexcept;
};
