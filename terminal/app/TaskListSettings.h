// The settings the task list and the schedule commands work with, handed in
// by their owner (the main window copies them from the Terminal's settings
// and reads back Sort and View when it closes).
#pragma once

#include <windows.h>

// Indices into TaskListSettings::ColorHL.
constexpr int kColorAllTasksBack = 0;
constexpr int kColorActiveBackFirst = 1;    // + task type
constexpr int kColorInactiveBackFirst = 5;  // + task type
constexpr int kColorUnusedArea = 9;
constexpr int kColorAllTasksText = 10;
constexpr int kColorActiveTextFirst = 11;   // + task type
constexpr int kColorInactiveTextFirst = 15; // + task type
constexpr int kColorCount = 19;

// View modes.
constexpr int kViewDetails = 0;
constexpr int kViewList = 1;
constexpr int kViewLargeIcons = 2;

struct TaskListSettings {
    int AMPM = 0;         // 12-hour clock with AM/PM
    int ActiveSched = 0;  // the shown schedule: 0 User, 1 System
    int Sort = 0;         // sort code, 0-15
    int View = kViewDetails;
    int DefColors = 1;    // the list's normal colours
    int UseColors = 0;    // rows coloured by state and type
    COLORREF ColorHL[kColorCount] = {};
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int DateOrder = 0;    // the locale's date order: 0 month, 1 day, 2 year first
    // Handed on to the task dialogs.
    int OneTouch = 0;
    int AutoQuote = 0;
    int XPLook = 0;
    int ResetSched = 0;
};
