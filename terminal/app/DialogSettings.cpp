#include "DialogSettings.h"

#include "UniqueHandle.h"

#include <cstdint>
#include <cstring>

const char kTerminalKeyPath[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kUserSchedulerKeyPath[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";

namespace {

using UniqueKey = UniqueHandle<RegKeyTraits>;

// Four bytes of the given type replace value; anything else leaves it.
template <typename T>
void ReadFourBytes(HKEY key, const char* name, DWORD wantedType, T& value)
{
    static_assert(sizeof(T) == 4);
    DWORD type = 0;
    BYTE data[4] = {};
    DWORD size = sizeof(data);
    if (::RegQueryValueExA(key, name, nullptr, &type, data, &size) == ERROR_SUCCESS &&
        type == wantedType && size == sizeof(data))
        std::memcpy(&value, data, sizeof(value));
}

}  // namespace

TipSettings ReadTipSettings()
{
    TipSettings settings;
    UniqueKey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kTerminalKeyPath, 0, KEY_READ, key.Put()) !=
        ERROR_SUCCESS)
        return settings;
    ReadFourBytes(key.Get(), "nTip", REG_DWORD, settings.nextTip);
    ReadFourBytes(key.Get(), "TipsAtStart", REG_BINARY, settings.showAtStart);
    return settings;
}

LONG WriteTipSettings(const TipSettings& settings)
{
    UniqueKey key;
    LONG rc = ::RegCreateKeyExA(HKEY_CURRENT_USER, kTerminalKeyPath, 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Put(), nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    DWORD next = settings.nextTip;
    rc = ::RegSetValueExA(key.Get(), "nTip", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next),
                          sizeof(next));
    if (rc != ERROR_SUCCESS)
        return rc;
    int32_t show = settings.showAtStart;
    return ::RegSetValueExA(key.Get(), "TipsAtStart", 0, REG_BINARY,
                            reinterpret_cast<const BYTE*>(&show), sizeof(show));
}

LONG WriteUserScheduleFile(const char* path)
{
    UniqueKey key;
    LONG rc = ::RegCreateKeyExA(HKEY_CURRENT_USER, kUserSchedulerKeyPath, 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Put(), nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    return ::RegSetValueExA(key.Get(), "DAT", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                            static_cast<DWORD>(std::strlen(path) + 1));
}
