/*
 * Puts a bitmap with mapped 3D colours on a picture static; the object keeps the handle and
 * deletes it at its end.
 */
#include "MappedPicture.h"

#include "ModuleInstance.h"

MappedPicture::~MappedPicture()
{
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

void MappedPicture::Attach(HWND picture, UINT bitmapId)
{
    // One object holds one bitmap, so a second call changes nothing.
    if (!picture || m_hBitmap)
        return;
    m_hBitmap = (HBITMAP)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(bitmapId),
                                      IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    if (!m_hBitmap)
        return;
    auto old = (HBITMAP)::SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)m_hBitmap);
    if (old && old != m_hBitmap)
        ::DeleteObject(old);
}
