/*
 * Turns each task outcome into one queue entry. The log line is composed first because both kinds
 * of entry carry it; an executed task queues it alone, while a failed one adds a report in a
 * second, larger buffer.
 */
#include "MsgSvrTaskOutcome.h"

#include <vector>

namespace {
// Room of a composed log line and of an error report.
constexpr size_t kLineSize = 4096;
constexpr size_t kReportSize = 8192;
}  // namespace

CMsgSvrTaskOutcome::CMsgSvrTaskOutcome(XMsgSvr& server) : m_server(server)
{
}

CMsgSvrTaskOutcome::~CMsgSvrTaskOutcome() = default;

void CMsgSvrTaskOutcome::Report(const TaskOutcome& outcome)
{
    std::vector<char> line(kLineSize);
    m_server.FormatLogLine(outcome, line.data(), line.size());
    if (outcome.Executed()) {
        m_server.QueueLogEntry("", line.data(), &outcome.snapshot, 1);
        return;
    }
    std::vector<char> report(kReportSize);
    m_server.FormatErrorReport(outcome, m_server.GetSystemMode(), report.data(), report.size());
    m_server.QueueErrorEntry(report.data(), line.data(), &outcome.snapshot, 1);
}
