// The hand-off from the minute tick to the execution path: one started task,
// carried by value so that the execution thread never refers into a list that
// a later reload frees.
#pragma once

#include "TaskRecord.h"
#include "TimeSnapshot.h"

struct TaskStartRequest {
    TaskRecord Task;        // the record as the tick stamped and counted it
    TimeSnapshot Snapshot;  // the tick's time
    int Warn;               // the schedule's "Warn" and "RepErr" at the tick
    int RepErr;
    int SystemMode;         // 0 User Schedule, 1 System Schedule
};

class ITaskStarter {
public:
    virtual ~ITaskStarter() = default;

    // Starts the task on a thread of its own and returns at once. Called under
    // the scheduler lock, so it must never wait for the task. The task counts
    // as run whether or not the start succeeds.
    virtual void StartTask(const TaskStartRequest& request) = 0;
};
