// The main window's log commands: the shown schedule's log file in notepad,
// and its deletion. The path is expanded for environment variables as the
// executives expand it.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "FrameCommandsRes.h"
#include "ProgramLauncher.h"
#include "TaskExecution.h"
#include "TerminalText.h"
#include "TextUtils.h"

namespace {

// The path expanded (2599 characters; unchanged when the expansion fails).
std::string ExpandLogPath(const char* log)
{
    char expanded[kExpandedTextSize];
    ExpandEnvironmentText(log, expanded, sizeof(expanded), ExpandFailure::KeepText);
    return expanded;
}

}  // namespace

void CMainFrame::OnUpdateLogCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable((ShowsSystemSchedule() ? m_settings.SystemLogF : m_settings.UserLogF) != 0);
}

// Notepad from the Windows folder, with the log's path in quotes.
void CMainFrame::OnViewLog()
{
    TrimSpaces(m_settings.UserLOG);
    const char* log = ShowsSystemSchedule() ? m_settings.SystemLOG : m_settings.UserLOG;
    if (log[0] == '\0') {
        m_prompts.Beep();
        return;
    }
    const std::string notepad = NotepadPath();
    const std::string commandLine = NotepadCommandLine(notepad, ExpandLogPath(log));
    if (CurrentProgramLauncher().Start(notepad, commandLine) != 0)
        ShowCommandError(LoadTerminalText(IDS_LOG_VIEW_FAILED));
}

// The message server makes the file again at its next line.
void CMainFrame::OnClearLog()
{
    TrimSpaces(m_settings.UserLOG);
    const bool system = ShowsSystemSchedule();
    const char* log = system ? m_settings.SystemLOG : m_settings.UserLOG;
    if (log[0] == '\0') {
        m_prompts.Beep();
        return;
    }
    const std::string path = ExpandLogPath(log);
    if (!ConfirmYesNo(kConfirmClearLogfile,
                      system ? IDS_ASK_DELETE_SYSTEM_LOG : IDS_ASK_DELETE_USER_LOG, true))
        return;
    if (!::DeleteFileA(path.c_str())) {
        char error[1024];
        FormatErrorText(error, sizeof(error), ::GetLastError());
        ShowCommandError(
            FormatText(LoadTerminalText(IDS_LOG_DELETE_FAILED).c_str(), path.c_str(), error));
    }
}
