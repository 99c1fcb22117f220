// CBitmap: an owned GDI bitmap.
#pragma once

#include "CGdiObject.h"

// Adds bitmap creation and queries to CGdiObject, which holds the handle that the HBITMAP
// conversion casts.
class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height) noexcept;
    BOOL LoadBitmap(UINT resourceId) noexcept;
    BOOL GetBitmap(BITMAP* info) const noexcept;
    operator HBITMAP() const noexcept { return (HBITMAP)m_hObject; }
};
