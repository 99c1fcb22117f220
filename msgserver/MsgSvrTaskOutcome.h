// The outcome of every started task reaches the message server here: an
// adapter from the engine's task execution to the server's queue.
#pragma once

#include "MsgSvr.h"
#include "TaskOutcome.h"

class CMsgSvrTaskOutcome : public ITaskOutcome {
public:
    // The server must outlive the adapter and every task thread.
    explicit CMsgSvrTaskOutcome(XMsgSvr& server);
    ~CMsgSvrTaskOutcome() override;

    // A task that ran: a log entry with the "Executed scheduled task" line.
    // A failed task: an error entry with the error report (of the server's
    // schedule) and the failed task's log line.
    void Report(const TaskOutcome& outcome) override;

private:
    XMsgSvr& m_server;
};
