// The Terminal's one in-memory image of its own settings and of the values of
// both schedules that the Terminal shows. A plain record copied by value: the
// start-up code, the main frame and the Options command each hold a copy.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "MailNotifySettings.h"
#include "SchedulerValues.h"
#include "TerminalValues.h"

// Room of the schedule, log and sound paths, terminator included.
constexpr size_t kTerminalPathSize = 1300;
// Room of the task command given with "/ADD ".
constexpr size_t kAddCommandSize = 1024;
// Columns of the task list and colours of the highlight table.
constexpr int kTaskListColumns = 8;
constexpr int kHighlightColors = 19;
// The bar layout: three band positions, then a new-row and a shown flag each.
constexpr int kBarLayoutSize = 9;

// Flags hold 0 or 1. Values that exist once per schedule come in pairs; the
// shared slots (Active, Warn, RepErr, AMPM) hold what the last reader read.
struct TerminalSettings {
    COLORREF TextColor = TerminalValues::kDefaultTextColor;  // -1: no stored colours
    COLORREF BkColor = TerminalValues::kDefaultBkColor;
    int32_t WindowX = TerminalValues::kWindowX.defaultValue;   // all four 1: maximised, all four 2: minimised
    int32_t WindowY = TerminalValues::kWindowY.defaultValue;
    int32_t WindowW = TerminalValues::kWindowW.defaultValue;
    int32_t WindowH = TerminalValues::kWindowH.defaultValue;
    int32_t TaskW = TerminalValues::kDefaultColumnWidths;  // -1: the task list's default widths
    int32_t DateW = 0;
    int32_t TimeW = 0;
    int32_t IntW = 0;
    int32_t CommW = 0;
    int32_t UserAutoStart = SchedulerValues::kAutoStart.defaultValue;
    int32_t Active = SchedulerValues::kActive.defaultValue;
    int32_t Warn = SchedulerValues::kWarn.defaultValue;
    int32_t DefColors = TerminalValues::kDefColors.defaultValue;
    int32_t CustomFont = 0;  // 1: Font is the user's and is stored
    int32_t UserLogF = SchedulerValues::kLogF.defaultValue;
    int32_t NoSchedule = 0;  // the user key has no usable "DAT"
    int32_t RepErr = SchedulerValues::kRepErr.defaultValue;
    int32_t OneInst = SchedulerValues::kOneInst.defaultValue;  // user key only
    int32_t MonthW = 0;
    int32_t SFoldW = 0;
    int32_t AMPM = SchedulerValues::kAmpm.defaultValue;
    int32_t View = TerminalValues::kView.defaultValue;        // 0 details, 1 list, 2 large icons
    int32_t Grid = TerminalValues::kGrid.defaultValue;
    int32_t Sort = TerminalValues::kSort.defaultValue;        // 0-7 ascending by column, 8-15 descending
    int32_t ActiveSched = TerminalValues::kActiveSched.defaultValue; // 0 User, 1 System Schedule
    int32_t OneTouch = TerminalValues::kOneTouch.defaultValue;
    int32_t AutoQuote = TerminalValues::kAutoQuote.defaultValue;
    int32_t TBText = TerminalValues::kTBText.defaultValue;
    int32_t LRW = 0;
    int32_t SystemLogF = SchedulerValues::kLogF.defaultValue;
    int32_t SystemAutoStart = SchedulerValues::kAutoStart.defaultValue;  // or the service start type
    int32_t UserTopMost = SchedulerValues::kTopMost.defaultValue;
    int32_t UserActDlg = SchedulerValues::kActDlg.defaultValue;
    int32_t UserRefreshTime = SchedulerValues::kRefreshTime.defaultValue;
    int32_t SystemTopMost = SchedulerValues::kTopMost.defaultValue;
    int32_t SystemActDlg = SchedulerValues::kActDlg.defaultValue;
    int32_t SystemRefreshTime = SchedulerValues::kRefreshTime.defaultValue;
    std::array<int32_t, kTaskListColumns> ColOrder = TerminalValues::kDefaultColOrder;  // first -1: not set
    std::array<COLORREF, kHighlightColors> ColorHL = TerminalValues::DefaultHighlightColors();
    int32_t UseColors = TerminalValues::kUseColors.defaultValue;
    int32_t ResetSched = TerminalValues::kResetSched.defaultValue;
    char UserDAT[kTerminalPathSize] = {};
    char UserLOG[kTerminalPathSize] = {};
    char SystemDAT[kTerminalPathSize] = {};
    char SystemLOG[kTerminalPathSize] = {};
    char UserWAV[kTerminalPathSize] = {};
    char SystemWAV[kTerminalPathSize] = {};
    LOGFONTA Font = {};
    int32_t MTBS = TerminalValues::kMTBS.defaultValue;
    int32_t LTBS = TerminalValues::kLTBS.defaultValue;
    std::array<BYTE, kBarLayoutSize> RBLayout = TerminalValues::kDefaultRBLayout;
    int32_t DBR = TerminalValues::kDBR.defaultValue;
    int32_t UserDelROTasks = SchedulerValues::kDelROTasks.defaultValue;
    int32_t SystemDelROTasks = SchedulerValues::kDelROTasks.defaultValue;
    BYTE XPLook = 0;
    int32_t RLabs = TerminalValues::kRLabs.defaultValue;
    int32_t WMark = TerminalValues::kWMark.defaultValue;
    MailNotifySettings UserMail;
    MailNotifySettings SystemMail;
    char AddCommand[kAddCommandSize] = {};  // the "/ADD " task command
    int32_t AddFlag = 0;                    // "/ADD " was given
};

// The eight confirmation flags, kept by the main frame; each is 1 while its
// question is asked.
constexpr int kConfirmCount = 8;
enum ConfirmFlag {
    kConfirmDeleteTask = 0,
    kConfirmRunTask = 1,
    kConfirmStartScheduler = 2,
    kConfirmStopScheduler = 3,
    kConfirmClearLogfile = 4,
    kConfirmDiagnostics = 5,
    kConfirmDeleteProfile = 6,
    kConfirmQuoteCommand = 7,
};
using ConfirmFlags = BYTE[kConfirmCount];
