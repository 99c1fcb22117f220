/*
 * Connects a page's command controls, the sheet's record and the task command rules. InitControls
 * has to run first, because it fetches the record and schedule pointers that the Advanced button
 * and ApplyEntries use. Clicks and dropped files are passed on to m_controls, while a name change
 * goes to the derived page. ApplyEntries reads the controls and lets the rules write to the
 * record.
 */
#include "CCommandPageBase.h"

#include "Privileges.h"
#include "TaskSheetLinks.h"

CCommandPageBase::CCommandPageBase(UINT templateId, const CommandControlIds& ids) noexcept
    : CPropertyPage(templateId), m_bWindowsNT(IsWindowsNT()), m_controls(ids)
{
}

void CCommandPageBase::InitControls()
{
    const TaskSheetLinks links = TaskSheetLinksOf(GetSheet());
    m_pTask = links.m_pTask;
    m_pScheduleList = links.m_pScheduleList;
    m_controls.Prepare(m_hWnd);
}

// The type radios and the Browse, Advanced and Profiles buttons are the
// controls' own.
BOOL CCommandPageBase::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    const CommandControlIds& ids = m_controls.m_ids;
    if (id == ids.name && code == EN_CHANGE) {
        OnChangeName();
        return TRUE;
    }
    // BN_CLICKED is 0, a code that menu commands carry too, so Handles(id) has to confirm that the
    // id is one of these controls.
    if (code == BN_CLICKED && m_controls.Handles(id)) {
        if (id == ids.browseCommand)
            m_controls.OnBrowseCommand(m_hWnd);
        else if (id == ids.browseFolder)
            m_controls.OnBrowseFolder(m_hWnd);
        else if (id == ids.advanced)
            m_controls.OnAdvanced(m_hWnd, m_pTask, m_bAutoQuote, m_bOneTouch, m_bHtmlHelp);
        else if (id == ids.profiles)
            m_controls.OnProfiles(m_hWnd, m_bOneTouch);
        else
            m_controls.OnTaskType(m_hWnd);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wp, lp);
}

void CCommandPageBase::OnDropFiles(HDROP drop)
{
    m_controls.OnDropFiles(m_hWnd, drop);
}

bool CCommandPageBase::ApplyEntries(CommandRuleContext& context, void (*showPage)(void*),
                                    void* showArgument)
{
    // The rules get the member's address, so a mark they set there outlasts this call.
    context.quoteWarningShown = &m_bQuoteWarningShown;
    context.confirmFlags = m_pConfirm;
    context.autoQuote = m_bAutoQuote;
    context.windowsNT = m_bWindowsNT != 0;
    PageCommandQuestions questions(m_hWnd, m_pScheduleList, showPage, showArgument);
    // The record is dereferenced here, so callers must return early when m_pTask is null.
    return ApplyCommandRules(m_controls.ReadEntry(m_hWnd), context, questions, *m_pTask) ==
           CommandRuleResult::Accepted;
}
