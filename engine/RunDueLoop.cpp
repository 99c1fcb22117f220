#include "RunDueLoop.h"

#include "DueTests.h"
#include "TextUtils.h"

#include <cstring>

namespace {

// A record's name without its outer blanks; the field is copied first so a
// name that fills its field without a terminator is still read within it.
void TrimmedName(const TaskRecord& task, char (&name)[sizeof(TaskRecord::Name) + 1])
{
    std::memcpy(name, task.Name, sizeof(task.Name));
    name[sizeof(task.Name)] = '\0';
    TrimSpaces(name);
}

bool SameTrimmedName(const TaskRecord& a, const TaskRecord& b)
{
    char left[sizeof(TaskRecord::Name) + 1];
    char right[sizeof(TaskRecord::Name) + 1];
    TrimmedName(a, left);
    TrimmedName(b, right);
    return std::strcmp(left, right) == 0;
}

// The fields a run changes, copied from the stamped record.
void CopyRunFields(TaskRecord& target, const TaskRecord& stamped)
{
    target.LRun = stamped.LRun;
    target.ResetRequest = 0;
    target.ROnce = stamped.ROnce;
    target.Active = stamped.Active;
    target.ExecLimit = stamped.ExecLimit;
    target.ExecCnt = stamped.ExecCnt;
}

const TaskRecord* FindStamp(const std::vector<TaskRecord>& stamps, const TaskRecord& task)
{
    for (const TaskRecord& stamp : stamps) {
        if (SameTrimmedName(stamp, task))
            return &stamp;
    }
    return nullptr;
}

}  // namespace

int RunDueTasks(ScheduleList& list, const TimeSnapshot& now, bool firstTick,
                ITaskStarter& starter)
{
    int result = 1;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (CheckAndStartTask(list, *list.GetTask(i), now, firstTick, starter) == 0)
            result = 0;
    }
    return result;
}

// The stamp and the counters are changed before the task's thread runs, so the
// task is not due again in this minute, counts as run even when the user
// declines its prompt, and is judged by its new counters at the next tick.
int CheckAndStartTask(ScheduleList& list, TaskRecord& task, const TimeSnapshot& now,
                      bool firstTick, ITaskStarter& starter)
{
    if (!IsTaskDueNow(now, task, firstTick, list.GetSystemMode() != 0))
        return 1;
    const int minuteOfDay = now.Hour * 60 + now.Minute;
    const int kind = task.Time / 60;
    if (task.Cycled == 0 && kind != kTimeHourlyBase / 60 && kind != kTimeAtStart / 60) {
        if (minuteOfDay < task.Time)
            return 1;
        if (minuteOfDay != task.Time && task.Post == 0)
            return 1;
    }
    if (task.ExecLimit == 0 || task.ExecCnt == 0 || task.ROnce == kROnceUsedUp)
        return 1;

    if (task.Type == TaskMessage || list.GetWarn())
        list.SetSoundFlag(true);

    task.LRun.Day = static_cast<int8_t>(now.Day);
    task.LRun.Month = static_cast<int8_t>(now.Month);
    task.LRun.Year = now.Year - 1900;
    task.LRun.Hour = static_cast<int8_t>(now.Hour);
    task.LRun.Minute = static_cast<int8_t>(now.Minute);
    task.LRun.Second = static_cast<int8_t>(now.Second);
    task.ResetRequest = 0;

    if (task.ExecLimit > 0)
        --task.ExecLimit;
    if (task.ExecCnt > 0)
        --task.ExecCnt;
    if (task.ExecLimit == 0) {
        if (list.GetDelROTasks())
            task.ROnce = kROnceUsedUp;
        else
            task.Active = 0;
    }

    TaskStartRequest request;
    request.Task = task;
    request.Snapshot = now;
    request.Warn = list.GetWarn();
    request.RepErr = list.GetRepErr();
    request.SystemMode = list.GetSystemMode();
    starter.StartTask(request);
    return 0;
}

bool IsStampedInMinute(const TaskRecord& task, const TimeSnapshot& now)
{
    return task.LRun.Day == now.Day && task.LRun.Month == now.Month &&
           static_cast<int64_t>(task.LRun.Year) + 1900 == now.Year &&
           task.LRun.Hour == now.Hour && task.LRun.Minute == now.Minute;
}

void CollectRunStamps(const ScheduleList& list, const TimeSnapshot& now,
                      std::vector<TaskRecord>& stamps)
{
    std::vector<TaskRecord> thisMinute;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TaskRecord& task = *list.GetTask(i);
        if (IsStampedInMinute(task, now) && FindStamp(thisMinute, task) == nullptr)
            thisMinute.push_back(task);
    }
    for (const TaskRecord& task : thisMinute) {
        bool replaced = false;
        for (TaskRecord& older : stamps) {
            if (SameTrimmedName(older, task)) {
                older = task;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            stamps.push_back(task);
    }
}

// Names are compared without their outer blanks on both sides, so a task
// whose name the Terminal stored with a leading blank still gets its stamp;
// the image's names are written back trimmed.
int MergeStamps(ScheduleList& image, const std::vector<TaskRecord>& stamps)
{
    int changed = 0;
    for (int i = 0; i < image.GetCount(); ++i) {
        TaskRecord& record = *image.GetTask(i);
        char name[sizeof(TaskRecord::Name) + 1];
        TrimmedName(record, name);
        // Written whole, so a name that fills its field keeps every character.
        std::memset(record.Name, 0, sizeof(record.Name));
        std::memcpy(record.Name, name, std::strlen(name));
        const TaskRecord* stamp = FindStamp(stamps, record);
        if (stamp == nullptr)
            continue;
        CopyRunFields(record, *stamp);
        ++changed;
    }
    return changed;
}

int MergeRunStamps(ScheduleList& image, const ScheduleList& list, const TimeSnapshot& now)
{
    std::vector<TaskRecord> stamps;
    CollectRunStamps(list, now, stamps);
    return MergeStamps(image, stamps);
}

void ApplyStamps(ScheduleList& list, const std::vector<TaskRecord>& stamps)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        TaskRecord& record = *list.GetTask(i);
        const TaskRecord* stamp = FindStamp(stamps, record);
        if (stamp != nullptr)
            CopyRunFields(record, *stamp);
    }
}
