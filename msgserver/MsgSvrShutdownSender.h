// What a shut-down task needs of the message server: the queue written out
// and the sender stopped before this computer goes down, and the sender
// started again when that shut-down failed.
#pragma once

#include "MsgSvr.h"
#include "ShutdownTask.h"

class CMsgSvrShutdownSender : public IShutdownSender {
public:
    // The server must outlive the adapter. endsWithLogOff: whether a log-off
    // of this computer ends the executive (not for the service).
    explicit CMsgSvrShutdownSender(XMsgSvr& server, bool endsWithLogOff = true);
    ~CMsgSvrShutdownSender() override;

    void WriteOutAndStop() override;
    void StartAgain() override;
    [[nodiscard]] bool EndsWithLogOff() const override { return m_endsWithLogOff; }

private:
    XMsgSvr& m_server;
    bool m_endsWithLogOff;
};
