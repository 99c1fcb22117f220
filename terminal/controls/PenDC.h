// PenDC: a solid one-pixel pen that selects itself into a device context and
// puts the previous pen back when it goes.
#pragma once

#include "CPen.h"

class PenDC : public CPen {
public:
    PenDC(HDC dc, COLORREF color);
    ~PenDC() override;
    void SetColor(COLORREF color);
    [[nodiscard]] COLORREF GetColor() const;

private:
    HDC m_hDC;                    // borrowed
    HGDIOBJ m_hOldPen = nullptr;  // the pen found at construction
};
