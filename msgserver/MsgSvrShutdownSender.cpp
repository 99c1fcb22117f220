#include "MsgSvrShutdownSender.h"

CMsgSvrShutdownSender::CMsgSvrShutdownSender(XMsgSvr& server) : m_server(server)
{
}

CMsgSvrShutdownSender::~CMsgSvrShutdownSender() = default;

// This computer is about to go down: everything queued so far is written and
// sent now, and the sender thread stops so that the shut-down does not catch
// it half-way through the log file or a mail.
void CMsgSvrShutdownSender::WriteOutAndStop()
{
    m_server.ProcessQueue();
    m_server.StopSenderThread();
}

// This computer stays up: sending resumes (a running sender is left alone).
void CMsgSvrShutdownSender::StartAgain()
{
    m_server.StartSenderThread();
}
