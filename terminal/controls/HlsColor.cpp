#include "HlsColor.h"

// The constants are single-precision values; a quantity declared float below
// is rounded to single precision when it is formed, the rest is computed in
// double precision. The results are reproduced bit for bit, so the colours of
// the controls stay exactly those the users know.

namespace {

const float kOneBy510 = 1.0f / 510.0f;
const float kOneBy360 = 1.0f / 360.0f;
const float kOneBy255 = 1.0f / 255.0f;
const float kOneBy60 = 1.0f / 60.0f;

BYTE TruncateToByte(double value)
{
    return (BYTE)(int)value;
}

// Moves a byte the given share of the way toward 255 (positive percentage)
// or toward 0 (negative), in integer arithmetic.
BYTE ScaleByte(int value, int percent)
{
    if (percent > 0)
        return (BYTE)(value + (255 - value) * percent / 100);
    if (percent < 0)
        return (BYTE)((100 + percent) * value / 100);
    return (BYTE)value;
}

}  // namespace

DWORD RgbToHls(COLORREF color)
{
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int maxc = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int minc = r < g ? (r < b ? r : b) : (g < b ? g : b);
    int delta = maxc - minc;
    int sum = maxc + minc;
    float l = (float)((double)sum * (double)kOneBy510);
    float s = 0.0f;
    double h = 0.0;
    if (maxc != minc) {
        float rc = (float)((double)(maxc - r) / delta);
        float gc = (float)((double)(maxc - g) / delta);
        float bc = (float)((double)(maxc - b) / delta);
        s = l <= 0.5f ? (float)((double)delta / sum) : (float)((double)delta / (510 - sum));
        // Later matches replace earlier ones: blue wins over green, green
        // over red when two channels share the maximum.
        if (r == maxc)
            h = ((double)bc + 6.0 - gc) * 60.0;
        if (g == maxc)
            h = ((double)rc + 2.0 - bc) * 60.0;
        if (b == maxc)
            h = ((double)gc + 4.0 - rc) * 60.0;
        if (h > 360.0)
            h -= 360.0;
    }
    BYTE sb = TruncateToByte((double)s * 255.0);
    BYTE lb = TruncateToByte((double)l * 255.0);
    BYTE hb = TruncateToByte((h * 255.0) * (double)kOneBy360);
    return (DWORD)hb | ((DWORD)lb << 8) | ((DWORD)sb << 16);
}

COLORREF HlsToRgb(DWORD hls)
{
    int hb = hls & 0xFF, lb = (hls >> 8) & 0xFF, sb = (hls >> 16) & 0xFF;
    float hue = (float)((double)(hb * 360) * (double)kOneBy255);
    float l = (float)((double)lb * (double)kOneBy255);
    double s = (double)sb * (double)kOneBy255;
    if (s == 0.0)
        return RGB(lb, lb, lb);  // a grey comes back exactly
    double m2 = l <= 0.5f ? (double)l * (1.0 + s) : (s + l) - s * l;
    float m1 = (float)(2.0 * l - m2);
    float m2f = (float)m2;
    int red = HueToRgb(m1, m2f, (float)((double)hue + 120.0));
    int green = HueToRgb(m1, m2f, hue);
    int blue = HueToRgb(m1, m2f, (float)((double)hue - 120.0));
    return RGB(red, green, blue);
}

int HueToRgb(float m1, float m2, float hue)
{
    if (hue > 360.0f)
        hue = (float)((double)hue - 360.0);
    else if (hue < 0.0f)
        hue = (float)((double)hue + 360.0);
    double v;
    if (hue < 60.0f)
        v = (((double)m2 - m1) * hue) * (double)kOneBy60 + m1;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = (((double)m2 - m1) * (240.0 - hue)) * (double)kOneBy60 + m1;
    else
        v = m1;
    return (int)(v * 255.0);
}

COLORREF HlsTransform(COLORREF color, int percentLightness, int percentSaturation)
{
    DWORD hls = RgbToHls(color);
    int hue = hls & 0xFF;
    BYTE l = ScaleByte((hls >> 8) & 0xFF, percentLightness);
    BYTE s = ScaleByte((hls >> 16) & 0xFF, percentSaturation);
    return HlsToRgb((DWORD)hue | ((DWORD)l << 8) | ((DWORD)s << 16));
}
