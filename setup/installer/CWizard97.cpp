/*
 * ORs the Wizard97 and watermark flags into the sheet header that the base constructor has set up.
 */
#include "CWizard97.h"

CWizard97::CWizard97(UINT captionId, HWND parent, UINT selectPage, HBITMAP watermark,
                     HPALETTE palette, HBITMAP header) noexcept
    : CPropertySheetEx(captionId, parent, selectPage, watermark, palette, header)
{
    m_psh.dwFlags |= PSH_WIZARD97 | PSH_WATERMARK | PSH_USEHBMWATERMARK | PSH_STRETCHWATERMARK;
}
