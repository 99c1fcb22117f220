// BrushDC: a solid brush (or the hollow stock brush for the colour -1) that
// selects itself into a device context and puts the previous brush back when
// it goes.
#pragma once

#include "CBrush.h"

class BrushDC : public CBrush {
public:
    BrushDC(HDC dc, COLORREF color);
    ~BrushDC() override;
    void SetColor(COLORREF color);

private:
    BOOL CreateFor(COLORREF color);

    HDC m_hDC;                      // borrowed
    HGDIOBJ m_hOldBrush = nullptr;  // the brush found at construction
};
