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

void CMsgSvrTaskOutcome::TaskExecuted(const char* name, const TimeSnapshot& snapshot)
{
    std::vector<char> line(kLineSize);
    m_server.FormatLogLine(name, 0, &snapshot, line.data(), line.size());
    m_server.QueueLogEntry("", line.data(), &snapshot, 1);
}

void CMsgSvrTaskOutcome::TaskFailed(const char* name, DWORD code, const TimeSnapshot& snapshot)
{
    std::vector<char> report(kReportSize);
    std::vector<char> line(kLineSize);
    m_server.FormatErrorReport(name, m_server.GetSystemMode(), code, &snapshot, report.data(),
                               report.size());
    m_server.FormatLogLine(name, code, &snapshot, line.data(), line.size());
    m_server.QueueErrorEntry(report.data(), line.data(), &snapshot, 1);
}
