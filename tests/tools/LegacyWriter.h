// An old schedule record written field by field at the offsets of the three
// old layouts (1708, 1709 and 2113 bytes), as the earlier versions stored
// them: the tests' own writer, independent of the converter's reader.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Holds one old task as plain values, which OldRecord lays out as the raw bytes of a single
// record. The defaults give an active task with the rest zero or empty, so a test sets just the
// fields it checks. No length is checked on the way, so a caller keeps each string shorter than
// its slot.
struct OldTask {
    std::string name;
    std::string command;
    std::string daysOfMonth;
    int8_t active = 1;
    int8_t type = 0;
    int8_t days = 0;
    int32_t time = 0;
    int8_t post = 0;
    int32_t actBeg = 0;
    int32_t actEnd = 0;
    int8_t cycled = 0;
    int32_t month = 0;
    int8_t runOnce = 0;
    int8_t window = 0;
    int32_t quit = 0;
    int32_t kill = 0;
    std::string startUp;
    std::string onFail;
    int8_t runDay = 0, runMonth = 0, runHour = 0, runMinute = 0, runSecond = 0;
    int32_t runYear = 0;
};

inline std::vector<unsigned char> OldRecord(size_t size, const OldTask& t)
{
    // The zero fill ends each text, as text() copies the characters without a terminator: a name
    // may use 64 of its 65 bytes.
    std::vector<unsigned char> r(size, 0);
    auto text = [&](size_t at, const std::string& s) { std::memcpy(r.data() + at, s.data(), s.size()); };
    auto putByte = [&](size_t at, int8_t v) { r[at] = static_cast<unsigned char>(v); };
    // Low byte first, whatever the alignment: 180 at 645 becomes B4 00 00 00.
    auto i32 = [&](size_t at, int32_t v) {
        for (int k = 0; k < 4; ++k)
            r[at + k] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    };
    const size_t startUp = size == 2113 ? 693 : 673;
    const size_t onFail = size == 2113 ? 1205 : 1185;
    // The last run takes nine bytes and closes the record: 1699 + 9 = 1708, 1700 + 9 = 1709, 2104
    // + 9 = 2113.
    const size_t run = size == 2113 ? 2104 : size == 1709 ? 1700 : 1699;
    text(0, t.name);
    text(65, t.command);
    text(577, t.daysOfMonth);
    putByte(642, t.active);
    putByte(643, t.type);
    putByte(644, t.days);
    i32(645, t.time);
    putByte(649, t.post);
    i32(650, t.actBeg);
    i32(654, t.actEnd);
    putByte(658, t.cycled);
    i32(659, t.month);
    putByte(663, t.runOnce);
    putByte(664, t.window);
    i32(665, t.quit);
    i32(669, t.kill);
    text(startUp, t.startUp);
    text(onFail, t.onFail);
    putByte(run, t.runDay);
    putByte(run + 1, t.runMonth);
    i32(run + 2, t.runYear);
    putByte(run + 6, t.runHour);
    putByte(run + 7, t.runMinute);
    putByte(run + 8, t.runSecond);
    return r;
}
