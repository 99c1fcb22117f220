// The values of a schedule's Scheduler key as the executives read them: each
// value's rule and default, written once here and used by every reader of the
// key (the executives, the message server and the Terminal's settings store).
#pragma once

#include "RegistryReader.h"

namespace SchedulerValues {

// Room of "DAT" and "WAV" as the executives take them (259 characters and the
// terminator); "LOG" has the room of the settings block's path.
constexpr DWORD kShortPathBytes = 260;
constexpr DWORD kLogPathBytes = 1300;

constexpr TextRule kDat{.name = "DAT", .size = kShortPathBytes, .trim = true};
constexpr TextRule kLog{.name = "LOG", .size = kLogPathBytes, .trim = true};
constexpr TextRule kWav{.name = "WAV", .size = kShortPathBytes, .trim = true};

constexpr DwordRule kActive{.name = "Active", .defaultValue = 1, .flag = true};
constexpr DwordRule kWarn{.name = "Warn", .defaultValue = 0, .flag = true};
constexpr DwordRule kRepErr{.name = "RepErr", .defaultValue = 0, .flag = true};
constexpr DwordRule kAmpm{.name = "AMPM", .defaultValue = 0, .flag = true};
constexpr DwordRule kNoIcon{.name = "NoIcon", .defaultValue = 0, .flag = true};
constexpr DwordRule kTopMost{.name = "TopMost", .defaultValue = 1, .flag = true};
constexpr DwordRule kActDlg{.name = "ActDlg", .defaultValue = 0, .flag = true};
constexpr DwordRule kLogF{.name = "LogF", .defaultValue = 0, .flag = true};
constexpr DwordRule kHlp{.name = "Hlp", .defaultValue = 1, .flag = true};
// Kept as stored: any non-zero number means "delete".
constexpr DwordRule kDelROTasks{.name = "DelROTasks", .defaultValue = 1};
// Minutes between reloads of the due-today list.
constexpr DwordRule kRefreshTime{.name = "RefreshTime", .defaultValue = 10, .low = 1, .high = 60};

// Read by the Terminal only: the executive starts with Windows, and (user key
// only) a single Terminal runs.
constexpr DwordRule kAutoStart{.name = "AutoStart", .defaultValue = 1, .flag = true};
constexpr DwordRule kOneInst{.name = "OneInst", .defaultValue = 1, .flag = true};

// Mail switches: any registry type of exactly four bytes, non-zero is on.
constexpr DwordRule kEvLog{.name = "EvLog", .defaultValue = 0, .flag = true, .anyType = true};
constexpr DwordRule kEmailLog{.name = "EmailLog", .defaultValue = 0, .flag = true,
                              .anyType = true};
constexpr DwordRule kSmtpLogon{.name = "SMTPLogon", .defaultValue = 0, .flag = true,
                               .anyType = true};

}  // namespace SchedulerValues
