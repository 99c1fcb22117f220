/*
 * Builds the base sheet, then adds flags to those already set.
 */
#include "COps.h"

COps::COps(UINT captionId, HWND parent, UINT firstPage) noexcept
    : CPropertySheet(captionId, parent, firstPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
}
