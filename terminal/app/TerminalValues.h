// The values of the Terminal's own key: each value's rule and default, written
// once here for the settings store and for the defaults of TerminalSettings.
#pragma once

#include <windows.h>

#include <array>

#include "RegistryReader.h"

namespace TerminalValues {

constexpr const char kTerminalKeyPath[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";

// The window rectangle; the store also refuses a value above the screen's
// width or height (compared unsigned, so negative numbers are refused too).
constexpr DwordRule kWindowX{.name = "WindowX", .defaultValue = 45, .low = 0};
constexpr DwordRule kWindowY{.name = "WindowY", .defaultValue = 15, .low = 0};
constexpr DwordRule kWindowW{.name = "WindowW", .defaultValue = 575, .low = 0};
constexpr DwordRule kWindowH{.name = "WindowH", .defaultValue = 340, .low = 0};

constexpr DwordRule kView{.name = "View", .defaultValue = 0, .low = 0, .high = 2};
constexpr DwordRule kGrid{.name = "Grid", .defaultValue = 1, .flag = true};
constexpr DwordRule kResetSched{.name = "ResetSched", .defaultValue = 1, .flag = true};
constexpr DwordRule kSort{.name = "Sort", .defaultValue = 0};
constexpr DwordRule kActiveSched{.name = "ActiveSched", .defaultValue = 0};
constexpr DwordRule kDefColors{.name = "DefColors", .defaultValue = 1, .flag = true};
constexpr DwordRule kUseColors{.name = "UseColors", .defaultValue = 0, .flag = true};
constexpr DwordRule kOneTouch{.name = "OneTouch", .defaultValue = 0, .flag = true};
constexpr DwordRule kAutoQuote{.name = "AutoQuote", .defaultValue = 1, .flag = true};
constexpr DwordRule kTBText{.name = "TBText", .defaultValue = 1, .flag = true};
constexpr DwordRule kRLabs{.name = "RLabs", .defaultValue = 1, .flag = true};
constexpr DwordRule kMTBS{.name = "MTBS", .defaultValue = 0, .flag = true};
constexpr DwordRule kLTBS{.name = "LTBS", .defaultValue = 0, .flag = true};
constexpr DwordRule kWMark{.name = "WMark", .defaultValue = 1, .flag = true};
constexpr DwordRule kDBR{.name = "DBR", .defaultValue = 1, .flag = true};

// The colours of the task list: "TextColor" -1 means none stored.
constexpr COLORREF kNoTextColor = static_cast<COLORREF>(-1);
constexpr COLORREF kDefaultTextColor = 0xFF0000;
constexpr COLORREF kDefaultBkColor = 0xFFFFFF;

// Column widths: any of the eight unusable sets "TaskW" to -1 (default widths).
constexpr int32_t kDefaultColumnWidths = -1;
constexpr const char* kColumnWidthNames[8] = {"TaskW",  "DateW",  "TimeW", "MonthW",
                                              "CommW",  "SFoldW", "IntW",  "LRW"};

// The highlight colours: ten backgrounds, then the texts of the first nine.
constexpr DWORD kColorHLSize = 19 * sizeof(COLORREF);
constexpr COLORREF kHighlightBackground = 0xFFFFFF;
constexpr COLORREF kHighlightText = 0xFF0000;       // the first five texts
constexpr COLORREF kHighlightInactiveText = 0xA00000;  // the last four

constexpr std::array<COLORREF, 19> DefaultHighlightColors()
{
    std::array<COLORREF, 19> colors{};
    for (int i = 0; i < 10; ++i)
        colors[i] = kHighlightBackground;
    for (int i = 10; i < 15; ++i)
        colors[i] = kHighlightText;
    for (int i = 15; i < 19; ++i)
        colors[i] = kHighlightInactiveText;
    return colors;
}

constexpr std::array<int32_t, 8> kDefaultColOrder = {-1, 0, 0, 0, 0, 0, 0, 0};
constexpr DWORD kColOrderSize = 8 * sizeof(int32_t);
constexpr DWORD kConfirmSize = 8;
constexpr DWORD kRBLayoutSize = 9;
constexpr std::array<BYTE, kRBLayoutSize> kDefaultRBLayout = {0, 1, 2, 0, 1, 1, 1, 1, 1};

// The task list font; "FontH", "FontW" or "FontFc" unusable: the system's
// icon-title font is used and not stored.
constexpr DwordRule kFontH{.name = "FontH", .defaultValue = 0};
constexpr DwordRule kFontW{.name = "FontW", .defaultValue = 0};
constexpr DwordRule kFontEsc{.name = "FontEsc", .defaultValue = 0};
constexpr DwordRule kFontOr{.name = "FontOr", .defaultValue = 0};
constexpr DwordRule kFontWg{.name = "FontWg", .defaultValue = FW_NORMAL};
constexpr TextRule kFontFc{.name = "FontFc", .size = LF_FACESIZE};

}  // namespace TerminalValues
