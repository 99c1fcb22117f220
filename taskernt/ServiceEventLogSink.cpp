#include "ServiceEventLogSink.h"

#include "ZubMessages.h"

CServiceEventLogSink::CServiceEventLogSink() = default;

CServiceEventLogSink::~CServiceEventLogSink() = default;

// Opened before each event-log pass, with event id 0.
bool CServiceEventLogSink::Open()
{
    return m_log.Open(kSystemServiceName, 0);
}

// The entry's log line as an error event; the line is the insertion string,
// never the format.
bool CServiceEventLogSink::Report(const XMsgInfo& entry)
{
    m_log.Report(EVENTLOG_ERROR_TYPE, "%s", entry.m_logLine.c_str());
    return true;
}

// Closed after each pass.
void CServiceEventLogSink::Close()
{
    m_log.Close();
}
