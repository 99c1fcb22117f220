// The list the minute tick runs: the records of the schedule that can still
// run today, each with the number that tells it apart from other records of
// the same name, so a run stamp goes to the record that ran and to no other.
#pragma once

#include "NameOrdinals.h"
#include "ScheduleList.h"

#include <vector>

class CDueTodayList : public ScheduleList {
public:
    // The record's place among the file's records of its name (names compared
    // without their outer blanks) as the last load found it: 0 for the first.
    // A record added by hand is numbered among the list's own records.
    [[nodiscard]] int NameOrdinal(int index) const;

protected:
    bool KeepDueToday(TaskRecord& task, int fileIndex, const TimeSnapshot& now,
                      bool firstTick) override;

private:
    CNameOrdinals m_names;
    // One number per kept record, in list order.
    std::vector<int> m_ordinals;
};
