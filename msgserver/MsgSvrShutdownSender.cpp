#include "MsgSvrShutdownSender.h"

CMsgSvrShutdownSender::CMsgSvrShutdownSender(XMsgSvr& server, bool endsWithLogOff)
    : m_server(server), m_endsWithLogOff(endsWithLogOff)
{
}

CMsgSvrShutdownSender::~CMsgSvrShutdownSender() = default;

// This computer is about to go down: the sender stops, and everything queued,
// the shut-down task's own line included, is written and sent now (mails
// within the stop's bound); no cycle starts afterwards.
void CMsgSvrShutdownSender::WriteOutAndStop()
{
    (void)m_server.StopAndWriteOut();
}

// The local shut-down failed: the executive keeps running, and so does its
// sender.
void CMsgSvrShutdownSender::StartAgain()
{
    (void)m_server.StartSenderThread();
}
