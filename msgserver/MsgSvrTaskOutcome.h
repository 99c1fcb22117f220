// Hands the outcome of each executed task to the executive's message server.
#pragma once

#include "MsgSvr.h"
#include "TaskExecution.h"

class XMsgSvrTaskOutcome : public ITaskOutcome {
public:
    // The server must outlive every task thread.
    explicit XMsgSvrTaskOutcome(XMsgSvr& server) : m_server(server) {}

    void TaskExecuted(const char* name, const TimeSnapshot& snapshot) override;
    void TaskFailed(const char* name, DWORD code, const TimeSnapshot& snapshot) override;
    void ShutDownTaskStarting(const char* name, const TimeSnapshot& snapshot) override;

    // Room for a log line or an error report.
    static constexpr size_t kTextSize = 4096;

private:
    XMsgSvr& m_server;
};
