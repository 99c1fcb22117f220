/*
 * Builds task records in memory, turns them into the bytes of a schedule file and finds them again
 * in such bytes. A schedule is plain records end to end with no header, so the writer appends
 * whole structures and the lookup steps by the record size. The tick helper runs the scheduler on
 * a second thread, so the test can measure a tick that blocks.
 */
#include "TestTasks.h"

#include "SchedulerCore.h"
#include "TestFiles.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <thread>

TaskRecord DailyTask(const char* name, int time)
{
    TaskRecord task;
    // Fields not set below stay zero, so a record does not vary from run to run.
    std::memset(&task, 0, sizeof(task));
    std::snprintf(task.Name, sizeof(task.Name), "%s", name);
    task.Active = 1;
    task.Type = TaskApplication;
    task.Days = 0x7F;
    task.Time = time;
    task.ActIntervalBeg = 0;
    // Minutes of the day: 23 * 60 + 59 = 1439 is the last one.
    task.ActIntervalEnd = 1439;
    task.ExecLimit = -1;
    task.ExecCnt = -1;
    task.ExecDayLimit = -1;
    return task;
}

TaskRecord EveryMinuteTask(const char* name, const std::string& command)
{
    TaskRecord task = DailyTask(name, 1);
    std::snprintf(task.Command, sizeof(task.Command), "%s", command.c_str());
    task.Cycled = 1;
    task.Window = 3;
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    return task;
}

std::string OutcomeText(const TaskOutcome& outcome)
{
    if (outcome.Executed())
        return std::string("executed ") + outcome.name;
    return std::string("failed ") + outcome.name + " " + std::to_string(outcome.code);
}

const TaskRecord* FileTask(const std::vector<unsigned char>& bytes, const std::string& name)
{
    // A tail shorter than one record is ignored. The name is compared from the record's first
    // byte, and the returned pointer is valid only while `bytes` is neither changed nor destroyed.
    for (size_t i = 0; i + kTaskRecordSize <= bytes.size(); i += kTaskRecordSize)
        if (name == reinterpret_cast<const char*>(bytes.data() + i))
            return reinterpret_cast<const TaskRecord*>(bytes.data() + i);
    return nullptr;
}

bool WriteSchedule(const std::string& path, const std::vector<TaskRecord>& tasks)
{
    std::string bytes;
    for (const TaskRecord& task : tasks)
        bytes.append(reinterpret_cast<const char*>(&task), sizeof(task));
    return WriteWholeFile(path, bytes);
}

bool TickReturnsWithin(XSchedulerCore& core, DWORD milliseconds)
{
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread tick([&] {
        core.MinuteTick();
        SetEvent(done);
    });
    // The answer is taken before the join, which waits for the tick however long it takes. The
    // thread uses `core` and `done` by reference, so neither may go away before it has ended.
    bool returned = WaitForSingleObject(done, milliseconds) == WAIT_OBJECT_0;
    tick.join();
    CloseHandle(done);
    return returned;
}
