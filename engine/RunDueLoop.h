// The run-due loop of the minute tick and the merge of its run stamps into
// the schedule file.
#pragma once

#include "DueTodayList.h"
#include "ScheduleList.h"
#include "TaskStarter.h"
#include "TimeSnapshot.h"

#include <vector>

// What one run changed in one record, and which record that is: the record
// of its name (without outer blanks) that comes NameOrdinal-th in the file.
// Before holds the record's run fields as the file held them when the stamp
// was made; a stamp goes only to a record that still holds them.
struct RunStamp {
    TaskRecord Run;
    TaskRecord Before;
    int NameOrdinal;
};

// Checks every record of the due-today list in index order and starts the
// due ones; a stamp of each started record is appended to stamps. 0 when at
// least one task was started, else 1. skippedFrom: the first minute of
// today's day that the clock skipped before now when it jumped forward a
// little, -1 when it skipped none.
[[nodiscard]] int RunDueTasks(CDueTodayList& list, const TimeSnapshot& now, bool firstTick,
                              ITaskStarter& starter, std::vector<RunStamp>& stamps,
                              int skippedFrom = -1);

// Starts one record of the list when it is due in this minute, or when the
// clock skipped its daily minute: stamps it, counts the run down and hands a
// copy to the starter. 0 when started, else 1.
[[nodiscard]] int CheckAndStartTask(ScheduleList& list, TaskRecord& task,
                                    const TimeSnapshot& now, bool firstTick,
                                    ITaskStarter& starter, int skippedFrom = -1);

// Adds fresh stamps to the pending ones. A newer stamp of a record that
// already has one replaces it but keeps what the file held before the first.
void AddRunStamps(std::vector<RunStamp>& pending, const std::vector<RunStamp>& fresh);

// Trims the names of the image's records and copies, into the record each
// stamp names, the last-run stamp, ROnce, Active, ExecLimit and ExecCnt, and
// clears its reset request; a record changed since the stamp was made
// (another run fields than the stamp's before and after) is left as it is.
// Returns the number of records changed.
int MergeStamps(ScheduleList& image, const std::vector<RunStamp>& stamps);

// Brings pending stamps into the records of a freshly loaded list, so that a
// run not yet written to the file still holds. A daily count is taken over
// only on the day of the stamp's run. A stamp whose record was changed in the
// file since is dropped: the change wins.
void ApplyStamps(CDueTodayList& list, std::vector<RunStamp>& stamps, const TimeSnapshot& now);
