/*
 * Pins down how a TaskRecord lies in a schedule file and how file sizes and type keywords are
 * understood. Records with a known value in each field are written to a scratch file, read back as
 * plain bytes and checked at fixed offsets, so a moved, resized or padded field fails the test.
 * Further tests cover ScheduleRecordCount and the keyword functions.
 */
#include "TaskRecord.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A scratch folder under the prefix's temporary folder, removed afterwards.
class ScratchFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        char name[MAX_PATH];
        // With 0 as its third argument GetTempFileNameA picks an unused name and also creates the
        // empty file, so the test owns it from here on.
        GetTempFileNameA(dir, "zub", 0, name);
        m_path = name;
    }
    void TearDown() override { DeleteFileA(m_path.c_str()); }

    void WriteBytes(const void* data, DWORD size) { WriteBytesOrFail(m_path, data, size); }

    std::vector<unsigned char> ReadBytes() { return ReadBytesOrFail(m_path); }

    int64_t FileSize()
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExA(m_path.c_str(), GetFileExInfoStandard, &data));
        // The size comes in two 32-bit halves. The high one is widened before the shift, as
        // shifting a 32-bit value by 32 is undefined.
        return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    std::string m_path;
};

// Puts a little-endian number together byte by byte, since the fields lie at odd offsets such as
// 675. Bytes DD 05 00 00 give 0x05DD = 1501. The top byte is made unsigned first, so that a
// negative value does not shift into the sign bit of an int.
int32_t Int32At(const unsigned char* p)
{
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Fills every field with a value that tells the record (seed) and the field.
TaskRecord MakeRecord(int seed)
{
    TaskRecord r;
    std::memset(&r, 0xCC, sizeof r);  // bytes after terminators carry no meaning
    std::snprintf(r.Name, sizeof r.Name, "Task %d", seed);
    std::snprintf(r.Command, sizeof r.Command, "C:\\bin\\prog%d.exe /x", seed);
    std::snprintf(r.DaysOfMonth, sizeof r.DaysOfMonth, "01,15,20-2%d", seed);
    r.Active = 1;
    r.Type = static_cast<int8_t>(seed % 4);
    r.Days = static_cast<int8_t>(0x40 | seed);
    // Values above 255 use more than one byte, so a wrong byte order is noticed, and the negative
    // limits below test the sign.
    r.Time = 1500 + seed;
    r.Post = 1;
    r.ActIntervalBeg = 480 + seed;
    r.ActIntervalEnd = 1020 - seed;
    r.Cycled = 0;
    r.Months = 0x0FFF - seed;
    r.ROnce = 0;
    r.Window = 3;
    r.ShutDown = 11 * seed;
    r.Kill = 13 * seed;
    r.ExecLimit = -1;
    r.ExecCnt = 7 + seed;
    r.ExecDayLimit = -5 - seed;
    r.ProcPriority = 0x80;
    r.EditFlags = 1;
    std::snprintf(r.StartUp, sizeof r.StartUp, "D:\\work%d", seed);
    std::snprintf(r.OnFail, sizeof r.OnFail, "notepad.exe fail%d", seed);
    std::snprintf(r.User, sizeof r.User, "u%d", seed);
    std::snprintf(r.Domain, sizeof r.Domain, "d%d", seed);
    std::snprintf(r.Password, sizeof r.Password, "p%d", seed);
    r.ResetRequest = 1;
    r.Reserved = 0;
    r.InvActInterval = 1;
    r.LastDOM = 1;
    r.LRun.Day = static_cast<int8_t>(20 + seed);
    r.LRun.Month = 12;
    r.LRun.Year = 126;
    r.LRun.Hour = 23;
    r.LRun.Minute = static_cast<int8_t>(50 + seed);
    r.LRun.Second = 1;
    return r;
}

TEST_F(ScratchFileTest, ThreeRecordsLandAtTheirByteOffsets)
{
    TaskRecord records[3] = {MakeRecord(1), MakeRecord(2), MakeRecord(3)};
    WriteBytes(records, sizeof records);
    // Three records of 2139 bytes with nothing before, between or after them.
    ASSERT_EQ(FileSize(), 6417);
    EXPECT_EQ(ScheduleRecordCount(FileSize()), 3);

    std::vector<unsigned char> bytes = ReadBytes();
    ASSERT_EQ(bytes.size(), 6417u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int seed = i + 1;
        const unsigned char* p = bytes.data() + i * kTaskRecordSize;
        // Reads up to the terminator, so the 0xCC filling behind each text does not disturb the
        // comparison.
        auto text = [&](int offset) { return std::string(reinterpret_cast<const char*>(p + offset)); };
        EXPECT_EQ(text(0), "Task " + std::to_string(seed));
        EXPECT_EQ(text(65), "C:\\bin\\prog" + std::to_string(seed) + ".exe /x");
        EXPECT_EQ(text(577), "01,15,20-2" + std::to_string(seed));
        EXPECT_EQ(static_cast<int8_t>(p[667]), 1);
        EXPECT_EQ(static_cast<int8_t>(p[668]), seed % 4);
        EXPECT_EQ(static_cast<int8_t>(p[669]), 0x40 | seed);
        // The fields follow each other without padding: this number takes bytes 670 to 673, the
        // single byte after it is 674, and the next number starts at 675 instead of an aligned
        // 676.
        EXPECT_EQ(Int32At(p + 670), 1500 + seed);
        EXPECT_EQ(p[674], 1);
        EXPECT_EQ(Int32At(p + 675), 480 + seed);
        EXPECT_EQ(Int32At(p + 679), 1020 - seed);
        EXPECT_EQ(p[683], 0);
        EXPECT_EQ(Int32At(p + 684), 0x0FFF - seed);
        EXPECT_EQ(p[688], 0);
        EXPECT_EQ(p[689], 3);
        EXPECT_EQ(Int32At(p + 690), 11 * seed);
        EXPECT_EQ(Int32At(p + 694), 13 * seed);
        EXPECT_EQ(Int32At(p + 698), -1);
        EXPECT_EQ(Int32At(p + 702), 7 + seed);
        EXPECT_EQ(Int32At(p + 706), -5 - seed);
        EXPECT_EQ(Int32At(p + 710), 0x80);
        EXPECT_EQ(Int32At(p + 714), 1);
        EXPECT_EQ(text(718), "D:\\work" + std::to_string(seed));
        EXPECT_EQ(text(1230), "notepad.exe fail" + std::to_string(seed));
        EXPECT_EQ(text(1742), "u" + std::to_string(seed));
        EXPECT_EQ(text(1870), "d" + std::to_string(seed));
        EXPECT_EQ(text(1998), "p" + std::to_string(seed));
        EXPECT_EQ(p[2126], 1);
        EXPECT_EQ(p[2127], 0);
        EXPECT_EQ(p[2128], 1);
        EXPECT_EQ(p[2129], 1);
        EXPECT_EQ(p[2130], 20 + seed);
        EXPECT_EQ(p[2131], 12);
        // The year takes four bytes between the one-byte month and hour, so the hour follows at
        // 2136. The second at 2138 is the last byte of the record.
        EXPECT_EQ(Int32At(p + 2132), 126);
        EXPECT_EQ(p[2136], 23);
        EXPECT_EQ(p[2137], 50 + seed);
        EXPECT_EQ(p[2138], 1);

        // And back: the bytes read as a record give the same fields.
        TaskRecord back;
        std::memcpy(&back, p, sizeof back);
        // Compares whole records, so the filling behind the texts must come back unchanged too.
        EXPECT_EQ(std::memcmp(&back, &records[i], sizeof back), 0);
    }
}

TEST_F(ScratchFileTest, FileSizesTellEmptyValidAndWrongSchedules)
{
    // An empty file counts as 0 records, not as an error; a size that is no multiple of 2139 gives
    // -1.
    struct Case {
        DWORD size;
        int64_t records;
    } cases[] = {{0, 0}, {2138, -1}, {2139, 1}, {2140, -1}, {3 * 2139, 3}, {1708, -1}, {2113, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<unsigned char> bytes(c.size, 0);
        // Sizes go down as well as up, 6417 and then 1708, so each write has to replace the old
        // content entirely.
        WriteBytes(bytes.data(), c.size);
        EXPECT_EQ(ScheduleRecordCount(FileSize()), c.records);
    }
}

TEST(TaskTypeTest, KeywordsRoundTripAndUnknownCodesHaveNone)
{
    // The position in this array is the type code, so the order of the words is part of the check.
    const char* words[] = {"APP", "DOC", "MSG", "SDN"};
    for (int code = 0; code < 4; ++code) {
        EXPECT_STREQ(TaskTypeKeyword(code), words[code]);
        EXPECT_EQ(TaskTypeFromKeyword(words[code]), code);
    }
    // Codes outside 0 to 3 have no keyword and give null. The other way round, words must match in
    // case, and an empty or null word gives -1.
    EXPECT_EQ(TaskTypeKeyword(4), nullptr);
    EXPECT_EQ(TaskTypeKeyword(-1), nullptr);
    EXPECT_EQ(TaskTypeFromKeyword("app"), -1);
    EXPECT_EQ(TaskTypeFromKeyword(""), -1);
    EXPECT_EQ(TaskTypeFromKeyword(nullptr), -1);
}

} // namespace
