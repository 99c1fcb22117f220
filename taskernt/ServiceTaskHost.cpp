#include "ServiceTaskHost.h"

#include "MessageTask.h"

CServiceTaskHost::CServiceTaskHost(XMsgSvr& server, ServiceBoxProc box)
    : m_server(server),
      m_box(box != nullptr ? box : &MessageBoxA),
      m_popups(box != nullptr ? box : &MessageBoxA),
      m_mails(server),
      m_outcome(server)
{
}

CServiceTaskHost::~CServiceTaskHost() = default;

void CServiceTaskHost::SetTopMost(int topMost)
{
    m_topMost = topMost != 0 ? 1 : 0;
    m_popups.SetTopMost(topMost);
}

// Hands a copy of the record to a thread of its own and returns at once; the
// tick holds the scheduler lock and never waits for a task.
void CServiceTaskHost::StartTask(const TaskStartRequest& request)
{
    (void)StartTaskExecution(request.Task, request.Warn, request.RepErr, request.Snapshot, *this,
                             m_outcome);
}

// "Warn": a beep and a service-notification question (it reaches the
// interactive desktop); only Yes runs the task.
bool CServiceTaskHost::ConfirmTaskRun(const char* text)
{
    MessageBeep(MB_ICONASTERISK);
    return m_popups.ShowPopupMessage(nullptr, text, kPopupQuestion) == IDYES;
}

// "RepErr": a beep and a service-notification box with Retry and Cancel; only
// Retry starts the task again.
bool CServiceTaskHost::OfferTaskRetry(const char* text)
{
    MessageBeep(MB_ICONHAND);
    UINT type = MB_SERVICE_NOTIFICATION | MB_ICONHAND | MB_RETRYCANCEL;
    if (m_topMost)
        type |= MB_TOPMOST;
    return m_box(nullptr, text != nullptr ? text : "", kCaption, type) == IDRETRY;
}

// Pop-ups are plain topmost information boxes; mails go to the server's queue.
void CServiceTaskHost::DeliverMessageTask(const char* text, const char* recipients)
{
    ::DeliverMessageTask(m_popups, m_mails, text, nullptr, recipients);
}

// The task's outcome has already written the queue out and stopped the
// sender, since this computer may go down. When it does not (only other
// computers were shut down, or this computer refused), the sender runs again,
// so no later log line or mail is lost.
void CServiceTaskHost::RunShutdownTask(const char* keyword, const char* computers)
{
    m_localShutdown = false;
    ::RunShutdownTask(keyword, computers, this);
    if (!m_localShutdown)
        m_server.StartSenderThread();
}

void CServiceTaskHost::WriteOutAndStop()
{
    m_localShutdown = true;
    m_server.ProcessQueue();
    m_server.StopSenderThread();
}

void CServiceTaskHost::StartAgain()
{
    m_localShutdown = false;
    m_server.StartSenderThread();
}
