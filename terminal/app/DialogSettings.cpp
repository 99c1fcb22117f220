/*
 * Moves a few per-user values between the dialogs and the registry, opening the key afresh in each
 * call. Reading falls back to defaults without telling why, while writing returns the first
 * failing code. The path check only compares lengths.
 */
#include "DialogSettings.h"

#include "RegistryKey.h"
#include "RegistryReader.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TextUtils.h"

TipSettings ReadTipSettings()
{
    TipSettings settings;
    RegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kTerminalKeyPath) != ERROR_SUCCESS)
        return settings;
    const RegistryReader reader(key.Get());
    int32_t next = 0;
    if (reader.TryDword({.name = "nTip", .defaultValue = 0}, next))
        settings.nextTip = static_cast<unsigned>(next);
    reader.Binary("TipsAtStart", &settings.showAtStart, sizeof(settings.showAtStart));
    return settings;
}

LONG WriteTipSettings(const TipSettings& settings)
{
    RegistryKey key;
    LONG rc = key.Create(HKEY_CURRENT_USER, kTerminalKeyPath);
    if (rc != ERROR_SUCCESS)
        return rc;
    // Stored first, so a failure at the second value leaves the new tip index beside the old
    // switch.
    rc = key.SetDword("nTip", settings.nextTip);
    if (rc != ERROR_SUCCESS)
        return rc;
    // A 4-byte copy, matching the size the reader asks for.
    const int32_t show = settings.showAtStart;
    return key.SetBinary("TipsAtStart", &show, sizeof(show));
}

LONG WriteUserScheduleFile(const char* path)
{
    RegistryKey key;
    const LONG rc = key.Create(HKEY_CURRENT_USER, kSchedulerKeyPath);
    if (rc != ERROR_SUCCESS)
        return rc;
    return key.SetText("DAT", path);
}

std::string StoredPathRefusal(size_t length, size_t longest)
{
    // The limit itself fits: with longest 10, length 10 passes and 11 is refused.
    if (length <= longest)
        return {};
    return FormatText(LoadTerminalText(IDS_SETTING_PATH_TOO_LONG).c_str(), static_cast<int>(length),
                      static_cast<int>(longest));
}
