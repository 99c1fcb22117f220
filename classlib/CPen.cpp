/*
 * Creates pens into the inherited handle and reads back only a complete LOGPEN.
 */
#include "CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) noexcept
{
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::GetLogPen(LOGPEN* logPen) const noexcept
{
    return GetObject(sizeof(LOGPEN), logPen) == sizeof(LOGPEN);
}
