/*
 * Holds one image list handle and leaves the drawing and storage to comctl32. Create and Attach
 * replace the list held, Detach hands it over, and the destructor deletes what remains.
 */
#include "CImageList.h"

#include "HeldHandle.h"

#include <utility>

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) noexcept
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) noexcept
{
    // The images are copied into the list, so the caller still owns the bitmap.
    return ImageList_AddMasked(m_hImageList, bitmap, mask);
}

int CImageList::Add(HICON icon) noexcept
{
    return ImageList_AddIcon(m_hImageList, icon);
}

int CImageList::GetImageCount() const noexcept
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::Draw(HDC dc, int image, POINT pt, UINT style) const noexcept
{
    return ImageList_Draw(m_hImageList, image, dc, pt.x, pt.y, style);
}

// Takes ownership; a list already held is destroyed first.
BOOL CImageList::Attach(HIMAGELIST list) noexcept
{
    return AttachHeld<ImageList_Destroy>(m_hImageList, list);
}

HIMAGELIST CImageList::Detach() noexcept
{
    // Clearing the member keeps the destructor from destroying a list the caller now owns.
    return std::exchange(m_hImageList, nullptr);
}

BOOL CImageList::DeleteImageList() noexcept
{
    return DestroyHeld<ImageList_Destroy>(m_hImageList);
}
