#include "CBrush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) noexcept
{
    return Attach(::CreateSolidBrush(color));
}

// A brush of the system colour as it is now (not the shared system brush,
// which must not be deleted).
BOOL CBrush::CreateSysColorBrush(int index) noexcept
{
    return Attach(::CreateSolidBrush(::GetSysColor(index)));
}
