/*
 * Passes the active page's description, Reset state and F1 on to the host, and ties a button strip
 * to its control and page.
 */
#include "OptionsPage.h"

#include "XDialogToolBar.h"
#include "XOps.h"

XOptionsPage::XOptionsPage(UINT templateId) noexcept : CPropertyPage(templateId) {}

void XOptionsPage::ShowPageInfo(UINT descriptionId, BOOL resetEnabled) const
{
    if (m_pHost)
        m_pHost->ShowPageInfo(descriptionId, resetEnabled);
}

BOOL XOptionsPage::OnHelpInfo(HELPINFO* info)
{
    if (m_pHost)
        m_pHost->RelayHelp(info);
    // TRUE without a host too, so F1 then ends here with no effect.
    return TRUE;
}

void XOptionsPage::SetUpStrip(XDialogToolBar& strip, int id, int xpLook, UINT bitmapId,
                              int count, const UINT* commands, const UINT* tips)
{
    strip.SubclassDlgItem(id, m_hWnd);
    strip.m_pOwner = this;
    strip.m_bXPLook = xpLook ? TRUE : FALSE;
    strip.m_bBorder = TRUE;
    (void)strip.SetButtons(count, bitmapId, commands, tips, 16, 15);
}
