#include "ExecutiveSettings.h"

#include "RegistryKey.h"
#include "SchedulerValues.h"
#include "TextUtils.h"

namespace {

using namespace SchedulerValues;

void ApplyDefaults(ExecutiveSettings& settings)
{
    settings.Warn = kWarn.defaultValue;
    settings.RepErr = kRepErr.defaultValue;
    settings.Active = kActive.defaultValue;
    settings.LogF = kLogF.defaultValue;
    settings.AMPM = kAmpm.defaultValue;
    settings.NoIcon = kNoIcon.defaultValue;
    settings.ActDlg = kActDlg.defaultValue;
    settings.TopMost = kTopMost.defaultValue;
    settings.RefreshTime = kRefreshTime.defaultValue;
    settings.Hlp = kHlp.defaultValue;
    settings.DelROTasks = kDelROTasks.defaultValue;
}

}  // namespace

// Reads the executive's values in the order the executives always read them.
// Every value is checked for its exact type and size; what does not match
// counts as missing and takes its default, so a damaged value never leaves a
// field undefined. The schedule path is taken over only when a usable one is
// stored, so an executive never loses the path it runs.
int ReadExecutiveSettings(HKEY root, const char* keyPath, SettingsVariant variant,
                          ExecutiveSettings& settings, char* wav, size_t wavSize)
{
    RegistryKey key;
    if (key.Open(root, keyPath) != ERROR_SUCCESS) {
        ApplyDefaults(settings);
        return 0;
    }
    const RegistryReader reader(key.Get());

    char dat[kShortPathBytes];
    bool haveDat = reader.Text(kDat, dat, sizeof(dat)) && dat[0] != '\0';

    settings.LogF = reader.Dword(kLogF);
    if (!reader.Text(kLog, settings.LOG, sizeof(settings.LOG)) || settings.LOG[0] == '\0')
        settings.LogF = 0;

    if (wav != nullptr && wavSize > 0) {
        char sound[kShortPathBytes];
        reader.Text(kWav, sound, sizeof(sound));
        CopyText(wav, wavSize, sound);
    }

    settings.Active = reader.Dword(kActive);
    settings.Warn = reader.Dword(kWarn);
    settings.RepErr = reader.Dword(kRepErr);
    settings.AMPM = reader.Dword(kAmpm);
    settings.NoIcon = reader.Dword(kNoIcon);
    settings.TopMost = reader.Dword(kTopMost);
    if (variant == SettingsVariant::UserExecutive)
        settings.ActDlg = reader.Dword(kActDlg);
    settings.DelROTasks = reader.Dword(kDelROTasks);
    settings.RefreshTime = reader.Dword(kRefreshTime);
    if (variant == SettingsVariant::UserExecutive)
        settings.Hlp = reader.Dword(kHlp);

    if (haveDat)
        CopyText(settings.DAT, sizeof(settings.DAT), dat);
    return 0;
}

// Stores the schedule's active state; the only value an executive writes.
int WriteActiveValue(HKEY root, const char* keyPath, int active)
{
    RegistryKey key;
    if (key.Create(root, keyPath, KEY_SET_VALUE) != ERROR_SUCCESS)
        return 1;
    return key.SetDword("Active", active != 0 ? 1 : 0) == ERROR_SUCCESS ? 0 : 1;
}
