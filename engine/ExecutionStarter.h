// The starter the executives give their scheduler: every task the minute tick
// starts runs on an execution thread of its own.
#pragma once

#include "TaskExecution.h"
#include "TaskStarter.h"

class CExecutionStarter : public ITaskStarter {
public:
    // The host and the outcome must outlive every task thread.
    CExecutionStarter(ITaskExecutionHost& host, ITaskOutcome& outcome);

    void StartTask(const TaskStartRequest& request) override;

private:
    ITaskExecutionHost& m_host;
    ITaskOutcome& m_outcome;
};
