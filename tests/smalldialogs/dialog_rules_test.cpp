// The rules behind the small dialogs, without a display: tips read from a
// real tips file, the tip and schedule values in the registry, the texts of
// the system information rows and the common-controls version.
#include "DialogSettings.h"
#include "FileChoosers.h"
#include "SysInfoTexts.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "TipOfDayDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ReadTip gives this same text for a file that does not exist and for a file without the section
// of the wanted tip, so MissingSection and NoFile both compare against it.
const char kMissingTips[] = "The tips file \"tips.txt\" is absent.";

std::string WriteTipsFile(const std::string& folder, const std::string& body)
{
    // The name is appended without a separator, so folder must already end in one for the file to
    // land inside it.
    std::string path = folder + "tips.txt";
    // Binary mode keeps the \r\n of the bodies as written; text mode would turn it into \r\r\n.
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // ReadTip opens it.
    std::ofstream(path, std::ios::binary) << body;
    return path;
}

// With a count of 3 the valid indexes are 0 to 2.
const char kThreeTips[] =
    "[Info]\r\nTIPS=3\r\n[TIP0]\r\nTEXT=zero\r\n[TIP1]\r\nTEXT=one\r\n"
    "[TIP2]\r\nTEXT=two\r\n";

struct TipCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    const char* file;  // null: no tips file at all
    unsigned index;
    const char* text;
    // ReadTip takes the index by reference and writes the wrapped value back: 3 of 3 tips comes
    // back as 0.
    unsigned indexAfter;
};

class ReadTipCasesTest : public testing::TestWithParam<TipCase> {};

TEST_P(ReadTipCasesTest, ReadsTheTipTheIndexNamesAndWrapsPastTheCount)
{
    const TipCase& c = GetParam();
    std::string folder = TestScratchFolder("tips");
    // NoFile passes a path that this case never wrote, so it relies on the scratch folder holding
    // no tips.txt left by another case.
    std::string path = c.file ? WriteTipsFile(folder, c.file) : folder + "tips.txt";
    char text[CTipOfDayDlg::kTextSize];
    // A filler other than zero means that a missing terminator cannot be hidden by a buffer that
    // was zero beforehand.
    std::memset(text, '#', sizeof(text));
    unsigned index = c.index;
    // On char pointers EXPECT_EQ compares addresses: ReadTip must return the caller's own buffer.
    // The next check compares the contents.
    EXPECT_EQ(ReadTip(path.c_str(), text, index), text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(index, c.indexAfter);
}

// An index at or above the count becomes 0, so 3 and 7 of 3 tips both show "zero". 0xFFFFFFFF read
// as signed would be -1, below the count, and would not wrap. A missing or non-numeric count sends
// index 1 to tip 0 even though [TIP1] exists. In MissingSection index 1 is below the count of 2,
// so it stays 1 although its text is absent; in NoFile there is no count and 4 becomes 0. The
// doubled backslash in a\\nb puts a backslash and an n in the file, which come back as LF then CR.
INSTANTIATE_TEST_SUITE_P(
    TipsFile, ReadTipCasesTest,
    testing::Values(
        TipCase{"FirstTip", kThreeTips, 0, "zero", 0},
        TipCase{"LastTip", kThreeTips, 2, "two", 2},
        TipCase{"CountPastTheEnd", kThreeTips, 3, "zero", 0},
        TipCase{"FarPastTheEnd", kThreeTips, 7, "zero", 0},
        TipCase{"HugeIndexIsUnsigned", kThreeTips, 0xFFFFFFFFu, "zero", 0},
        TipCase{"NoCountAlwaysTipZero", "[TIP0]\r\nTEXT=only\r\n[TIP1]\r\nTEXT=never\r\n", 1,
                "only", 0},
        TipCase{"CountNotANumber", "[Info]\r\nTIPS=many\r\n[TIP0]\r\nTEXT=only\r\n", 0, "only",
                0},
        TipCase{"LineBreaksBecomeLfCr", "[Info]\r\nTIPS=1\r\n[TIP0]\r\nTEXT=a\\nb\\nc\r\n", 0,
                "a\n\rb\n\rc", 0},
        TipCase{"BackslashAloneStays", "[Info]\r\nTIPS=1\r\n[TIP0]\r\nTEXT=C:\\tips\\\r\n", 0,
                "C:\\tips\\", 0},
        TipCase{"MissingSection", "[Info]\r\nTIPS=2\r\n[TIP0]\r\nTEXT=zero\r\n", 1,
                kMissingTips, 1},
        TipCase{"NoFile", nullptr, 4, kMissingTips, 0}),
    [](const testing::TestParamInfo<TipCase>& param) { return std::string(param.param.name); });

TEST(ReadTipTest, ATipOfFullLengthStaysTerminated)
{
    std::string folder = TestScratchFolder("tips");
    // A single line of 5000 characters is more than the dialog's buffer holds, so the text must be
    // cut.
    std::string body = "[Info]\r\nTIPS=1\r\n[TIP0]\r\nTEXT=" + std::string(5000, 'x') + "\r\n";
    std::string path = WriteTipsFile(folder, body);
    // The 16 spare bytes behind the size ReadTip may use serve as a guard zone that shows a write
    // past the end.
    char text[CTipOfDayDlg::kTextSize + 16];
    std::memset(text, '#', sizeof(text));
    unsigned index = 0;
    ReadTip(path.c_str(), text, index);
    // One byte of the buffer goes to the terminator, which leaves kTextSize - 1 characters of
    // text.
    EXPECT_EQ(std::string(text), std::string(CTipOfDayDlg::kTextSize - 1, 'x'));
    EXPECT_EQ(text[CTipOfDayDlg::kTextSize], '#') << "nothing written past the buffer";
}

// The Terminal and Scheduler keys of the user, kept as they were.
class DialogSettingsTest : public testing::Test {
protected:
    CKeyKeeper m_terminal{HKEY_CURRENT_USER, kTerminalKeyPath};
    CKeyKeeper m_scheduler{HKEY_CURRENT_USER, kSchedulerKeyPath};

    static void SetRaw(const char* name, DWORD type, const std::vector<BYTE>& data)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on and fails
        // in its own checks. ASSERT also requires the helper to return void.
        ASSERT_EQ(SetRawValue(HKEY_CURRENT_USER, kTerminalKeyPath, name, type, data),
                  ERROR_SUCCESS);
    }
    static std::vector<BYTE> GetRaw(const char* path, const char* name, DWORD& type)
    {
        return GetRawValue(HKEY_CURRENT_USER, path, name, &type);
    }
};

TEST_F(DialogSettingsTest, WritesTheIndexAsDwordAndTheChoiceAsFourBinaryBytes)
{
    TipSettings settings;
    settings.nextTip = 5;
    settings.showAtStart = 0;
    ASSERT_EQ(WriteTipSettings(settings), ERROR_SUCCESS);
    DWORD type = 0;
    // The bytes are compared raw and not only through ReadTipSettings, because a writer and a
    // reader that agreed on a wrong format would pass a round trip. 5 is stored low byte first.
    EXPECT_EQ(GetRaw(kTerminalKeyPath, "nTip", type), (std::vector<BYTE>{5, 0, 0, 0}));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(GetRaw(kTerminalKeyPath, "TipsAtStart", type), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    TipSettings read = ReadTipSettings();
    EXPECT_EQ(read.nextTip, 5u);
    EXPECT_EQ(read.showAtStart, 0);
}

TEST_F(DialogSettingsTest, ValuesOfAnotherTypeOrSizeCountAsMissing)
{
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // Each row has either the wrong type with four bytes or a wrong length. The data differ from
    // the defaults on purpose: an accepted value would give tip 3 instead of 0, or choice 0
    // instead of 1.
    const Case cases[] = {
        {"nTip", REG_BINARY, {3, 0, 0, 0}},
        {"nTip", REG_QWORD, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"TipsAtStart", REG_DWORD, {0, 0, 0, 0}},
        {"TipsAtStart", REG_BINARY, {0, 0, 0}},
        {"TipsAtStart", REG_BINARY, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.data.size()) + " bytes");
        // Both values go before each row, so the row's value is the only one present. The results
        // are ignored because a value may already be gone.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kTerminalKeyPath, "nTip");
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kTerminalKeyPath, "TipsAtStart");
        SetRaw(c.name, c.type, c.data);
        TipSettings read = ReadTipSettings();
        EXPECT_EQ(read.nextTip, 0u);
        EXPECT_EQ(read.showAtStart, 1);
    }
}

TEST_F(DialogSettingsTest, NoTerminalKeyGivesTheDefaults)
{
    // This removes the key itself, where the test above leaves the key and only lacks usable
    // values.
    RegDeleteTreeA(HKEY_CURRENT_USER, kTerminalKeyPath);
    TipSettings read = ReadTipSettings();
    EXPECT_EQ(read.nextTip, 0u);
    EXPECT_EQ(read.showAtStart, 1);
}

TEST_F(DialogSettingsTest, TheScheduleFileIsStoredWithItsTerminatingZero)
{
    const char path[] = "C:\\Program Files\\Zub Scheduler\\guest.zsf";
    ASSERT_EQ(WriteUserScheduleFile(path), ERROR_SUCCESS);
    DWORD type = 0;
    std::vector<BYTE> data = GetRaw(kSchedulerKeyPath, "DAT", type);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    // sizeof of the array counts its terminating zero, so the expected bytes include it.
    EXPECT_EQ(data, std::vector<BYTE>(path, path + sizeof(path)));
}

TEST(SysInfoTextsTest, MemoryIsMegabytesPlusOne)
{
    // The size is divided by 1048576, rounded down, and one is added: 255.5 MB gives 255 + 1 =
    // 256, while exactly 256 MB gives 257.
    const std::pair<DWORDLONG, const char*> cases[] = {
        {255ull * 1048576 + 524288, "256Mb"},  // 255.5 MB
        {268435456ull, "257Mb"},               // exactly 256 MB
        {0, "1Mb"},
        {16ull * 1024 * 1048576, "16385Mb"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatRamText(bytes), text) << bytes;
}

TEST(SysInfoTextsTest, ProcessorLine)
{
    struct Case {
        WORD architecture;
        WORD reserved;
        DWORD type;
        DWORD count;
        const char* text;
    };
    // The processor type supplies the word and the processor count the number in brackets. A
    // nonzero reserved word turns even a Pentium into "Unknown", and so does an architecture other
    // than Intel or AMD64, without a count.
    const Case cases[] = {
        {PROCESSOR_ARCHITECTURE_INTEL, 0, PROCESSOR_INTEL_PENTIUM, 1, "Pentium (1)"},
        {PROCESSOR_ARCHITECTURE_INTEL, 0, PROCESSOR_INTEL_486, 2, "486 (2)"},
        {PROCESSOR_ARCHITECTURE_AMD64, 0, PROCESSOR_AMD_X8664, 8, "8664 (8)"},
        {PROCESSOR_ARCHITECTURE_INTEL, 1, PROCESSOR_INTEL_PENTIUM, 1, "Unknown"},
        {PROCESSOR_ARCHITECTURE_IA64, 0, PROCESSOR_INTEL_IA64, 2, "Unknown"},
        {PROCESSOR_ARCHITECTURE_ARM, 0, 0, 4, "Unknown"},
    };
    for (const Case& c : cases) {
        SYSTEM_INFO info = {};
        info.wProcessorArchitecture = c.architecture;
        info.wReserved = c.reserved;
        info.dwProcessorType = c.type;
        info.dwNumberOfProcessors = c.count;
        EXPECT_EQ(FormatCpuText(info), c.text);
    }
}

TEST(SysInfoTextsTest, OperatingSystemLine)
{
    OSVERSIONINFOA nt = {};
    nt.dwPlatformId = VER_PLATFORM_WIN32_NT;
    nt.dwMajorVersion = 5;
    nt.dwMinorVersion = 1;
    nt.dwBuildNumber = 2600;
    lstrcpyA(nt.szCSDVersion, "Service Pack 2");
    // \xAE is the registered sign as one byte of the Windows-1252 code page. The service pack
    // follows the build after a space, and that space stays when there is no service pack, as the
    // second case shows.
    EXPECT_EQ(FormatOsText(nt), "MS Windows\xAE NT/2000/XP, Version 5.1, Build 2600 Service Pack 2");
    OSVERSIONINFOA me = {};
    me.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    me.dwMajorVersion = 4;
    me.dwMinorVersion = 90;
    // The high word 0x045A holds 4 and 90; the low word 0x0BB8 is the build, 3000.
    me.dwBuildNumber = 0x045A0BB8;  // Windows 9x keeps the version in the high word
    EXPECT_EQ(FormatOsText(me), "MS Windows\xAE 95/98/Me, Version 4.90, Build 3000 ");
}

TEST(SysInfoTextsTest, ClockLineNamesSundayLast)
{
    const std::string months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string days[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // The third field of SYSTEMTIME is the day of the week with Sunday as 0, but days starts on
    // Monday. Sunday must therefore map to index 6 and Monday, 1, to index 0.
    SYSTEMTIME sunday = {2005, 3, 0, 20, 7, 5, 9, 0};
    EXPECT_EQ(FormatClockText(sunday, months, days), "20 Mar 2005, Su, 07:05:09");
    SYSTEMTIME monday = {2026, 12, 1, 7, 23, 59, 0, 0};
    EXPECT_EQ(FormatClockText(monday, months, days), "07 Dec 2026, Mo, 23:59:00");
}

TEST(Comctl32VersionTest, IsTheSystemLibrarysFileVersion)
{
    // The version is one number, major times 100 plus minor, so 5.81 is 581 and the lower bound
    // 470 means 4.70. Only Wine's ntdll exports wine_get_version, which tells the two systems
    // apart.
    int version = GetComctl32Version();
    // Wine's comctl32 in the system folder reports 5.81.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        EXPECT_EQ(version, 581);
    else
        EXPECT_GE(version, 470);
}

}  // namespace
