// The run-due loop of the minute tick and the merge of its run stamps into
// the schedule file.
#pragma once

#include "ScheduleList.h"
#include "TaskStarter.h"
#include "TimeSnapshot.h"

#include <vector>

// Checks every record of the due-today list in index order and starts the
// due ones. 0 when at least one task was started, else 1.
[[nodiscard]] int RunDueTasks(ScheduleList& list, const TimeSnapshot& now, bool firstTick,
                              ITaskStarter& starter);

// Starts one record of the list when it is due in this minute: stamps it,
// counts the run down and hands a copy to the starter. 0 when started, else 1.
[[nodiscard]] int CheckAndStartTask(ScheduleList& list, TaskRecord& task,
                                    const TimeSnapshot& now, bool firstTick,
                                    ITaskStarter& starter);

// True when the record's last-run stamp is the snapshot's minute.
[[nodiscard]] bool IsStampedInMinute(const TaskRecord& task, const TimeSnapshot& now);

// Adds the list's records stamped in the snapshot's minute to stamps, one per
// name (names compared without their outer blanks; the first record of a name
// wins, as a lookup by name finds it). A record of the same name already in
// stamps is replaced by the newer one.
void CollectRunStamps(const ScheduleList& list, const TimeSnapshot& now,
                      std::vector<TaskRecord>& stamps);

// Trims the names of the image's records and copies, into each record whose
// name matches one of stamps (both without outer blanks), the last-run stamp,
// ROnce, Active, ExecLimit and ExecCnt, and clears its reset request. Returns
// the number of records changed.
int MergeStamps(ScheduleList& image, const std::vector<TaskRecord>& stamps);

// Merges the stamps of the tasks the list started in the snapshot's minute
// into the image. Returns the number of records changed.
int MergeRunStamps(ScheduleList& image, const ScheduleList& list, const TimeSnapshot& now);

// Brings the run stamps of stamps into the records of a freshly loaded list,
// so that stamps not yet written to the file still hold.
void ApplyStamps(ScheduleList& list, const std::vector<TaskRecord>& stamps);
