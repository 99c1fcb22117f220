// CWizard97: the installer's Wizard97 sheet, with one bitmap as watermark
// (stretched) and as header picture.
#pragma once

#include "CPropertySheetEx.h"

class CWizard97 : public CPropertySheetEx {
public:
    CWizard97(UINT captionId, HWND parent, UINT selectPage, HBITMAP watermark, HPALETTE palette,
              HBITMAP header) noexcept;
};
