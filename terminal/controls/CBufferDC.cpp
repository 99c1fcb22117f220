#include "CBufferDC.h"

// The buffer reaches from the origin to the area's lower right corner, so it
// shares the target's coordinates; the bands above and left of the area are
// clipped away. The buffer is not pre-filled: the user paints the whole area.
// An empty area means the target's clip box.
CBufferDC::CBufferDC(HDC target, const RECT* area) : m_hTargetDC(target), m_rcArea()
{
    if (area && !::IsRectEmpty(area))
        m_rcArea = *area;
    else
        ::GetClipBox(target, &m_rcArea);
    CreateCompatibleDC(target);
    if (m_bitmap.CreateCompatibleBitmap(target, m_rcArea.right, m_rcArea.bottom))
        m_hOldBitmap = SelectObject(m_bitmap);
    if (m_rcArea.top > 0)
        ExcludeClipRect(RECT{0, 0, m_rcArea.right, m_rcArea.top});
    if (m_rcArea.left > 0)
        ExcludeClipRect(RECT{0, m_rcArea.top, m_rcArea.left, m_rcArea.bottom});
}

// Copies the area to the same place in the target. Without a buffer bitmap
// (it could not be created) nothing is copied, so no garbage reaches the
// screen.
CBufferDC::~CBufferDC()
{
    if (m_hOldBitmap) {
        ::BitBlt(m_hTargetDC, m_rcArea.left, m_rcArea.top, m_rcArea.right - m_rcArea.left,
                 m_rcArea.bottom - m_rcArea.top, m_hDC, m_rcArea.left, m_rcArea.top, SRCCOPY);
        SelectObject(m_hOldBitmap);
    }
    m_bitmap.DeleteObject();
    DeleteDC();
}
