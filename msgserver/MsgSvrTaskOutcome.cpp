#include "MsgSvrTaskOutcome.h"

#include <memory>
#include <new>

// A task that ran: its log line, written by the sender's next cycle.
void XMsgSvrTaskOutcome::TaskExecuted(const char* name, const TimeSnapshot& snapshot)
{
    char line[kTextSize];
    m_server.FormatLogLine(name, 0, &snapshot, line, sizeof line);
    (void)m_server.QueueLogEntry("", line, &snapshot, 1);
}

// A task that could not start: its error report and log line together, for
// the log file, the event log and the error mail.
void XMsgSvrTaskOutcome::TaskFailed(const char* name, DWORD code, const TimeSnapshot& snapshot)
{
    std::unique_ptr<char[]> report(new (std::nothrow) char[kTextSize]);
    char line[kTextSize];
    if (!report)
        return;
    m_server.FormatErrorReport(name, m_server.GetSystemMode(), code, &snapshot, report.get(),
                               kTextSize);
    m_server.FormatLogLine(name, code, &snapshot, line, sizeof line);
    (void)m_server.QueueErrorEntry(report.get(), line, &snapshot, 1);
}

// Before a shut-down: the task's line is queued and everything queued is
// written out now, then the sender stops, since the computer may be gone
// before its next cycle.
void XMsgSvrTaskOutcome::ShutDownTaskStarting(const char* name, const TimeSnapshot& snapshot)
{
    TaskExecuted(name, snapshot);
    (void)m_server.ProcessQueue();
    (void)m_server.StopSenderThread();
}
