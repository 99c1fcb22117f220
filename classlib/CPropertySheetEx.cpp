/*
 * Adds the Wizard97 flag and the caller's artwork to the header structure set up by the base
 * class; each handle is stored with the flags that make the control use it.
 */
#include "CPropertySheetEx.h"

CPropertySheetEx::CPropertySheetEx(UINT captionId, HWND parent, UINT selectPage,
                                   HBITMAP watermark, HPALETTE palette, HBITMAP header) noexcept
    : CPropertySheet(captionId, parent, selectPage)
{
    m_psh.dwFlags |= PSH_WIZARD97;
    if (watermark) {
        m_psh.dwFlags |= PSH_WATERMARK | PSH_USEHBMWATERMARK;
        m_psh.hbmWatermark = watermark;
    }
    if (palette) {
        m_psh.dwFlags |= PSH_USEHPLWATERMARK;
        m_psh.hplWatermark = palette;
    }
    if (header) {
        m_psh.dwFlags |= PSH_HEADER | PSH_USEHBMHEADER;
        m_psh.hbmHeader = header;
    }
}
