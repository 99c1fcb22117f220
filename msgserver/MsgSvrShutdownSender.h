// How a shut-down task stops and restarts the message server's sender: an
// adapter from the engine's shut-down tasks to the server.
#pragma once

#include "MsgSvr.h"
#include "ShutdownTask.h"

class CMsgSvrShutdownSender : public IShutdownSender {
public:
    // The server must outlive the adapter and every task thread.
    explicit CMsgSvrShutdownSender(XMsgSvr& server);
    ~CMsgSvrShutdownSender() override;

    void WriteOutAndStop() override;
    void StartAgain() override;

private:
    XMsgSvr& m_server;
};
