// The save's merge: the Terminal's list takes over what an executive wrote
// into the schedule file since the list was loaded (last-run stamps, counters,
// reset requests), and keeps the tasks that another Terminal added meanwhile.
#pragma once

#include "ScheduleList.h"

#include <string>
#include <unordered_set>

// The names of the tasks a list held when it was loaded from its file.
class TaskNameSet {
public:
    void Assign(const ScheduleList& list);
    void Clear() { m_names.clear(); }
    bool Contains(const std::string& name) const { return m_names.count(name) != 0; }
    size_t Size() const { return m_names.size(); }

private:
    std::unordered_set<std::string> m_names;
};

// For each record r of list in index order: r's name is trimmed of blanks at
// both ends; the first record f of image with exactly that name gives r its
// LRun, ExecCnt, ResetRequest (only when r has none) and ExecLimit (unless
// bit 0 of r's EditFlags says the limit was edited here); the bit is cleared.
// Everything else of r stays. Returns how many records had a namesake.
//
// With loadedNames, every record of image whose name is neither in list nor
// among the names list held when it was loaded (a task added elsewhere) is
// appended to list, so the rewrite keeps it; records of the file that list
// deleted are not. *added, when given, gets their number. The list needs
// Terminal mode to grow; a record it cannot hold is reported by Add.
int MergeRuntimeFields(ScheduleList& list, const ScheduleList& image,
                       const TaskNameSet* loadedNames = nullptr, int* added = nullptr);
