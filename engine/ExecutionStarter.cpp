#include "ExecutionStarter.h"

CExecutionStarter::CExecutionStarter(ITaskExecutionHost& host, ITaskOutcome& outcome)
    : m_host(host), m_outcome(outcome)
{
}

// The job gets its own copy of the record. A thread that cannot be created
// leaves the task counted as run (the tick has stamped it already), as a
// declined prompt would.
void CExecutionStarter::StartTask(const TaskStartRequest& request)
{
    (void)StartTaskExecution(request.Task, request.Warn, request.RepErr, request.Snapshot,
                             m_host, m_outcome);
}
