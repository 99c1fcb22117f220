#include "MsgSvrMailQueue.h"

CMsgSvrMailQueue::CMsgSvrMailQueue(XMsgSvr& server) : m_server(server)
{
}

CMsgSvrMailQueue::~CMsgSvrMailQueue() = default;

// Holds the server's lock for the queueing only; the sender thread mails the
// entry in its next cycle.
void CMsgSvrMailQueue::QueueMessageMail(const char* address, const char* text)
{
    m_server.Lock();
    m_server.QueueMessageMail(address, nullptr, m_server.GetLabel(kLabelMessageSubject), text);
    m_server.Unlock();
}
