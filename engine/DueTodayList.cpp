#include "DueTodayList.h"

// Every record of the file is numbered, kept or not, so the numbers are the
// ones a write-back finds when it numbers the whole file.
bool CDueTodayList::KeepDueToday(TaskRecord& task, int fileIndex, const TimeSnapshot& now,
                                 bool firstTick)
{
    if (fileIndex == 0) {
        m_names.Clear();
        m_ordinals.clear();
    }
    const int ordinal = m_names.Next(task);
    const bool keep = ScheduleList::KeepDueToday(task, fileIndex, now, firstTick);
    if (keep)
        m_ordinals.push_back(ordinal);
    return keep;
}

int CDueTodayList::NameOrdinal(int index) const
{
    if (index >= 0 && index < GetCount() && static_cast<size_t>(index) < m_ordinals.size())
        return m_ordinals[static_cast<size_t>(index)];
    const TaskRecord* task = GetTask(index);
    if (task == nullptr)
        return -1;
    const uint64_t key = CNameOrdinals::NameKey(*task);
    int ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (CNameOrdinals::NameKey(*GetTask(i)) == key)
            ++ordinal;
    return ordinal;
}
