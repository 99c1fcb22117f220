/*
 * Sets the sheet's title from its caption resource, used as a format string for the task's name.
 * The record has to be linked before the sheet is shown; without one the name is left empty.
 */
#include "CProperties.h"

#include "ModuleInstance.h"
#include "TextUtils.h"

#include <cstdio>

CProperties::CProperties(UINT captionId, HWND parent, UINT selectPage) noexcept
    : CPropertySheet(captionId, parent, selectPage)
{
    // PSH_NOAPPLYNOW removes the Apply button.
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
}

// The title names the task; the tabs track the mouse.
BOOL CProperties::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    ::LoadStringA(GetModuleInstance(), LOWORD((ULONG_PTR)m_psh.pszCaption), m_szTitleFormat,
                  sizeof(m_szTitleFormat));
    std::snprintf(m_szTitle, sizeof(m_szTitle), m_szTitleFormat,
                  m_pTask ? FieldText(m_pTask->Name).c_str() : "");
    SetTitle(m_szTitle);
    // The flags are added to the style just read, so the tab control keeps its other styles.
    if (HWND tabs = (HWND)SendMessage(PSM_GETTABCONTROL))
        ::SetWindowLongPtrA(tabs, GWL_STYLE,
                            ::GetWindowLongPtrA(tabs, GWL_STYLE) | TCS_HOTTRACK | TCS_FLATBUTTONS);
    return TRUE;
}
