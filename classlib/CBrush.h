// CBrush: an owned GDI brush.
#pragma once

#include "CGdiObject.h"

// Adds brush creation to CGdiObject; the colour constructor drops CreateSolidBrush's result, so it
// cannot report a failure itself.
class CBrush : public CGdiObject {
public:
    CBrush() noexcept = default;
    explicit CBrush(COLORREF color) noexcept { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) noexcept;
    BOOL CreateSysColorBrush(int index) noexcept;
    operator HBRUSH() const noexcept { return (HBRUSH)m_hObject; }
};
