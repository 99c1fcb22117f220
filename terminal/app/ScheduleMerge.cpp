#include "ScheduleMerge.h"

#include "TextUtils.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

std::string_view NameOf(const TaskRecord& task)
{
    return std::string_view(task.Name, strnlen(task.Name, sizeof(task.Name)));
}

std::string_view TrimmedNameOf(const TaskRecord& task)
{
    std::string_view name = NameOf(task);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

// A record's identity in one file: its trimmed name and how many records of
// that name come before it.
struct Identity {
    std::string_view name;
    int ordinal;
    bool operator==(const Identity& other) const
    {
        return ordinal == other.ordinal && name == other.name;
    }
};

struct IdentityHash {
    size_t operator()(const Identity& identity) const
    {
        return std::hash<std::string_view>()(identity.name) * 31u + static_cast<size_t>(identity.ordinal);
    }
};

// The identities of records, in their order.
template <typename GetRecord>
std::vector<Identity> IdentitiesOf(int count, GetRecord record)
{
    std::vector<Identity> identities;
    identities.reserve(static_cast<size_t>(count));
    std::unordered_map<std::string_view, int> seen;
    seen.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string_view name = TrimmedNameOf(record(i));
        identities.push_back({name, seen[name]++});
    }
    return identities;
}

// The run stamp and counters of the file's record stored go into task, which
// keeps everything the user edits.
void TakeRuntimeFields(TaskRecord& task, const TaskRecord& stored)
{
    task.LRun = stored.LRun;
    if (task.ResetRequest == 0)
        task.ResetRequest = stored.ResetRequest;
    task.ExecCnt = stored.ExecCnt;
    if ((task.EditFlags & 1) == 0)
        task.ExecLimit = stored.ExecLimit;
    task.EditFlags &= ~1;
}

}  // namespace

// The file image is indexed by name once (first record of each name), so a
// merge of n tasks costs n look-ups, not n x n comparisons.
int MergeRuntimeFields(ScheduleList& list, const ScheduleList& image)
{
    const int imageCount = image.GetCount();
    std::unordered_map<std::string_view, const TaskRecord*> byName;
    byName.reserve(static_cast<size_t>(imageCount));
    for (int i = 0; i < imageCount; ++i) {
        const TaskRecord* task = image.GetTask(i);
        byName.emplace(NameOf(*task), task);  // the first of a name stays
    }
    int merged = 0;
    const int listCount = list.GetCount();
    for (int i = 0; i < listCount; ++i) {
        TaskRecord* task = list.GetTask(i);
        task->Name[sizeof(task->Name) - 1] = '\0';
        TrimSpaces(task->Name);
        const auto found = byName.find(NameOf(*task));
        if (found == byName.end())
            continue;
        TakeRuntimeFields(*task, *found->second);
        ++merged;
    }
    return merged;
}

void ScheduleBase::Assign(const ScheduleList& list)
{
    const int count = list.GetCount();
    m_records.resize(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(m_records.data(), list.GetTask(0), static_cast<size_t>(count) * sizeof(TaskRecord));
    m_identity.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_identity[static_cast<size_t>(i)] = i;
}

void ScheduleBase::Clear()
{
    m_records.clear();
    m_identity.clear();
}

int ScheduleBase::IdentityOf(int listIndex) const
{
    if (listIndex < 0 || static_cast<size_t>(listIndex) >= m_identity.size())
        return -1;
    return m_identity[static_cast<size_t>(listIndex)];
}

void ScheduleBase::RemoveRecords(ScheduleList& list, const std::vector<bool>& drop)
{
    const int count = list.GetCount();
    std::vector<TaskRecord> kept;
    std::vector<int> identities;
    kept.reserve(static_cast<size_t>(count));
    identities.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) < drop.size() && drop[static_cast<size_t>(i)])
            continue;
        kept.push_back(*list.GetTask(i));
        identities.push_back(IdentityOf(i));
    }
    const int unsaved = list.GetUnsaved();
    list.RemoveAll();
    for (const TaskRecord& task : kept)
        (void)list.Add(task);  // the block holds them already
    list.SetUnsaved(unsaved);
    m_identity = std::move(identities);
}

// The file's record of each base identity (nowInFile, -1 when the file no
// longer has it) and which records of the file have one (known).
static void MatchIdentities(const ScheduleBase& base, const ScheduleList& image,
                            std::vector<int>& nowInFile, std::vector<bool>& known)
{
    const int baseCount = base.GetCount();
    const int imageCount = image.GetCount();
    const std::vector<Identity> baseIdentities =
        IdentitiesOf(baseCount, [&](int i) -> const TaskRecord& { return base.GetRecord(i); });
    const std::vector<Identity> imageIdentities =
        IdentitiesOf(imageCount, [&](int i) -> const TaskRecord& { return *image.GetTask(i); });
    std::unordered_map<Identity, int, IdentityHash> imageIndex;
    imageIndex.reserve(static_cast<size_t>(imageCount));
    for (int i = 0; i < imageCount; ++i)
        imageIndex.emplace(imageIdentities[static_cast<size_t>(i)], i);
    for (int b = 0; b < baseCount; ++b) {
        const auto found = imageIndex.find(baseIdentities[static_cast<size_t>(b)]);
        if (found == imageIndex.end())
            continue;
        nowInFile[static_cast<size_t>(b)] = found->second;
        known[static_cast<size_t>(found->second)] = true;
    }
}

bool MergeWithBase(const ScheduleList& list, const ScheduleBase& base, const ScheduleList& image,
                   ScheduleList& merged, MergeCounts* counts)
{
    MergeCounts done;
    merged.RemoveAll();
    const int baseCount = base.GetCount();
    const int imageCount = image.GetCount();

    // Which record of the file each base record is now, and which records of
    // the file have an identity in the base at all. Mostly the file holds the
    // same names in the same order as the base (the executive only stamps
    // records): then each record is its base record's, without look-ups.
    std::vector<int> nowInFile(static_cast<size_t>(baseCount), -1);
    std::vector<bool> known(static_cast<size_t>(imageCount), false);
    bool sameNames = baseCount == imageCount;
    for (int b = 0; sameNames && b < baseCount; ++b)
        sameNames = std::memcmp(base.GetRecord(b).Name, image.GetTask(b)->Name,
                                sizeof(TaskRecord::Name)) == 0;
    if (sameNames) {
        for (int b = 0; b < baseCount; ++b)
            nowInFile[static_cast<size_t>(b)] = b;
        known.assign(known.size(), true);
    } else {
        MatchIdentities(base, image, nowInFile, known);
    }

    bool complete = true;
    const int listCount = list.GetCount();
    for (int i = 0; i < listCount; ++i) {
        const TaskRecord& task = *list.GetTask(i);
        const int identity = base.IdentityOf(i);
        const int stored = identity >= 0 && identity < baseCount
                               ? nowInFile[static_cast<size_t>(identity)]
                               : -1;
        if (identity >= 0 && identity < baseCount &&
            std::memcmp(&task, &base.GetRecord(identity), sizeof(TaskRecord)) == 0) {
            // Unchanged here: the file's record as it is now, or nothing.
            if (stored < 0) {
                ++done.dropped;
                continue;
            }
            complete = merged.Add(*image.GetTask(stored)) == 0 && complete;
            continue;
        }
        if (merged.Add(task) != 0) {
            complete = false;
            continue;
        }
        TaskRecord& written = *merged.GetTask(merged.GetCount() - 1);
        written.Name[sizeof(written.Name) - 1] = '\0';
        TrimSpaces(written.Name);
        if (stored >= 0) {
            TakeRuntimeFields(written, *image.GetTask(stored));
            ++done.changed;
        }
    }
    for (int f = 0; f < imageCount; ++f) {
        if (known[static_cast<size_t>(f)])
            continue;
        complete = merged.Add(*image.GetTask(f)) == 0 && complete;
        ++done.foreign;
    }
    if (counts != nullptr)
        *counts = done;
    return complete;
}
