#include "RunDueLoop.h"

#include "DueTests.h"
#include "NameOrdinals.h"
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

bool SameLastRun(const TaskLastRun& a, const TaskLastRun& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second;
}

// The fields a run or an edit of its limits changes, the daily count left
// out: a load refills that one in memory.
bool SameRunFields(const TaskRecord& a, const TaskRecord& b)
{
    return SameLastRun(a.LRun, b.LRun) && a.ResetRequest == b.ResetRequest &&
           a.ROnce == b.ROnce && a.Active == b.Active && a.ExecLimit == b.ExecLimit &&
           a.ExecDayLimit == b.ExecDayLimit;
}

bool SameDay(const TaskLastRun& run, const TimeSnapshot& now)
{
    return run.Day == now.Day && run.Month == now.Month &&
           static_cast<int64_t>(run.Year) + 1900 == now.Year;
}

// The fields a run changes, copied from the stamped record.
void CopyRunFields(TaskRecord& target, const TaskRecord& stamped, bool withDailyCount)
{
    target.LRun = stamped.LRun;
    target.ResetRequest = 0;
    target.ROnce = stamped.ROnce;
    target.Active = stamped.Active;
    target.ExecLimit = stamped.ExecLimit;
    if (withDailyCount)
        target.ExecCnt = stamped.ExecCnt;
}

template <typename Stamps>
auto FindStamp(Stamps& stamps, const TaskRecord& task, int ordinal) -> decltype(&stamps[0])
{
    for (auto& stamp : stamps) {
        if (stamp.NameOrdinal == ordinal && SameTrimmedName(stamp.Run, task))
            return &stamp;
    }
    return nullptr;
}

}  // namespace

int RunDueTasks(CDueTodayList& list, const TimeSnapshot& now, bool firstTick,
                ITaskStarter& starter, std::vector<RunStamp>& stamps, int skippedFrom)
{
    int result = 1;
    for (int i = 0; i < list.GetCount(); ++i) {
        TaskRecord& task = *list.GetTask(i);
        const TaskRecord before = task;
        if (CheckAndStartTask(list, task, now, firstTick, starter, skippedFrom) == 0) {
            stamps.push_back({task, before, list.NameOrdinal(i)});
            result = 0;
        }
    }
    return result;
}

// The stamp and the counters are changed before the task's thread runs, so the
// task is not due again in this minute, counts as run even when the user
// declines its prompt, and is judged by its new counters at the next tick.
int CheckAndStartTask(ScheduleList& list, TaskRecord& task, const TimeSnapshot& now,
                      bool firstTick, ITaskStarter& starter, int skippedFrom)
{
    const bool dueNow = IsTaskDueNow(now, task, firstTick, list.GetSystemMode() != 0);
    const bool skipped = !dueNow && IsSkippedTimeDue(now, task, skippedFrom);
    if (!dueNow && !skipped)
        return 1;
    const int minuteOfDay = now.Hour * 60 + now.Minute;
    const int kind = task.Time / 60;
    if (dueNow && task.Cycled == 0 && kind != kTimeHourlyBase / 60 &&
        kind != kTimeAtStart / 60) {
        if (minuteOfDay < task.Time)
            return 1;
        if (minuteOfDay != task.Time && task.Post == 0)
            return 1;
    }
    if (task.ExecLimit == 0 || !HasRunsLeftToday(now, task) || task.ROnce == kROnceUsedUp)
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

// The file still holds what the first pending stamp was made from, so that
// is what the newer stamp must find there.
void AddRunStamps(std::vector<RunStamp>& pending, const std::vector<RunStamp>& fresh)
{
    for (const RunStamp& stamp : fresh) {
        RunStamp* older = FindStamp(pending, stamp.Run, stamp.NameOrdinal);
        if (older != nullptr)
            older->Run = stamp.Run;
        else
            pending.push_back(stamp);
    }
}

// Names are compared without their outer blanks on both sides, so a task
// whose name the Terminal stored with a leading blank still gets its stamp;
// the image's names are written back trimmed. Records of one name are told
// apart by their order in the file.
int MergeStamps(ScheduleList& image, const std::vector<RunStamp>& stamps)
{
    CNameOrdinals ordinals;
    int changed = 0;
    for (int i = 0; i < image.GetCount(); ++i) {
        TaskRecord& record = *image.GetTask(i);
        const int ordinal = ordinals.Next(record);
        char name[sizeof(TaskRecord::Name) + 1];
        TrimmedName(record, name);
        // Written whole, so a name that fills its field keeps every character.
        std::memset(record.Name, 0, sizeof(record.Name));
        std::memcpy(record.Name, name, std::strlen(name));
        const RunStamp* stamp = FindStamp(stamps, record, ordinal);
        if (stamp == nullptr || !SameRunFields(record, stamp->Before))
            continue;
        CopyRunFields(record, stamp->Run, true);
        ++changed;
    }
    return changed;
}

void ApplyStamps(CDueTodayList& list, std::vector<RunStamp>& stamps, const TimeSnapshot& now)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        TaskRecord& record = *list.GetTask(i);
        RunStamp* stamp = FindStamp(stamps, record, list.NameOrdinal(i));
        if (stamp == nullptr || SameRunFields(record, stamp->Run))
            continue;
        if (SameRunFields(record, stamp->Before)) {
            CopyRunFields(record, stamp->Run, SameDay(stamp->Run.LRun, now));
            continue;
        }
        stamps.erase(stamps.begin() + (stamp - stamps.data()));
    }
}
