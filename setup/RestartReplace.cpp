#include "RestartReplace.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kSectionSize = 32768;
constexpr DWORD kShortPathSize = 4095;

// The NT platform, or a version that cannot be read.
bool UsesDelayedMove()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&info))
        return true;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

DWORD MoveFileAtRestart(const char* source, const char* destination)
{
    if (!source || !*source)
        return ERROR_PATH_NOT_FOUND;
    if (UsesDelayedMove())
        return MoveFileExAtRestart(source, destination);
    return AddWininitRename(source, destination);
}

BOOL MoveFileExAtRestart(const char* source, const char* destination)
{
    if (destination && !*destination)
        destination = nullptr;
    return ::MoveFileExA(source, destination,
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT);
}

DWORD AddWininitRename(const char* source, const char* destination)
{
    char windows[MAX_PATH] = "";
    UINT length = ::GetWindowsDirectoryA(windows, sizeof(windows));
    if (length == 0 || length >= sizeof(windows))
        return ::GetLastError() ? ::GetLastError() : ERROR_PATH_NOT_FOUND;
    if (windows[length - 1] == '\\')
        windows[length - 1] = '\0';
    std::string ini = std::string(windows) + "\\wininit.ini";
    return AddWininitRenameTo(ini.c_str(), source, destination);
}

DWORD AddWininitRenameTo(const char* iniFile, const char* source, const char* destination)
{
    if (!source || !*source)
        return ERROR_PATH_NOT_FOUND;
    char shortSource[kShortPathSize + 1] = "";
    DWORD n = ::GetShortPathNameA(source, shortSource, kShortPathSize);
    if (n == 0 || n > kShortPathSize)
        return n == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE;

    std::string target = "NUL";
    if (destination && *destination) {
        char full[kShortPathSize + 1] = "";
        char* name = nullptr;
        n = ::GetFullPathNameA(destination, kShortPathSize, full, &name);
        if (n == 0 || n > kShortPathSize || !name)
            return n == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE;
        std::string fileName = name;
        *name = '\0';
        // The folder part, without its separator, in its short form; the
        // name is kept as given.
        size_t folderLength = std::strlen(full);
        if (folderLength > 3 && full[folderLength - 1] == '\\')
            full[folderLength - 1] = '\0';
        char shortFolder[kShortPathSize + 1] = "";
        n = ::GetShortPathNameA(full, shortFolder, kShortPathSize);
        if (n == 0 || n > kShortPathSize)
            return n == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE;
        target = shortFolder;
        if (target.empty() || target.back() != '\\')
            target += '\\';
        target += fileName;
    }
    std::string line = target + "=" + shortSource;

    // The section as a list of zero-terminated lines closed by an empty one.
    std::vector<char> section(kSectionSize, '\0');
    DWORD read = ::GetPrivateProfileSectionA("rename", section.data(), kSectionSize, iniFile);
    if (line.size() + 1 + read + 1 > kSectionSize)
        return ERROR_NOT_ENOUGH_MEMORY;
    std::memcpy(section.data() + read, line.c_str(), line.size() + 1);
    section[read + line.size() + 1] = '\0';
    if (!::WritePrivateProfileSectionA("rename", section.data(), iniFile))
        return ::GetLastError() ? ::GetLastError() : ERROR_WRITE_FAULT;
    return 0;
}
