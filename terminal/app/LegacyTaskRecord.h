// The task records of schedule files written by earlier versions: 1708, 1709
// or 2113 bytes each, back to back, with no header. The three layouts differ
// only in where the start folder, the fallback command and the last-run stamp
// lie, and are told apart by the record size alone.
#pragma once

#include "TaskRecord.h"

#include <cstddef>
#include <cstdint>

struct LegacyTaskRecord {
    size_t size;           // bytes per record
    size_t startUpOffset;  // start folder or recipients, 512 bytes
    size_t onFailOffset;   // fallback command, 512 bytes
    size_t lastRunOffset;  // day, month (a byte each), year - 1900 (4), hour, minute, second

    // Offsets shared by the three layouts.
    static constexpr size_t kName = 0;             // 65
    static constexpr size_t kCommand = 65;         // 512
    static constexpr size_t kDaysOfMonth = 577;    // 65
    static constexpr size_t kActive = 642;
    static constexpr size_t kType = 643;
    static constexpr size_t kDays = 644;
    static constexpr size_t kTime = 645;           // 4
    static constexpr size_t kPost = 649;
    static constexpr size_t kActIntervalBeg = 650;  // 4
    static constexpr size_t kActIntervalEnd = 654;  // 4
    static constexpr size_t kCycled = 658;
    static constexpr size_t kMonth = 659;           // 4: one month by number
    static constexpr size_t kRunOnce = 663;
    static constexpr size_t kWindow = 664;
    static constexpr size_t kShutDown = 665;        // 4
    static constexpr size_t kKill = 669;            // 4
    static constexpr size_t kNameWidth = 65;
    static constexpr size_t kCommandWidth = 512;
    static constexpr size_t kDaysOfMonthWidth = 65;
    static constexpr size_t kPathWidth = 512;
};

// The layout of a file of this size: 2113-byte records when the size is a
// multiple of 2113, then 1708, then 1709, the later match winning; null when
// the size is 0 or a multiple of none.
const LegacyTaskRecord* ChooseLegacyLayout(int64_t fileSize);

// Fills a task record from one old record (layout.size bytes). Texts are
// copied within their old field widths, so an old record without its
// terminating zero is never read past; the fields the old record lacks get
// the values of a new task (unlimited runs, normal priority, no account).
void ConvertLegacyRecord(const unsigned char* old, const LegacyTaskRecord& layout, TaskRecord& task);

// The month mask of an old month number: 0 (every month) for 0 or less and
// above 12, else the month's bit.
int32_t LegacyMonthMask(int32_t month);
