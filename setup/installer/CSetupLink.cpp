/*
 * Swallows two context-menu commands by reporting them handled before the base link sees them.
 */
#include "CSetupLink.h"

#include "ControlsKitRes.h"

BOOL CSetupLink::OnCommand(WPARAM wp, LPARAM lp)
{
    if (lp == 0 && (LOWORD(wp) == ID_HLINK_ADDTOFAVORITES || LOWORD(wp) == ID_HLINK_ADDTODESKTOP))
        return TRUE;
    return CHLinkCtrl::OnCommand(wp, lp);
}
