/*
 * Checks the colour conversions against fixed values: RGB to packed HLS, back again, and the
 * lightness and saturation shift that goes through both. Components run from 0 to 255 and
 * fractions are cut off, so colours may come back slightly changed while greys must not.
 */
#include "HlsColor.h"

#include <gtest/gtest.h>

namespace {

// Hue sits in the low byte, lightness in the next and saturation in the third; 360 degrees of hue
// map to 255. Arguments must stay within 0 to 255 or they spill into the neighbouring byte.
DWORD Hls(int h, int l, int s)
{
    return (DWORD)h | ((DWORD)l << 8) | ((DWORD)s << 16);
}

TEST(HlsColorTest, RgbToHlsGivesTheKnownValues)
{
    struct Case { COLORREF rgb; DWORD hls; } cases[] = {
        {RGB(255, 0, 0), Hls(255, 127, 255)},   // 360 degrees, not 0
        {RGB(255, 255, 255), Hls(0, 255, 0)},
        {RGB(128, 128, 128), Hls(0, 128, 0)},
        {RGB(10, 36, 106), Hls(158, 58, 211)},
        {RGB(0, 0, 0), Hls(0, 0, 0)},
        // Two channels share the maximum: blue wins over green, green over red.
        {RGB(0, 255, 255), Hls(127, 127, 255)},
        {RGB(255, 255, 0), Hls(42, 127, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "rgb " << c.rgb);
        EXPECT_EQ(RgbToHls(c.rgb), c.hls);
    }
}

TEST(HlsColorTest, HlsToRgbIsNotExactForColours)
{
    // Hue 158 means about 223.06 degrees where the true angle is 223.75, so green returns as 37
    // instead of 36. Blue comes out just under 106 and is cut to 105.
    EXPECT_EQ(HlsToRgb(Hls(158, 58, 211)), RGB(10, 37, 105));
}

TEST(HlsColorTest, AllGreysRoundTripExactly)
{
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        COLORREF grey = RGB(v, v, v);
        DWORD hls = RgbToHls(grey);
        EXPECT_EQ(hls & 0xFF, 0u);
        EXPECT_EQ(hls >> 16, 0u);
        EXPECT_EQ(HlsToRgb(hls), grey);
        EXPECT_EQ(HlsTransform(grey, 0, 0), grey);
    }
}

TEST(HlsColorTest, TransformGivesTheKnownColours)
{
    // l and s are percentages of the way left to go: positive towards 255, negative towards 0.
    // White at -27 gives 255 - 68.85, cut to 186.
    struct Case { COLORREF in; int l, s; COLORREF out; } cases[] = {
        {RGB(10, 36, 106), 70, -57, RGB(173, 185, 216)},   // hot fill
        {RGB(10, 36, 106), 50, -50, RGB(115, 138, 196)},   // pressed fill
        {RGB(212, 208, 200), 20, 0, RGB(219, 216, 210)},
        {RGB(255, 255, 255), -27, 0, RGB(186, 186, 186)},
        {RGB(128, 128, 128), 50, 10, RGB(197, 184, 184)},  // a grey tinted toward red
        {RGB(200, 100, 50), -100, 0, RGB(0, 0, 0)},
        {RGB(200, 100, 50), 100, 0, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.in << " " << std::dec << c.l << "," << c.s);
        EXPECT_EQ(HlsTransform(c.in, c.l, c.s), c.out);
    }
}

TEST(HlsColorTest, HueToRgbCoversEverySegment)
{
    // m1 0.2, m2 0.8: rising below 60, flat to 180, falling to 240, low after.
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 0.0f), 51);
    // Halfway up the slope: 0.2 + 0.6 * 30 / 60 = 0.5, and 127.5 is cut to 127.
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 30.0f), 127);
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 120.0f), 204);
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 210.0f), 127);
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 300.0f), 51);
    // Outside 0-360 the hue wraps once.
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, 390.0f), HueToRgb(0.2f, 0.8f, 30.0f));
    EXPECT_EQ(HueToRgb(0.2f, 0.8f, -60.0f), HueToRgb(0.2f, 0.8f, 300.0f));
}

}  // namespace
