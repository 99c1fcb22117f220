/*
 * Wraps GDI bitmap creation, loading and querying, passing each new handle to Attach.
 */
#include "CBitmap.h"

#include "ModuleInstance.h"

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) noexcept
{
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}

// From this module's resources.
BOOL CBitmap::LoadBitmap(UINT resourceId) noexcept
{
    return Attach(::LoadBitmapA(GetModuleInstance(), MAKEINTRESOURCEA(resourceId)));
}

BOOL CBitmap::GetBitmap(BITMAP* info) const noexcept
{
    // GetObject returns the bytes written, 0 on failure.
    return GetObject(sizeof(BITMAP), info) == sizeof(BITMAP);
}
