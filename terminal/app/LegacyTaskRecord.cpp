/*
 * Converts one fixed-size record of an old schedule file into the current task record. The caller
 * first picks a layout from the file's size, then passes each record with that layout. Shared
 * fields are read at constant offsets and the rest through the layout. Numbers are put together
 * byte by byte, and texts are bounded by both the old and the new field width.
 */
#include "LegacyTaskRecord.h"

#include "TextCodecs.h"

#include <cstring>

namespace {

// The order matters, as a later match wins. In each row the last-run stamp fills the final 9
// bytes, for example 2104 + 9 = 2113.
constexpr LegacyTaskRecord kLayouts[] = {
    {2113, 693, 1205, 2104},
    {1708, 673, 1185, 1699},
    {1709, 673, 1185, 1700},
};

int32_t ReadInt(const unsigned char* bytes)
{
    // The lowest byte comes first, and reading bytes avoids unaligned access, as fields lie at odd
    // offsets such as 645. Bytes 16, 1, 0, 0 give 272.
    uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                     (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(value);
}

int8_t ReadByte(const unsigned char* bytes)
{
    return static_cast<int8_t>(bytes[0]);
}

// The old text up to its zero or the end of its field, into a field of the
// new record (cut to what the new field holds, always terminated).
void CopyField(char* field, size_t fieldSize, const unsigned char* old, size_t oldWidth)
{
    std::memset(field, 0, fieldSize);
    size_t length = strnlen(reinterpret_cast<const char*>(old), oldWidth);
    // Leaves one byte for the zero already set by the clearing above.
    if (length > fieldSize - 1)
        length = fieldSize - 1;
    std::memcpy(field, old, length);
}

}  // namespace

const LegacyTaskRecord* ChooseLegacyLayout(int64_t fileSize)
{
    const LegacyTaskRecord* chosen = nullptr;
    if (fileSize <= 0)
        return nullptr;
    // There is no early exit: 3609004 bytes divide by both 2113 and 1708, and the 1708 layout is
    // kept.
    for (const LegacyTaskRecord& layout : kLayouts)
        if (fileSize % static_cast<int64_t>(layout.size) == 0)
            chosen = &layout;
    return chosen;
}

int32_t LegacyMonthMask(int32_t month)
{
    if (month <= 0 || month > 12)
        return 0;
    // Month 3 gives 4 and month 12 gives 2048.
    return static_cast<int32_t>(1u << (month - 1));
}

void ConvertLegacyRecord(const unsigned char* old, const LegacyTaskRecord& layout, TaskRecord& task)
{
    using L = LegacyTaskRecord;
    // Must come first: fields not set below stay zero, and clearing later would wipe the converted
    // ones.
    std::memset(&task, 0, sizeof(task));
    CopyField(task.Name, sizeof(task.Name), old + L::kName, L::kNameWidth);
    CopyField(task.Command, sizeof(task.Command), old + L::kCommand, L::kCommandWidth);
    CopyField(task.DaysOfMonth, sizeof(task.DaysOfMonth), old + L::kDaysOfMonth, L::kDaysOfMonthWidth);
    CopyField(task.StartUp, sizeof(task.StartUp), old + layout.startUpOffset, L::kPathWidth);
    CopyField(task.OnFail, sizeof(task.OnFail), old + layout.onFailOffset, L::kPathWidth);
    task.Active = ReadByte(old + L::kActive);
    task.Type = ReadByte(old + L::kType);
    task.Days = ReadByte(old + L::kDays);
    task.Time = ReadInt(old + L::kTime);
    task.Post = ReadByte(old + L::kPost);
    task.ActIntervalBeg = ReadInt(old + L::kActIntervalBeg);
    task.ActIntervalEnd = ReadInt(old + L::kActIntervalEnd);
    task.Cycled = ReadByte(old + L::kCycled);
    task.Months = LegacyMonthMask(ReadInt(old + L::kMonth));
    task.ROnce = ReadByte(old + L::kRunOnce);
    // A run-once task becomes a limit of one run; -1 means unlimited.
    task.ExecLimit = task.ROnce == 1 ? 1 : -1;
    task.ExecDayLimit = -1;
    task.ExecCnt = 0;
    task.ProcPriority = 32;  // NORMAL_PRIORITY_CLASS
    task.Window = ReadByte(old + L::kWindow);
    task.ShutDown = ReadInt(old + L::kShutDown);
    task.Kill = ReadInt(old + L::kKill);
    const char empty[1] = "";
    ScrambleString(empty, task.User, sizeof(task.User));
    ScrambleString(empty, task.Domain, sizeof(task.Domain));
    ScrambleString(empty, task.Password, sizeof(task.Password));
    const unsigned char* run = old + layout.lastRunOffset;
    task.LRun.Day = ReadByte(run);
    task.LRun.Month = ReadByte(run + 1);
    // The year takes four bytes, so the hour follows at offset 6.
    task.LRun.Year = ReadInt(run + 2);
    task.LRun.Hour = ReadByte(run + 6);
    task.LRun.Minute = ReadByte(run + 7);
    task.LRun.Second = ReadByte(run + 8);
}
