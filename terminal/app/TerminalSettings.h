// TerminalSettings: the Terminal's settings block, the image of the values
// under "SOFTWARE\Dovrin\Zub Scheduler 4\Terminal" and of the Scheduler keys
// that the main window needs, followed by the task command given with
// "/ADD ".
#pragma once

#include "StartupSwitches.h"

#include <windows.h>

constexpr size_t kSettingsPathSize = 1300;

struct TerminalSettings {
    int WindowX = 45;
    int WindowY = 15;
    int WindowW = 575;
    int WindowH = 340;
    int TaskW = -1, DateW = 120, TimeW = 48, IntW = 69, CommW = 198;
    int MonthW = 48, SFoldW = 40, LRW = 100;
    int NoSchedule = 0;
    int OneInst = 1;
    int View = 0;
    int Sort = 0;
    int Grid = 1;
    int ActiveSched = 0;
    int OneTouch = 0;
    int ColOrder[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    BYTE XPLook = 1;
    char UserDAT[kSettingsPathSize] = "";
    char SystemDAT[kSettingsPathSize] = "";
    char AddCommand[kAddCommandSize] = "";
    int AddFlag = 0;
};

// Reads the Terminal key and the schedule paths; sets NoSchedule when the
// user has no stored "DAT". 0.
int ReadAllSettings(TerminalSettings& settings);
// Writes the Terminal key's values; 0, or 1 when the key cannot be created.
int WriteTerminalSettings(const TerminalSettings& settings);
