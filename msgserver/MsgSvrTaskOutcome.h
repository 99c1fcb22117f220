// The outcome of every started task reaches the message server here: an
// adapter from the engine's task execution to the server's queue.
#pragma once

#include "MsgSvr.h"
#include "TaskExecution.h"

class CMsgSvrTaskOutcome : public ITaskOutcome {
public:
    // The server must outlive the adapter and every task thread.
    explicit CMsgSvrTaskOutcome(XMsgSvr& server);
    ~CMsgSvrTaskOutcome() override;

    // A log entry with the "Executed scheduled task" line.
    void TaskExecuted(const char* name, const TimeSnapshot& snapshot) override;
    // An error entry: the error report (of the server's schedule) and the
    // failed task's log line.
    void TaskFailed(const char* name, DWORD code, const TimeSnapshot& snapshot) override;

private:
    XMsgSvr& m_server;
};
