// The days-of-month normaliser and the bit-mask order of the task list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BitMasks.h"
#include "DaysOfMonth.h"

namespace {

TEST(DaysOfMonthTest, NormalForm)
{
    struct Case {
        const char* text;
        const char* normal;
    };
    const Case cases[] = {
        {"1;5 - 9, 12", "01,05-09,12"}, {"31", "31"},       {"0", "0"},
        {"7", "07"},                    {"", ""},           {"10,1", "10,01"},
        {" 3 ; 4 ", "03,04"},           {"1-31", "01-31"},  {"05", "05"},
    };
    for (const Case& c : cases) {
        char text[kDaysOfMonthSize];
        std::strcpy(text, c.text);
        EXPECT_TRUE(NormalizeDaysOfMonth(text)) << c.text;
        EXPECT_STREQ(text, c.normal) << c.text;
    }
}

TEST(DaysOfMonthTest, TextThatDoesNotFitIsRefusedUnchanged)
{
    // 31 single days: 77 characters as typed, 92 in the normal form.
    std::string days;
    for (int i = 0; i < 31; ++i)
        days += std::string(i ? "," : "") + std::to_string(1 + i % 9) + (i % 2 ? "" : " ");
    ASSERT_LT(days.size(), kDaysOfMonthSize);
    char text[kDaysOfMonthSize];
    std::strcpy(text, days.c_str());
    EXPECT_FALSE(NormalizeDaysOfMonth(text));
    EXPECT_EQ(std::string(text), days);

    // Exactly 89 characters after normalising still fit.
    std::string fits = "1";
    for (int i = 0; i < 29; ++i)
        fits += ",10";
    std::strcpy(text, fits.c_str());
    ASSERT_TRUE(NormalizeDaysOfMonth(text));
    EXPECT_EQ(std::strlen(text), 89u);
    EXPECT_EQ(std::string(text), "0" + fits);
}

TEST(BitMasksTest, LowestDifferingBitDecides)
{
    struct Case {
        uint32_t a;
        uint32_t b;
        int sign;
    };
    const Case cases[] = {
        {0x02, 0x01, -1}, {0x01, 0x02, 1},  {0x05, 0x05, 0},         {0, 0, 0},
        {0x03, 0x02, 1},  {0x80000000u, 0, -1}, {0, 0x80000000u, 1}, {0xFFFFFFFFu, 0x7FFFFFFFu, -1},
    };
    for (const Case& c : cases) {
        const int result = CompareBitMasks(c.a, c.b);
        const int sign = result > 0 ? 1 : result < 0 ? -1 : 0;
        EXPECT_EQ(sign, c.sign) << std::hex << c.a << " " << c.b;
        // Swapping the masks swaps the order.
        const int swapped = CompareBitMasks(c.b, c.a);
        EXPECT_EQ(swapped > 0 ? 1 : swapped < 0 ? -1 : 0, -c.sign);
    }
}

}  // namespace
