// CFont: an owned GDI font.
#pragma once

#include "CGdiObject.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* logFont) noexcept;
    // A font by face and height in logical units (negative: character height).
    BOOL CreateFont(int height, int weight, LPCSTR face, BYTE quality = DEFAULT_QUALITY) noexcept;
    BOOL GetLogFont(LOGFONTA* logFont) const noexcept;
    operator HFONT() const noexcept { return (HFONT)m_hObject; }
};
