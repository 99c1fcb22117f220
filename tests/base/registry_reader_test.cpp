// The typed registry readers: each rule's type, size and range checks, on a
// scratch key of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegistryKey.h"
#include "RegistryReader.h"
#include "TestRegistry.h"

namespace {

class RegistryReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An earlier run that broke off may have left values behind. The tree is deleted first, so
        // a value counted as missing really is missing.
        m_path = TestScratchKeyPath();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        ASSERT_EQ(ERROR_SUCCESS, m_key.Create(HKEY_CURRENT_USER, m_path.c_str(), KEY_ALL_ACCESS));
    }
    void TearDown() override
    {
        // Windows keeps a deleted key in a pending state while a handle to it is open, so the
        // handle is closed before the tree is deleted.
        m_key.Close();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    }
    // Stores the bytes exactly as given, with no terminator added and no check of size against
    // type. That produces values the typed writers would not, such as a REG_DWORD of two bytes. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void SetRaw(const char* name, DWORD type, const std::vector<BYTE>& data)
    {
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(m_key.Get(), name, 0, type, data.data(),
                                                  static_cast<DWORD>(data.size())));
    }

    std::string m_path;
    RegistryKey m_key;
};

TEST_F(RegistryReaderTest, NumbersByTheirRule)
{
    constexpr DwordRule kMinutes{.name = "Minutes", .defaultValue = 10, .low = 1, .high = 60};
    constexpr DwordRule kFlag{.name = "Flag", .defaultValue = 1, .flag = true};
    constexpr DwordRule kAnyType{.name = "Any", .defaultValue = 0, .flag = true, .anyType = true};
    const RegistryReader reader(m_key.Get());

    struct Case {
        const char* what;
        // A reference to one of the rules above, which live until the end of the test.
        const DwordRule& rule;
        DWORD type;
        std::vector<BYTE> data;
        int32_t expected;
        bool taken;
    };
    // The bytes are in little-endian order: {60, 0, 0, 0} is 60 and {0xFB, 0xFF, 0xFF, 0xFF} is
    // -5. The refused rows expect the rule's default, 10 for Minutes, and taken is false for them.
    // The flag rows turn 7 and 2 into 1.
    const Case cases[] = {
        {"in range", kMinutes, REG_DWORD, {60, 0, 0, 0}, 60, true},
        {"above the range", kMinutes, REG_DWORD, {61, 0, 0, 0}, 10, false},
        {"zero", kMinutes, REG_DWORD, {0, 0, 0, 0}, 10, false},
        {"negative", kMinutes, REG_DWORD, {0xFB, 0xFF, 0xFF, 0xFF}, 10, false},
        {"binary of four bytes", kMinutes, REG_BINARY, {5, 0, 0, 0}, 10, false},
        {"two bytes", kMinutes, REG_DWORD, {5, 0}, 10, false},
        {"flag made 0 or 1", kFlag, REG_DWORD, {7, 0, 0, 0}, 1, true},
        {"flag off", kFlag, REG_DWORD, {0, 0, 0, 0}, 0, true},
        {"any type of four bytes", kAnyType, REG_BINARY, {2, 0, 0, 0}, 1, true},
        {"any type, eight bytes", kAnyType, REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw(c.rule.name, c.type, c.data);
        // -99 is neither a default nor a stored number, so it shows that TryDword fills in the
        // default even when it returns false.
        int32_t value = -99;
        EXPECT_EQ(reader.TryDword(c.rule, value), c.taken);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(reader.Dword(c.rule), c.expected);
    }
    // Missing, and a reader without a key.
    EXPECT_EQ(reader.Dword({.name = "Missing", .defaultValue = 4}), 4);
    EXPECT_EQ(RegistryReader(nullptr).Dword(kMinutes), 10);
}

TEST_F(RegistryReaderTest, TextsByTheirRule)
{
    // The size counts the terminator, so a rule of 8 takes at most seven characters.
    constexpr TextRule kPath{.name = "Path", .size = 8, .trim = true};
    constexpr TextRule kExact{.name = "Exact", .size = 8};
    const RegistryReader reader(m_key.Get());
    std::string text;

    ASSERT_EQ(ERROR_SUCCESS, m_key.SetText("Path", "  abc  "));
    EXPECT_TRUE(reader.Text(kPath, text));
    EXPECT_EQ(text, "abc");
    ASSERT_EQ(ERROR_SUCCESS, m_key.SetText("Exact", "  abc  "));
    EXPECT_TRUE(reader.Text(kExact, text));
    EXPECT_EQ(text, "  abc  ");

    // Seven characters fit a room of eight; eight do not.
    ASSERT_EQ(ERROR_SUCCESS, m_key.SetText("Exact", "1234567"));
    EXPECT_TRUE(reader.Text(kExact, text));
    ASSERT_EQ(ERROR_SUCCESS, m_key.SetText("Exact", "12345678"));
    EXPECT_FALSE(reader.Text(kExact, text));
    // A refused text empties the output, so the "1234567" of the read before does not linger.
    EXPECT_EQ(text, "");
    // Stored without its terminator: seven still fit, eight do not.
    SetRaw("Exact", REG_SZ, {'1', '2', '3', '4', '5', '6', '7'});
    // The stored bytes end without a zero, so the reader must find the end of the text from the
    // value's size.
    EXPECT_TRUE(reader.Text(kExact, text));
    EXPECT_EQ(text, "1234567");
    SetRaw("Exact", REG_SZ, {'1', '2', '3', '4', '5', '6', '7', '8'});
    EXPECT_FALSE(reader.Text(kExact, text));
    // Another type.
    SetRaw("Exact", REG_EXPAND_SZ, {'a', 0});
    EXPECT_FALSE(reader.Text(kExact, text));

    // A fixed buffer too small for a text the rule takes counts as missing.
    ASSERT_EQ(ERROR_SUCCESS, m_key.SetText("Exact", "abcdef"));
    // "abcdef" needs seven bytes with its terminator. It passes the rule's 8 but not this buffer's
    // 4, and the buffer becomes empty instead of holding "abc".
    char small[4] = "xyz";
    EXPECT_FALSE(reader.Text(kExact, small, sizeof(small)));
    EXPECT_STREQ(small, "");
    char room[8];
    EXPECT_TRUE(reader.Text(kExact, room, sizeof(room)));
    EXPECT_STREQ(room, "abcdef");
}

TEST_F(RegistryReaderTest, BinariesOfExactlyTheirSize)
{
    const RegistryReader reader(m_key.Get());
    // The nines are a marker: a refused read must leave the caller's bytes alone, unlike the text
    // readers, which empty their output.
    BYTE data[4] = {9, 9, 9, 9};
    SetRaw("Block", REG_BINARY, {1, 2, 3});
    EXPECT_FALSE(reader.Binary("Block", data, sizeof(data)));
    EXPECT_EQ(data[0], 9);
    // The size is now right and only the type differs, so this refusal comes from the type check.
    SetRaw("Block", REG_DWORD, {1, 2, 3, 4});
    EXPECT_FALSE(reader.Binary("Block", data, sizeof(data)));
    SetRaw("Block", REG_BINARY, {1, 2, 3, 4});
    EXPECT_TRUE(reader.Binary("Block", data, sizeof(data)));
    EXPECT_EQ(data[3], 4);
}

TEST_F(RegistryReaderTest, KeyWritersAndDeletingAMissingValue)
{
    EXPECT_EQ(ERROR_SUCCESS, m_key.SetDword("Number", 42));
    EXPECT_EQ(RegistryReader(m_key.Get()).Dword({.name = "Number", .defaultValue = 0}), 42);
    EXPECT_EQ(ERROR_SUCCESS, m_key.DeleteValue("Number"));
    // The value is already gone, and deleting it again still counts as success.
    EXPECT_EQ(ERROR_SUCCESS, m_key.DeleteValue("Number"));
    RegistryKey missing;
    EXPECT_NE(ERROR_SUCCESS, missing.Open(HKEY_CURRENT_USER, (m_path + "\\none").c_str()));
    EXPECT_FALSE(missing);
}

}  // namespace
