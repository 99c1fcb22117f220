// Colour model conversion between RGB and packed hue/lightness/saturation, and
// the lighten/darken transform the flat controls derive their colours with.
// A packed HLS value holds hue in bits 0-7, lightness in 8-15 and saturation
// in 16-23, each 0-255 (hue 0-255 stands for 0-360 degrees).
#pragma once

#include <windows.h>

[[nodiscard]] DWORD RgbToHls(COLORREF color);
[[nodiscard]] COLORREF HlsToRgb(DWORD hls);
[[nodiscard]] int HueToRgb(float m1, float m2, float hue);
[[nodiscard]] COLORREF HlsTransform(COLORREF color, int percentLightness, int percentSaturation);
