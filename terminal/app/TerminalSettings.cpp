/*
 * Moves settings between the registry and a TerminalSettings record. Reading fills the record from
 * the Terminal's key and from the Scheduler key of the user and of the machine; writing goes to
 * the user's Terminal key alone. Values that are absent or of the wrong type leave the record's
 * numbers as they came in, so the caller's initial values act as the defaults.
 */
#include "TerminalSettings.h"

#include <cstring>

namespace {

const char kTerminalKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Terminal";
const char kSchedulerKey[] = "SOFTWARE\\Dovrin\\Zub Scheduler 4\\Scheduler";

// Changes value only when a DWORD of exactly four bytes was read; a null key is allowed and
// changes nothing.
void ReadDword(HKEY key, const char* name, int& value)
{
    DWORD data = 0, type = 0, size = sizeof(data);
    if (key && ::RegQueryValueExA(key, name, nullptr, &type, (BYTE*)&data, &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(data))
        value = (int)data;
}

// Each of the four window values above the screen's size (compared unsigned)
// takes its default.
void ReadBounded(HKEY key, const char* name, int& value, int limit, int fallback)
{
    ReadDword(key, name, value);
    // The unsigned comparison catches negatives too: with a limit of 1920, a stored -8 becomes
    // 4294967288 and gives way to the fallback, while 1920 itself is kept.
    if ((unsigned)value > (unsigned)limit)
        value = fallback;
}

// Leaves text empty and returns false when the key or value is missing, is not REG_SZ or does not
// fit; an empty stored string also gives false.
bool ReadText(HKEY root, const char* name, char* text, size_t size)
{
    HKEY key = nullptr;
    text[0] = '\0';
    if (::RegOpenKeyExA(root, kSchedulerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // One byte is held back for the terminator, because the registry may return a string stored
    // without one.
    DWORD type = 0, bytes = (DWORD)size - 1;
    LONG rc = ::RegQueryValueExA(key, name, nullptr, &type, (BYTE*)text, &bytes);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) {
        text[0] = '\0';
        return false;
    }
    text[bytes < size ? bytes : size - 1] = '\0';
    return text[0] != '\0';
}

void WriteDword(HKEY key, const char* name, int value)
{
    DWORD data = (DWORD)value;
    ::RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&data, sizeof(data));
}

}  // namespace

int ReadAllSettings(TerminalSettings& s)
{
    HKEY key = nullptr;
    // With no key the reads below still run, so the window values are checked against the screen
    // even then.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kTerminalKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        key = nullptr;
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    ReadBounded(key, "WindowX", s.WindowX, cx, 45);
    ReadBounded(key, "WindowY", s.WindowY, cy, 15);
    ReadBounded(key, "WindowW", s.WindowW, cx, 575);
    ReadBounded(key, "WindowH", s.WindowH, cy, 340);
    ReadDword(key, "TaskW", s.TaskW);
    ReadDword(key, "DateW", s.DateW);
    ReadDword(key, "TimeW", s.TimeW);
    ReadDword(key, "MonthW", s.MonthW);
    ReadDword(key, "IntW", s.IntW);
    ReadDword(key, "CommW", s.CommW);
    ReadDword(key, "SFoldW", s.SFoldW);
    ReadDword(key, "LRW", s.LRW);
    ReadDword(key, "View", s.View);
    // Unsigned again, so a negative view also falls back to 0, the details view.
    if ((unsigned)s.View > 2)
        s.View = 0;
    ReadDword(key, "Grid", s.Grid);
    ReadDword(key, "Sort", s.Sort);
    ReadDword(key, "ActiveSched", s.ActiveSched);
    ReadDword(key, "OneTouch", s.OneTouch);
    if (key)
        ::RegCloseKey(key);

    HKEY user = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kSchedulerKey, 0, KEY_READ, &user) == ERROR_SUCCESS) {
        ReadDword(user, "OneInst", s.OneInst);
        ::RegCloseKey(user);
    }
    // The flag is the inverse of the read's success: 1 when the user has no usable schedule path.
    s.NoSchedule = ReadText(HKEY_CURRENT_USER, "DAT", s.UserDAT, sizeof(s.UserDAT)) ? 0 : 1;
    ReadText(HKEY_LOCAL_MACHINE, "DAT", s.SystemDAT, sizeof(s.SystemDAT));
    return 0;
}

int WriteTerminalSettings(const TerminalSettings& s)
{
    HKEY key = nullptr;
    // Creates the key if it does not exist yet, so a first save works; 1 is returned when it
    // cannot be opened or created, and nothing is written then.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kTerminalKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return 1;
    WriteDword(key, "WindowX", s.WindowX);
    WriteDword(key, "WindowY", s.WindowY);
    WriteDword(key, "WindowW", s.WindowW);
    WriteDword(key, "WindowH", s.WindowH);
    WriteDword(key, "TaskW", s.TaskW);
    WriteDword(key, "DateW", s.DateW);
    WriteDword(key, "TimeW", s.TimeW);
    WriteDword(key, "MonthW", s.MonthW);
    WriteDword(key, "IntW", s.IntW);
    WriteDword(key, "LRW", s.LRW);
    WriteDword(key, "CommW", s.CommW);
    WriteDword(key, "SFoldW", s.SFoldW);
    WriteDword(key, "View", s.View);
    WriteDword(key, "ActiveSched", s.ActiveSched);
    ::RegSetValueExA(key, "ColOrder", 0, REG_BINARY, (const BYTE*)s.ColOrder, sizeof(s.ColOrder));
    ::RegCloseKey(key);
    return 0;
}
