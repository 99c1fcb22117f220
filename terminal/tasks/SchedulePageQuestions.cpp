/*
 * Loads a schedule rule's message by its identifier and shows it in a modal box, after Prepare has
 * beeped and, if asked, activated the page.
 */
#include "SchedulePageQuestions.h"

#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "ModuleInstance.h"
#include "TerminalCaptions.h"

void PageScheduleQuestions::Prepare()
{
    ::MessageBeep((UINT)-1);
    if (m_bShowPage && m_page->GetSheet())
        m_page->GetSheet()->SetActivePage(m_page);
}

void PageScheduleQuestions::Refuse(UINT messageId)
{
    Prepare();
    char text[512] = "";
    ::LoadStringA(GetModuleInstance(), messageId, text, sizeof(text));
    ::MessageBoxA(m_page->m_hWnd, text, GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
}

// Only Yes gives true; otherwise ApplyScheduleRules answers Declined and leaves the activity
// window unchanged.
bool PageScheduleQuestions::AskFullDayInterval()
{
    Prepare();
    char text[512] = "";
    ::LoadStringA(GetModuleInstance(), kScheduleOutsideInterval, text, sizeof(text));
    return ::MessageBoxA(m_page->m_hWnd, text, GetTerminalCaptions().error,
                         MB_YESNO | MB_ICONERROR) == IDYES;
}
