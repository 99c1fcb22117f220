/*
 * Queues file replacements and deletions for the next restart, and takes queued ones back.
 * MoveFileAtRestart picks the mechanism by platform: a delayed MoveFileEx, or a line appended to
 * an ini section through AddWininitRename and AddWininitRenameTo. WithdrawRestartOperations works
 * on the registry list in which NT keeps delayed moves, rewriting it without the pairs that name
 * the given paths. It does not touch the ini file.
 */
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

// The two branches report success in opposite ways: the delayed move gives non-zero when
// registered, the ini routine gives 0 when done. A caller has to know the platform to read the
// result.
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
    // Only a Windows folder that is a drive's root ends in a backslash; cutting it avoids a
    // doubled one in the ini path.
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
    // A short path can be made only for something that exists, so the source must already be on
    // disk when the move is queued.
    DWORD n = ::GetShortPathNameA(source, shortSource, kShortPathSize);
    if (n == 0 || n > kShortPathSize)
        return n == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE;

    std::string target = "NUL";
    // The destination file may not exist yet, so only its folder is shortened. For example
    // "C:\Program Files\App\a.dll" may become "C:\PROGRA~1\App\a.dll". The folder itself must
    // exist.
    if (destination && *destination) {
        char full[kShortPathSize + 1] = "";
        char* name = nullptr;
        n = ::GetFullPathNameA(destination, kShortPathSize, full, &name);
        // name stays null when the destination ends in a backslash and so names no file; that is
        // refused too.
        if (n == 0 || n > kShortPathSize || !name)
            return n == 0 ? ::GetLastError() : ERROR_FILENAME_EXCED_RANGE;
        // Copied before the cut, because name points into full and the next statement ends the
        // text there.
        std::string fileName = name;
        *name = '\0';
        // The folder part, without its separator, in its short form; the
        // name is kept as given.
        size_t folderLength = std::strlen(full);
        // Up to three characters is a root such as "C:\", which must keep its backslash.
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
    // read counts each line's zero but not the closing one. A section that did not fit gives
    // 32,766, so any further line exceeds the limit and a truncated section is never written back.
    if (line.size() + 1 + read + 1 > kSectionSize)
        return ERROR_NOT_ENOUGH_MEMORY;
    // The new line starts where the closing zero stood: after a single 8-character line read is 9,
    // and the copy begins at index 9.
    std::memcpy(section.data() + read, line.c_str(), line.size() + 1);
    section[read + line.size() + 1] = '\0';
    // Replaces the whole section, which is why the old lines were read first. Several deletions
    // share the key "NUL", and writing by key would overwrite the earlier one.
    if (!::WritePrivateProfileSectionA("rename", section.data(), iniFile))
        return ::GetLastError() ? ::GetLastError() : ERROR_WRITE_FAULT;
    return 0;
}

namespace {

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kPendingValue[] = "PendingFileRenameOperations";

// A path as the system keeps it ("\??\C:\...", a destination that replaces
// with '!' before it) in its plain form.
std::string PlainPendingPath(std::string path)
{
    if (!path.empty() && path[0] == '!')
        path.erase(0, 1);
    if (path.compare(0, 4, "\\??\\") == 0)
        path.erase(0, 4);
    return path;
}

bool NamesOneOf(const std::string& pendingPath, const std::vector<std::string>& paths)
{
    // A deletion's empty destination must not match, even if the caller's list holds an empty
    // path.
    if (pendingPath.empty())
        return false;
    std::string plain = PlainPendingPath(pendingPath);
    for (const std::string& path : paths)
        if (::lstrcmpiA(plain.c_str(), path.c_str()) == 0)
            return true;
    return false;
}

}  // namespace

DWORD WithdrawRestartOperations(const std::vector<std::string>& paths)
{
    HKEY key = nullptr;
    LONG rc = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
    if (rc != ERROR_SUCCESS)
        return rc == ERROR_FILE_NOT_FOUND ? 0 : (DWORD)rc;
    DWORD type = 0;
    DWORD size = 0;
    rc = ::RegQueryValueExA(key, kPendingValue, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS || type != REG_MULTI_SZ || size == 0) {
        ::RegCloseKey(key);
        return 0;
    }
    // The two extra zeros end the last text inside the buffer even when the stored value lacks its
    // terminators.
    std::vector<char> data(size + 2, '\0');
    rc = ::RegQueryValueExA(key, kPendingValue, nullptr, &type, (BYTE*)data.data(), &size);
    if (rc != ERROR_SUCCESS) {
        ::RegCloseKey(key);
        return (DWORD)rc;
    }

    // Pairs of source and destination; an empty destination is a deletion,
    // so the list is read pair by pair, not as a plain list of texts.
    std::string kept;
    bool withdrawn = false;
    for (size_t i = 0; i < size;) {
        std::string source = data.data() + i;
        // An empty source can only be the end of the list, whereas an empty destination is a valid
        // half of a pair.
        if (source.empty())
            break;
        i += source.size() + 1;
        std::string destination = i < size ? data.data() + i : "";
        i += destination.size() + 1;
        // A match on either side drops the whole pair; dropping one half would shift every later
        // source into a destination's place.
        if (NamesOneOf(source, paths) || NamesOneOf(destination, paths)) {
            withdrawn = true;
            continue;
        }
        kept += source;
        kept.push_back('\0');
        kept += destination;
        kept.push_back('\0');
    }
    // Without a match the value is not written at all. When no pair remains it is deleted instead
    // of being stored as an empty list.
    if (withdrawn) {
        if (kept.empty()) {
            rc = ::RegDeleteValueA(key, kPendingValue);
        } else {
            kept.push_back('\0');
            rc = ::RegSetValueExA(key, kPendingValue, 0, REG_MULTI_SZ, (const BYTE*)kept.data(),
                                  (DWORD)kept.size());
        }
    }
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS ? 0 : (DWORD)rc;
}
