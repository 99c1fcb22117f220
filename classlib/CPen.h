// CPen: an owned GDI pen.
#pragma once

#include "CGdiObject.h"

// Adds pen creation to the owned GDI object; the constructor reports no failure, so check for a
// null handle afterwards.
class CPen : public CGdiObject {
public:
    CPen() noexcept = default;
    CPen(int style, int width, COLORREF color) noexcept { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) noexcept;
    BOOL GetLogPen(LOGPEN* logPen) const noexcept;
    operator HPEN() const noexcept { return (HPEN)m_hObject; }
};
