// The save's merge: the Terminal's list takes over what an executive or
// another Terminal wrote into the schedule file since the list was loaded.
//
// The list's records keep their identity in the file as this Terminal last
// read or wrote it (the base): the trimmed name and the place among the
// records of that name, whatever the record is renamed to here. The save
// merges three ways, per identity: a record deleted here is gone; one left
// unchanged here is the file's record as it is now (or gone when the file no
// longer has it: a run-once task the executive dropped, a task deleted or
// renamed elsewhere); one changed here keeps this Terminal's fields with the
// file's run stamp and counters. Records of the file with no identity in the
// base were added elsewhere and are kept; new and pasted records are added.
#pragma once

#include "ScheduleList.h"

#include <vector>

// For each record r of list in index order: r's name is trimmed of blanks at
// both ends; the first record f of image with exactly that name gives r its
// LRun, ExecCnt, ResetRequest (only when r has none) and ExecLimit (unless
// bit 0 of r's EditFlags says the limit was edited here); the bit is cleared.
// Everything else of r stays. Returns how many records had a namesake.
int MergeRuntimeFields(ScheduleList& list, const ScheduleList& image);

// The base of the shown list: the records as the file held them at the last
// complete load or successful save, and for each record of the list the base
// record it stems from (none for a record added since).
class ScheduleBase {
public:
    // The list as it was read or written: every record is its own base.
    void Assign(const ScheduleList& list);
    // No base (a load that did not read the file completely).
    void Clear();

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const TaskRecord& GetRecord(int index) const { return m_records[static_cast<size_t>(index)]; }
    // The base index of the list's record listIndex; -1 for a record added
    // since the base was taken (new, pasted, imported).
    int IdentityOf(int listIndex) const;

    // Removes the list's records whose flag is set (drop[i] for record i),
    // keeping the order of the others and their identities.
    void RemoveRecords(ScheduleList& list, const std::vector<bool>& drop);

private:
    std::vector<TaskRecord> m_records;
    std::vector<int> m_identity;  // per list index
};

// What a three-way merge did.
struct MergeCounts {
    int changed = 0;    // records changed here that the file still has
    int dropped = 0;    // unchanged records the file no longer has
    int foreign = 0;    // records of the file added elsewhere
};

// The three-way merge of list (with its base) and image (the file as it is
// now) into merged, which is emptied first and must be in Terminal mode: the
// records of list in their order as the rules above say, then the records of
// image added elsewhere in the file's order. list and base are not changed,
// so a save that cannot write the result leaves the user's work as it was.
// false when merged could not hold every record (no memory; reported by Add).
bool MergeWithBase(const ScheduleList& list, const ScheduleBase& base, const ScheduleList& image,
                   ScheduleList& merged, MergeCounts* counts = nullptr);
