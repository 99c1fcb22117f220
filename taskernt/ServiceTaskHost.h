// What the service's task threads ask of their executive: message boxes in
// place of the user executive's dialogs, message mails and shut-downs through
// the program's message server.
#pragma once

#include "MessageBoxPopup.h"
#include "MsgSvr.h"
#include "MsgSvrMailQueue.h"
#include "MsgSvrShutdownSender.h"
#include "ServiceBox.h"
#include "TaskExecution.h"

#include <windows.h>

#include <atomic>

class CServiceTaskHost : public ITaskExecutionHost {
public:
    static constexpr const char kCaption[] = "Zub Scheduler";

    // The server must outlive the host and every task thread. box shows the
    // boxes (tests record them instead).
    explicit CServiceTaskHost(XMsgSvr& server, ServiceBoxProc box = &MessageBoxA);
    ~CServiceTaskHost() override;

    // The latest "TopMost"; the minute tick passes it on after each read.
    void SetTopMost(int topMost);
    // The module whose string table holds the prompt and failure texts
    // (default: the program).
    void SetModule(HINSTANCE module) { m_module = module; }

    // ITaskExecutionHost
    bool ConfirmTaskRun(const char* text) override;
    bool OfferTaskRetry(const char* text) override;
    void DeliverMessageTask(const char* text, const char* recipients) override;
    void RunShutdownTask(const char* keyword, const char* computers) override;
    // The service's own wording: string 7515 with the command, string 7516
    // with the name, the command and the error text.
    void FormatPrompt(const char* name, const char* command, char* output,
                      size_t outputSize) override;
    void FormatFailure(const char* name, const char* command, DWORD code, char* output,
                       size_t outputSize) override;

private:
    void LoadFormat(UINT id, const char* fallback, int conversions, char* output,
                    int outputSize) const;

    HINSTANCE m_module = nullptr;
    ServiceBoxProc m_box;
    CMessageBoxPopup m_popups;
    CMsgSvrMailQueue m_mails;
    CMsgSvrShutdownSender m_shutdownSender;
    std::atomic<int> m_topMost{1};
};
