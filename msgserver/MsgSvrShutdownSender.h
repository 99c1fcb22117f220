// What a shut-down task needs of the message server: the queue written out
// and the sender stopped before this computer goes down, and the sender
// started again when that shut-down failed.
#pragma once

#include "MsgSvr.h"
#include "ShutdownTask.h"

class CMsgSvrShutdownSender : public IShutdownSender {
public:
    // The server must outlive the adapter.
    explicit CMsgSvrShutdownSender(XMsgSvr& server);
    ~CMsgSvrShutdownSender() override;

    void WriteOutAndStop() override;
    void StartAgain() override;

private:
    XMsgSvr& m_server;
};
