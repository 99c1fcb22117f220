// The engine's message tasks leave their mails here: an adapter that queues
// them with the message server.
#pragma once

#include "MessageMailQueue.h"
#include "MsgSvr.h"

class CMsgSvrMailQueue : public IMessageMailQueue {
public:
    // The server must outlive the adapter.
    explicit CMsgSvrMailQueue(XMsgSvr& server);
    ~CMsgSvrMailQueue() override;

    // A message mail to the address, from "RetAddr", with the server's
    // message subject (label 9) and the text as body.
    void QueueMessageMail(const char* address, const char* text) override;

private:
    XMsgSvr& m_server;
};
