// How the service carries out the tasks its minute tick starts: each on a
// thread of its own, with message boxes in place of the user executive's
// dialogs, and every outcome, message mail and shut-down through the
// program's message server.
#pragma once

#include "MessageBoxPopup.h"
#include "MsgSvr.h"
#include "MsgSvrMailQueue.h"
#include "MsgSvrTaskOutcome.h"
#include "ServiceBox.h"
#include "ShutdownTask.h"
#include "TaskExecution.h"
#include "TaskStarter.h"

#include <windows.h>

#include <atomic>

class CServiceTaskHost : public ITaskStarter, public ITaskExecutionHost, public IShutdownSender {
public:
    static constexpr const char kCaption[] = "Zub Scheduler";

    // The server must outlive the host and every task thread. box shows the
    // boxes (tests record them instead).
    explicit CServiceTaskHost(XMsgSvr& server, ServiceBoxProc box = &MessageBoxA);
    ~CServiceTaskHost() override;

    // The latest "TopMost"; the minute tick passes it on after each read.
    void SetTopMost(int topMost);

    // ITaskStarter
    void StartTask(const TaskStartRequest& request) override;

    // ITaskExecutionHost
    bool ConfirmTaskRun(const char* text) override;
    bool OfferTaskRetry(const char* text) override;
    void DeliverMessageTask(const char* text, const char* recipients) override;
    void RunShutdownTask(const char* keyword, const char* computers) override;

    // IShutdownSender
    void WriteOutAndStop() override;
    void StartAgain() override;

private:
    XMsgSvr& m_server;
    ServiceBoxProc m_box;
    CMessageBoxPopup m_popups;
    CMsgSvrMailQueue m_mails;
    CMsgSvrTaskOutcome m_outcome;
    std::atomic<int> m_topMost{1};
    std::atomic<bool> m_localShutdown{false};
};
