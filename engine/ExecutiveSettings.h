// The settings block an executive reads from its schedule's Scheduler key.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "SchedulerValues.h"

// Room of the executive's copies of "DAT" and "LOG" (1299 characters and the
// terminator) and of "WAV".
constexpr size_t kSettingsPathSize = 1300;
constexpr size_t kSoundPathSize = 260;

// Values read from the Scheduler key, in the order the block has always had.
// Flags hold 0 or 1, except DelROTasks, which keeps the stored number
// (non-zero counts as on).
struct ExecutiveSettings {
    int32_t Warn = SchedulerValues::kWarn.defaultValue;
    int32_t Active = SchedulerValues::kActive.defaultValue;
    int32_t LogF = SchedulerValues::kLogF.defaultValue;
    int32_t RepErr = SchedulerValues::kRepErr.defaultValue;
    int32_t AMPM = SchedulerValues::kAmpm.defaultValue;
    int32_t NoIcon = SchedulerValues::kNoIcon.defaultValue;
    int32_t RefreshTime = SchedulerValues::kRefreshTime.defaultValue;
    int32_t TopMost = SchedulerValues::kTopMost.defaultValue;
    int32_t ActDlg = SchedulerValues::kActDlg.defaultValue;
    int32_t DelROTasks = SchedulerValues::kDelROTasks.defaultValue;
    char DAT[kSettingsPathSize] = {};
    char LOG[kSettingsPathSize] = {};
    int32_t Hlp = SchedulerValues::kHlp.defaultValue;
};

// Which values a reader takes: the user executive reads them all, the service
// leaves "ActDlg" and "Hlp" (tray-only values) alone.
enum class SettingsVariant {
    UserExecutive,
    Service,
};

// Reads the Scheduler key keyPath under root into settings and the sound path
// wav. A key that cannot be opened gives the defaults and keeps DAT, LOG and
// wav. A value that is missing, of another type or another size gives its
// default; DAT keeps its previous path unless the value holds a non-empty path
// of at most 259 characters. Always 0.
int ReadExecutiveSettings(HKEY root, const char* keyPath, SettingsVariant variant,
                          ExecutiveSettings& settings, char* wav, size_t wavSize);

// Creates or opens the key for writing and stores "Active" as a REG_DWORD.
// 0, or 1 when the key cannot be created or opened (or the value not written).
[[nodiscard]] int WriteActiveValue(HKEY root, const char* keyPath, int active);
