#include "UserTaskHost.h"

#include "MessageTask.h"
#include "SchedulerBase.h"
#include "ShutdownTask.h"
#include "TextUtils.h"

CUserTaskHost::CUserTaskHost(IPopupHost& popups, XMsgSvr& server,
                             const XSchedulerBase& scheduler, ExecutiveBoxProc box)
    : m_popups(popups),
      m_scheduler(scheduler),
      m_box(box != nullptr ? box : &MessageBoxA),
      m_mails(server),
      m_shutdownSender(server),
      m_errorCaption{}
{
    CopyText(m_errorCaption, sizeof(m_errorCaption), kExecutiveErrorCaption);
}

CUserTaskHost::~CUserTaskHost() = default;

void CUserTaskHost::SetErrorCaption(const char* caption)
{
    if (caption != nullptr && caption[0] != '\0')
        CopyText(m_errorCaption, sizeof(m_errorCaption), caption);
}

// "Warn": the pop-up question; only Yes runs the task.
bool CUserTaskHost::ConfirmTaskRun(const char* text)
{
    return m_popups.ShowPopupMessage(nullptr, text != nullptr ? text : "", kPopupQuestion) ==
           IDYES;
}

// "RepErr": a box with Retry and Cancel and the stop sign, on top of other
// windows while "TopMost" is on; only Retry starts the task again. The
// execution thread has already beeped.
bool CUserTaskHost::OfferTaskRetry(const char* text)
{
    UINT type = MB_ICONHAND | MB_RETRYCANCEL;
    if (m_scheduler.GetTopMost())
        type |= MB_TOPMOST;
    return m_box(nullptr, text != nullptr ? text : "", m_errorCaption, type) == IDRETRY;
}

// Local recipients get the pop-up dialogs; mails go to the server's queue.
void CUserTaskHost::DeliverMessageTask(const char* text, const char* recipients)
{
    ::DeliverMessageTask(m_popups, m_mails, text, nullptr, recipients);
}

// The queue is written out and the sender stopped only when this computer
// itself goes down; the sender starts again when that fails.
void CUserTaskHost::RunShutdownTask(const char* keyword, const char* computers)
{
    ::RunShutdownTask(keyword, computers, &m_shutdownSender);
}
