#include "CImageList.h"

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
    if (list != m_hImageList)
        DeleteImageList();
    m_hImageList = list;
    return list != nullptr;
}

HIMAGELIST CImageList::Detach() noexcept
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList() noexcept
{
    if (!m_hImageList)
        return FALSE;
    BOOL ok = ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return ok;
}
