#include "MsgSvrShutdownSender.h"

CMsgSvrShutdownSender::CMsgSvrShutdownSender(XMsgSvr& server) : m_server(server)
{
}

CMsgSvrShutdownSender::~CMsgSvrShutdownSender() = default;

// This computer is about to go down: everything queued, the shut-down task's
// own line included, is written and sent now, and no cycle starts afterwards.
void CMsgSvrShutdownSender::WriteOutAndStop()
{
    (void)m_server.ProcessQueue();
    (void)m_server.StopSenderThread();
}

// The local shut-down failed: the executive keeps running, and so does its
// sender.
void CMsgSvrShutdownSender::StartAgain()
{
    (void)m_server.StartSenderThread();
}
