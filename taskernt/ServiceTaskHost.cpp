#include "ServiceTaskHost.h"

#include "MessageTask.h"

CServiceTaskHost::CServiceTaskHost(XMsgSvr& server, ServiceBoxProc box)
    : m_box(box != nullptr ? box : &MessageBoxA),
      m_popups(box != nullptr ? box : &MessageBoxA),
      m_mails(server),
      m_shutdownSender(server)
{
}

CServiceTaskHost::~CServiceTaskHost() = default;

void CServiceTaskHost::SetTopMost(int topMost)
{
    m_topMost = topMost != 0 ? 1 : 0;
    m_popups.SetTopMost(topMost);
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

// The queue is written out and the sender stopped only when this computer
// itself goes down; the sender starts again when that fails.
void CServiceTaskHost::RunShutdownTask(const char* keyword, const char* computers)
{
    ::RunShutdownTask(keyword, computers, &m_shutdownSender);
}
