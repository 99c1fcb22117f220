// The main window's Run command: the chosen tasks of the shown schedule run
// at once, each on a thread of its own (RunNow.h).
#include "CMainFrame.h"

#include "FrameCommandsRes.h"
#include "MessageDialog.h"
#include "RunNow.h"
#include "TerminalCaptions.h"
#include "TerminalText.h"

#include <vector>

// Every item that is selected or holds the focus runs, in index order; with
// none chosen, a schedule of exactly one task runs that task. The sound plays
// as soon as the threads are started when one of them is a message task.
void CMainFrame::OnRunTasks()
{
    if (!ConfirmYesNo(kConfirmRunTask, IDS_CONFIRM_RUN_TASKS, false))
        return;
    ScheduleList& schedule = GetSchedule();
    schedule.SetSoundFlag(false);
    // Each chosen item runs its own record, also where tasks share a name.
    const std::vector<TaskRecord*> chosen =
        m_wndTaskList.GetChosenTasks(LVIS_SELECTED | LVIS_FOCUSED);
    for (const TaskRecord* task : chosen)
        RunTaskNow(schedule, task);
    if (chosen.empty() && schedule.GetCount() == 1)
        RunTaskNow(schedule, schedule.GetTask(0));
    if (schedule.GetSoundFlag())
        PlayRunSound(ShowsSystemSchedule() ? m_settings.SystemWAV : m_settings.UserWAV);
}

bool CMainFrame::ConfirmCommand(int flag, UINT textId, const char* caption, unsigned style,
                                int proceed, bool beep)
{
    if (m_confirm[flag] == 0)
        return true;
    if (beep)
        m_prompts.Beep();
    const int answer = m_prompts.AskMessageDialog(m_hWnd, LoadTerminalText(textId), caption, style);
    const int button = answer & MBX_BUTTON_MASK;
    const int decline = proceed == IDYES ? IDNO : IDCANCEL;
    if (answer < 0 || (button != proceed && button != decline))
        return false;
    m_confirm[flag] = (answer & MBX_DONTDISPLAY2) ? 0 : 1;
    return button == proceed;
}

bool CMainFrame::ConfirmYesNo(int flag, UINT textId, bool beep)
{
    return ConfirmCommand(flag, textId, GetTerminalCaptions().warning,
                          MBX_DONTDISPLAY2 | MB_ICONEXCLAMATION | MB_YESNO, IDYES, beep);
}

void CMainFrame::ShowCommandError(const std::string& text)
{
    m_prompts.Beep();
    m_prompts.ShowError(m_hWnd, text);
}
