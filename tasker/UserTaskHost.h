// What the user executive's task threads ask of it: the pop-up question
// before a task runs, the Retry box after a failed start, message tasks
// through the pop-up dialogs and the message server, and shut-downs.
#pragma once

#include "MsgSvr.h"
#include "MsgSvrMailQueue.h"
#include "MsgSvrShutdownSender.h"
#include "PopupHost.h"
#include "TaskExecution.h"

#include <windows.h>

class XSchedulerBase;

// The caption of the user executive's error boxes when the string table has
// none.
constexpr const char kExecutiveErrorCaption[] = "Zub Scheduler : Error";

// Shows a message box; the product passes MessageBoxA, tests record the boxes.
using ExecutiveBoxProc = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

class CUserTaskHost : public ITaskExecutionHost {
public:
    // The pop-ups, the server and the scheduler (for the latest TopMost) must
    // outlive the host and every task thread.
    CUserTaskHost(IPopupHost& popups, XMsgSvr& server, const XSchedulerBase& scheduler,
                  ExecutiveBoxProc box = &MessageBoxA);
    ~CUserTaskHost() override;
    CUserTaskHost(const CUserTaskHost&) = delete;
    CUserTaskHost& operator=(const CUserTaskHost&) = delete;

    // The caption of the Retry box (the executive's error caption); set
    // before any task thread runs.
    void SetErrorCaption(const char* caption);

    // ITaskExecutionHost
    bool ConfirmTaskRun(const char* text) override;
    bool OfferTaskRetry(const char* text) override;
    void DeliverMessageTask(const char* text, const char* recipients) override;
    void RunShutdownTask(const char* keyword, const char* computers) override;

private:
    IPopupHost& m_popups;
    const XSchedulerBase& m_scheduler;
    ExecutiveBoxProc m_box;
    CMsgSvrMailQueue m_mails;
    CMsgSvrShutdownSender m_shutdownSender;
    char m_errorCaption[256];
};
