#include "ScheduleMerge.h"

#include "TextUtils.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

std::string_view NameOf(const TaskRecord& task)
{
    return std::string_view(task.Name, strnlen(task.Name, sizeof(task.Name)));
}

}  // namespace

void TaskNameSet::Assign(const ScheduleList& list)
{
    m_names.clear();
    m_names.reserve(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        m_names.emplace(NameOf(*list.GetTask(i)));
}

// The file image is indexed by name once (first record of each name), so a
// merge of n tasks costs n look-ups, not n x n comparisons.
int MergeRuntimeFields(ScheduleList& list, const ScheduleList& image, const TaskNameSet* loadedNames,
                       int* added)
{
    const int imageCount = image.GetCount();
    std::unordered_map<std::string_view, const TaskRecord*> byName;
    byName.reserve(static_cast<size_t>(imageCount));
    for (int i = 0; i < imageCount; ++i) {
        const TaskRecord* task = image.GetTask(i);
        byName.emplace(NameOf(*task), task);  // the first of a name stays
    }

    std::unordered_set<std::string_view> listNames;
    if (loadedNames != nullptr)
        listNames.reserve(static_cast<size_t>(list.GetCount()));
    int merged = 0;
    const int listCount = list.GetCount();
    for (int i = 0; i < listCount; ++i) {
        TaskRecord* task = list.GetTask(i);
        task->Name[sizeof(task->Name) - 1] = '\0';
        TrimSpaces(task->Name);
        if (loadedNames != nullptr)
            listNames.insert(NameOf(*task));
        const auto found = byName.find(NameOf(*task));
        if (found == byName.end())
            continue;
        const TaskRecord& stored = *found->second;
        task->LRun = stored.LRun;
        if (task->ResetRequest == 0)
            task->ResetRequest = stored.ResetRequest;
        task->ExecCnt = stored.ExecCnt;
        if ((task->EditFlags & 1) == 0)
            task->ExecLimit = stored.ExecLimit;
        task->EditFlags &= ~1;
        ++merged;
    }

    int appended = 0;
    if (loadedNames != nullptr) {
        // Collected first: appending may move the list's records, and the
        // names above point into them.
        std::vector<const TaskRecord*> foreign;
        for (int i = 0; i < imageCount; ++i) {
            const TaskRecord* stored = image.GetTask(i);
            const std::string_view name = NameOf(*stored);
            if (listNames.count(name) == 0 && !loadedNames->Contains(std::string(name)))
                foreign.push_back(stored);
        }
        listNames.clear();
        for (const TaskRecord* stored : foreign)
            if (list.Add(*stored) == 0)
                ++appended;
    }
    if (added != nullptr)
        *added = appended;
    return merged;
}
