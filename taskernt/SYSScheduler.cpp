#include "SYSScheduler.h"

#include "NTService.h"
#include "TextUtils.h"
#include "ZubMessages.h"
#include "resource.h"

#include <string>

XSYSScheduler::XSYSScheduler(XMsgSvr& server, ApplicationLog& eventLog, CNTService* frame,
                             ServiceBoxProc box)
    : m_server(server),
      m_eventLog(eventLog),
      m_frame(frame),
      m_tasks(server, box),
      m_outcome(server),
      m_starter(m_tasks, m_outcome),
      m_core(*this, m_starter, kSystemSchedule),
      m_fileErrorBox(box != nullptr ? box : &MessageBoxA)
{
}

XSYSScheduler::~XSYSScheduler() = default;

// Reads the System Schedule's settings and starts the message server's
// sender, the time-control thread and the start-up thread. Without a
// registered schedule file ("DAT") nothing starts.
int XSYSScheduler::Start()
{
    {
        CSchedulerLock lock(m_core);
        m_core.Settings().Active = 1;
        m_core.ReadSettings();
        if (m_core.Settings().DAT[0] == '\0') {
            MessageBeep(MB_ICONHAND);
            ReportError(IDS_NO_SYSTEM_SCHEDULE);
            return kNoSystemSchedule;
        }
        m_previousActive = m_core.Settings().Active;
        m_tasks.SetTopMost(m_core.GetTopMost());
    }

    m_server.StartSenderThread();
    if (m_core.Start(kSystemUpdateEventName) != 0) {
        MessageBeep(MB_ICONHAND);
        ReportError(IDS_NO_TIME_THREAD);
        m_server.StopSenderThread();
        return kNoTimeThread;
    }
    return kStarted;
}

// Ends the tick's threads (a tick still running after a bound is ended),
// writes "Active", closes the update event, stops the sender thread and
// writes the queue out (its mails within a bound), so the lines of tasks that
// ran just before the stop are not lost.
int XSYSScheduler::Stop()
{
    m_core.Stop(kStopWaitMs);
    m_server.StopAndWriteOut();
    return 0;
}

// The service's pause. The tick that follows finds the value it already
// knows and reports nothing again.
void XSYSScheduler::Deactivate()
{
    CSchedulerLock lock(m_core);
    m_core.Deactivate();
    m_previousActive = 0;
}

// The service's continue.
void XSYSScheduler::Activate()
{
    CSchedulerLock lock(m_core);
    m_core.Activate();
    m_previousActive = 1;
}

HKEY XSYSScheduler::SettingsRoot() const
{
    return HKEY_LOCAL_MACHINE;
}

SettingsVariant XSYSScheduler::SettingsToRead() const
{
    return SettingsVariant::Service;
}

// The service has no tray icon.
void XSYSScheduler::UpdateTrayIcon(int /*active*/) {}

// A schedule-file condition of a tick: a beep, an error event and a
// service-notification box with the stop sign (topmost while "TopMost" is
// on). The service offers to start nothing: a wrong size only tells to run
// the Terminal. The box is shown on its own thread and never holds the tick,
// which goes on every minute and tries the file again; while a box is up no
// second one is shown, but every tick's error still reaches the event log.
void XSYSScheduler::ReportScheduleFileError(ScheduleFileError error, const char* path, DWORD code)
{
    if (path == nullptr)
        path = "";
    char format[512];
    char caption[256];
    CopyText(caption, sizeof(caption), CServiceTaskHost::kCaption);
    std::string text;
    if (error == ScheduleFileError::WrongSize) {
        LoadText(IDS_SCHEDULE_WRONG_SIZE, format, sizeof(format));
        LoadText(IDS_ERROR_CAPTION, caption, sizeof(caption));
        text = FormatText(format, path);
    } else {
        LoadText(error == ScheduleFileError::Open ? IDS_OPEN_SCHEDULE_ERROR
                                                  : IDS_READ_SCHEDULE_ERROR,
                 format, sizeof(format));
        char errorText[1024];
        FormatErrorText(errorText, sizeof(errorText), code);
        text = FormatText(format, path, errorText);
    }

    MessageBeep(MB_ICONHAND);
    m_eventLog.Report(EVENTLOG_ERROR_TYPE, "%s", text.c_str());
    UINT type = MB_SERVICE_NOTIFICATION | MB_ICONHAND;
    if (m_core.GetTopMost())
        type |= MB_TOPMOST;
    m_fileErrorBox.Show(text.c_str(), caption, type);
}

// Every tick tells the schedule's "Active": a change since the previous tick
// moves the service to RUNNING or PAUSED through its own control handler (on
// the console the handler ignores it).
void XSYSScheduler::FollowActiveState(int active)
{
    m_tasks.SetTopMost(m_core.GetTopMost());
    active = active != 0 ? 1 : 0;
    if (active == m_previousActive)
        return;
    if (m_frame != nullptr)
        m_frame->Handler(active ? SERVICE_CONTROL_CONTINUE : SERVICE_CONTROL_PAUSE);
    m_previousActive = active;
}

void XSYSScheduler::LoadText(UINT id, char* output, int outputSize) const
{
    if (outputSize <= 0)
        return;
    output[0] = '\0';
    if (LoadStringA(m_module != nullptr ? m_module : GetModuleHandleA(nullptr), id, output,
                    outputSize) <= 0)
        output[0] = '\0';
}

// A beep-less error event with the string's text.
void XSYSScheduler::ReportError(UINT id)
{
    char text[512];
    LoadText(id, text, sizeof(text));
    m_eventLog.Report(EVENTLOG_ERROR_TYPE, "%s", text);
}
