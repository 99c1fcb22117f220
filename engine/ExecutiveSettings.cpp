#include "ExecutiveSettings.h"

#include "TextUtils.h"

#include <cstring>

namespace {

// Longest "DAT" and "WAV" an executive accepts: 259 characters and the
// terminator.
constexpr DWORD kShortPathBytes = 260;

// Closes a registry key when it goes out of scope.
class CKeyGuard {
public:
    explicit CKeyGuard(HKEY key) : m_key(key) {}
    ~CKeyGuard()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    CKeyGuard(const CKeyGuard&) = delete;
    CKeyGuard& operator=(const CKeyGuard&) = delete;

private:
    HKEY m_key;
};

// A REG_DWORD of exactly four bytes replaces value; anything else leaves it.
void ReadDword(HKEY key, const char* name, int32_t& value)
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    if (rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(data))
        value = static_cast<int32_t>(data);
}

// A flag: the stored value when it is a proper REG_DWORD, else the default,
// made 0 or 1.
int32_t ReadFlag(HKEY key, const char* name, int32_t defaultValue)
{
    int32_t value = defaultValue;
    ReadDword(key, name, value);
    return value != 0 ? 1 : 0;
}

// Reads a REG_SZ that fits text (terminator included), terminates it and trims
// its blanks. False when the value is missing, of another type, too long, or
// empty after trimming; text is then empty.
bool ReadText(HKEY key, const char* name, char* text, DWORD textSize)
{
    text[0] = '\0';
    DWORD type = 0;
    DWORD size = textSize;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    if (rc != ERROR_SUCCESS || type != REG_SZ) {
        text[0] = '\0';
        return false;
    }
    // The stored data need not carry its terminator; a value that fills the
    // buffer without one is too long.
    if (size == textSize && text[size - 1] != '\0') {
        text[0] = '\0';
        return false;
    }
    text[size < textSize ? size : textSize - 1] = '\0';
    TrimSpaces(text);
    return text[0] != '\0';
}

void ApplyDefaults(ExecutiveSettings& settings)
{
    settings.Warn = 0;
    settings.RepErr = 0;
    settings.Active = 1;
    settings.LogF = 0;
    settings.AMPM = 0;
    settings.NoIcon = 0;
    settings.ActDlg = 0;
    settings.TopMost = 1;
    settings.RefreshTime = 10;
    settings.Hlp = 1;
    settings.DelROTasks = 1;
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
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        ApplyDefaults(settings);
        return 0;
    }
    CKeyGuard guard(key);

    char dat[kShortPathBytes];
    bool haveDat = ReadText(key, "DAT", dat, sizeof(dat));

    settings.LogF = ReadFlag(key, "LogF", 0);
    if (!ReadText(key, "LOG", settings.LOG, sizeof(settings.LOG)))
        settings.LogF = 0;

    if (wav != nullptr && wavSize > 0) {
        char sound[kShortPathBytes];
        ReadText(key, "WAV", sound, sizeof(sound));
        CopyText(wav, wavSize, sound);
    }

    settings.Active = ReadFlag(key, "Active", 1);
    settings.Warn = ReadFlag(key, "Warn", 0);
    settings.RepErr = ReadFlag(key, "RepErr", 0);
    settings.AMPM = ReadFlag(key, "AMPM", 0);
    settings.NoIcon = ReadFlag(key, "NoIcon", 0);
    settings.TopMost = ReadFlag(key, "TopMost", 1);
    if (variant == SettingsVariant::UserExecutive)
        settings.ActDlg = ReadFlag(key, "ActDlg", 0);

    // DelROTasks keeps the stored number: any non-zero value means "delete".
    settings.DelROTasks = 1;
    ReadDword(key, "DelROTasks", settings.DelROTasks);

    settings.RefreshTime = 10;
    ReadDword(key, "RefreshTime", settings.RefreshTime);
    if (settings.RefreshTime < 1 || settings.RefreshTime > 60)
        settings.RefreshTime = 10;

    if (variant == SettingsVariant::UserExecutive)
        settings.Hlp = ReadFlag(key, "Hlp", 1);

    if (haveDat)
        CopyText(settings.DAT, sizeof(settings.DAT), dat);
    return 0;
}

// Stores the schedule's active state; the only value an executive writes.
int WriteActiveValue(HKEY root, const char* keyPath, int active)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    CKeyGuard guard(key);
    DWORD value = active != 0 ? 1 : 0;
    LONG rc = RegSetValueExA(key, "Active", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof(value));
    return rc == ERROR_SUCCESS ? 0 : 1;
}
