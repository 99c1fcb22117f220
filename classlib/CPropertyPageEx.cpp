/*
 * Adds a header title and subtitle to a page: a nonzero string id sets its flag and pointer in
 * m_psp, before the page handle exists.
 */
#include "CPropertyPageEx.h"

CPropertyPageEx::CPropertyPageEx(UINT templateId, UINT captionId, UINT headerTitleId,
                                 UINT headerSubTitleId) noexcept
    : CPropertyPage(templateId, captionId)
{
    if (headerTitleId) {
        m_psp.dwFlags |= PSP_USEHEADERTITLE;
        m_psp.pszHeaderTitle = MAKEINTRESOURCEA(headerTitleId);
    }
    if (headerSubTitleId) {
        m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
        m_psp.pszHeaderSubTitle = MAKEINTRESOURCEA(headerSubTitleId);
    }
}
