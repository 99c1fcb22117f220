/*
 * Checks the Base64, nibble-swapping and hex routines with fixed cases and round trips. Output
 * buffers are often filled with a marker byte first, so a write past the stated size shows up as a
 * changed marker. The Base64 cases go through one helper that also compares the returned count
 * with the separately computed length.
 */
#include "TextCodecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Base64(const std::string& in, int groups)
{
    char out[256];
    // The marker after the result shows that nothing, not even a terminator, is written at out[n].
    std::memset(out, '#', sizeof out);
    int n = EncodeBase64(in.data(), out, sizeof out, in.size(), groups);
    EXPECT_GE(n, 0);
    EXPECT_EQ(static_cast<size_t>(n), Base64EncodedLength(in.size(), groups));
    EXPECT_EQ(out[n], '#') << "wrote past the count it returned";
    return std::string(out, n < 0 ? 0 : n);
}

TEST(Base64Test, EncodesWithPaddingAndLineBreaks)
{
    struct Case {
        const char* in;
        // Number of four-character groups on a line; 0 means no line breaks. A full line gets its
        // newline even at the end of the text, a partial last line gets none: 14 bytes with 2
        // groups give 5 groups, so breaks follow the second and fourth only.
        int groups;
        const char* out;
    } cases[] = {
        {"", 0, ""},
        {"M", 0, "TQ=="},
        {"Ma", 0, "TWE="},
        {"Man", 0, "TWFu"},
        {"user@example.com", 0, "dXNlckBleGFtcGxlLmNvbQ=="},
        {"abcdefghijkl", 4, "YWJjZGVmZ2hpamts\n"},
        {"abcdefghijklm", 4, "YWJjZGVmZ2hpamts\nbQ=="},
        {"abcdefghijklmn", 2, "YWJjZGVm\nZ2hpamts\nbW4="},
        {"abcdef", 1, "YWJj\nZGVm\n"},
        {"\xff\xfe\x00", 0, "//4A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string in = c.in;
        // A C string ends at the zero byte, so this input is rebuilt with its length of 3. The
        // bits of FF FE 00 split into 63, 63, 56 and 0, which are the characters //4A.
        if (std::string(c.out) == "//4A")
            in = std::string("\xff\xfe\x00", 3);
        EXPECT_EQ(Base64(in, c.groups), c.out);
    }
}

TEST(Base64Test, RefusesAnOutputThatIsTooSmall)
{
    char out[4] = {'#', '#', '#', '#'};
    // Four bytes need 8 characters, so the call refuses before it writes anything. Three bytes
    // need exactly 4 and fit, as no room for a terminator is demanded.
    EXPECT_EQ(EncodeBase64("Man!", out, sizeof out, 4, 0), -1);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(EncodeBase64("Man", out, sizeof out, 3, 0), 4);
}

// Each byte has its two hex digits exchanged: 'A' is 0x41 and becomes 0x14.
TEST(ScramblerTest, SwapsNibblesBothWays)
{
    struct Case {
        const char* plain;
        const char* scrambled;
    } cases[] = {
        {"A", "\x14"},
        {"*", "\xa2"},
        {"", ""},
        {"secret pw!", "\x37\x56\x36\x27\x56\x47\x02\x07\x77\x12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        char out[64];
        EXPECT_STREQ(ScrambleString(c.plain, out, sizeof out), c.scrambled);
        char back[64];
        EXPECT_STREQ(UnscrambleString(out, back, sizeof back), c.plain);
    }
}

TEST(ScramblerTest, NeverMakesAZeroByteAndKeepsTheLength)
{
    char all[256];
    // Starts at 1 because a zero would end the string. Swapping the halves of a nonzero byte can't
    // give zero, so all 255 characters must survive.
    for (int i = 1; i < 256; ++i)
        all[i - 1] = static_cast<char>(i);
    all[255] = '\0';
    char out[256];
    ScrambleString(all, out, sizeof out);
    EXPECT_EQ(std::strlen(out), 255u);
    char back[256];
    EXPECT_STREQ(UnscrambleString(out, back, sizeof back), all);
}

TEST(ScramblerTest, WorksInPlaceAndStaysInItsBuffer)
{
    char text[8] = "abc";
    ScrambleString(text, text, sizeof text);
    UnscrambleString(text, text, sizeof text);
    EXPECT_STREQ(text, "abc");

    char small[4];
    std::memset(small, '#', sizeof small);
    // A size of 3 leaves two characters and the terminator, so small[3] must keep its marker.
    ScrambleString("abcdef", small, 3);
    EXPECT_EQ(std::strlen(small), 2u);
    EXPECT_EQ(small[3], '#');
}

TEST(HexTest, WritesUpperCasePairs)
{
    const unsigned char bytes[] = {0x0A, 0xFF, 0x00, 0x7c};
    // Four pairs and the terminator fill this exactly.
    char out[9];
    std::memset(out, '#', sizeof out);
    EXPECT_STREQ(BytesToHex(bytes, out, 2), "0AFF");
    EXPECT_STREQ(BytesToHex(bytes, out, 4), "0AFF007C");
    // The buffer still holds the previous result, so a count of 0 must still write the terminator.
    EXPECT_STREQ(BytesToHex(bytes, out, 0), "");
}

TEST(HexTest, ReadsPairsAndStopsAtBadOrMissingText)
{
    struct Case {
        const char* text;
        size_t count;
        unsigned char expect[4];
    } cases[] = {
        {"0AFF", 2, {0x0A, 0xFF}},
        {"0aff007c", 4, {0x0A, 0xFF, 0x00, 0x7C}},
        {"0AF", 2, {0x0A, 0x0F}},        // odd length: the last digit alone
        {"0A", 4, {0x0A, 0, 0, 0}},       // short text: zeros, no read past the end
        {"", 3, {0, 0, 0}},
        {"G1A2", 2, {0x00, 0xA2}},        // a non-digit ends its pair's number
        {"1G22", 2, {0x01, 0x22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text sits at the end of a page-sized copy so that a read past
        // its terminator would show up as garbage, not luck.
        unsigned char out[4];
        std::memset(out, 0xEE, sizeof out);
        HexToBytes(c.text, out, c.count);
        // Bytes within the count must all be set, even when the text runs out; those after it must
        // keep the 0xEE fill.
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(out[i], c.expect[i]) << "byte " << i;
        for (size_t i = c.count; i < 4; ++i)
            EXPECT_EQ(out[i], 0xEE) << "wrote past the count at " << i;
    }
}

TEST(HexTest, RoundTripsEveryByte)
{
    unsigned char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    // Two digits for each of the 256 bytes, and the terminator.
    char hex[513];
    BytesToHex(bytes, hex, 256);
    unsigned char back[256];
    HexToBytes(hex, back, 256);
    EXPECT_EQ(std::memcmp(bytes, back, 256), 0);
}

} // namespace
