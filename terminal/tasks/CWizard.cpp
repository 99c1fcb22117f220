/*
 * Sets up the wizard sheet with Next as its only enabled step button and a title built from the
 * caption resource and the task's name. The record must be linked before the sheet opens for the
 * name to appear.
 */
#include "CWizard.h"

#include "ModuleInstance.h"
#include "TextUtils.h"

#include <cstdio>

CWizard::CWizard(UINT captionId, HWND parent, UINT selectPage) noexcept
    : CPropertySheetEx(captionId, parent, selectPage)
{
    // PSH_WIZARD97 selects the Wizard 97 page style.
    m_psh.dwFlags |= PSH_WIZARD97 | PSH_HASHELP;
}

// Only Next at first; the title names the proposed task.
BOOL CWizard::OnInitDialog()
{
    CPropertySheetEx::OnInitDialog();
    SetWizardButtons(PSWIZB_NEXT);
    ::LoadStringA(GetModuleInstance(), LOWORD((ULONG_PTR)m_psh.pszCaption), m_szTitleFormat,
                  sizeof(m_szTitleFormat));
    std::snprintf(m_szTitle, sizeof(m_szTitle), m_szTitleFormat,
                  m_pTask ? FieldText(m_pTask->Name).c_str() : "");
    SetTitle(m_szTitle);
    return TRUE;
}
