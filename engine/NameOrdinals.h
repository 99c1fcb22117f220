// Tells apart the records of a schedule that share a task name: each record
// gets the number of records of its name before it in the file.
#pragma once

#include "TaskRecord.h"

#include <cstdint>
#include <unordered_map>

class CNameOrdinals {
public:
    // Forgets every name counted; the table's memory is kept for the next file.
    void Clear() { m_counts.clear(); }

    // Counts one more record in file order: 0 for the first record of its
    // name, 1 for the second, and so on. Names are compared without their
    // outer blanks.
    int Next(const TaskRecord& task);

    // A value that two records share when their names are equal without
    // their outer blanks.
    static uint64_t NameKey(const TaskRecord& task);

private:
    std::unordered_map<uint64_t, int> m_counts;
};
