/*
 * Builds and compares folder paths as text, asking the system only for module, full and short
 * paths and for one registry value. Routines that find no folder answer with an empty string,
 * which callers must test before appending a name. IsSameFolder rests on two helpers that follow
 * the same rule, so a path that cannot be resolved never counts as equal.
 */
#include "SetupPaths.h"

#include "RegistryKey.h"
#include "RegistryReader.h"
#include "TextUtils.h"

#include <windows.h>

#include <vector>

std::string WithBackslash(const char* folder)
{
    std::string text = folder ? folder : "";
    if (!text.empty() && text.back() != '\\' && text.back() != '/')
        text += '\\';
    return text;
}

std::string RunningProgramFolder()
{
    char path[MAX_PATH + 1] = "";
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    // With no separator in the path, cut stays at the start and the result is empty.
    char* cut = path;
    for (char* at = path; *at; ++at)
        if (*at == ':' || *at == '/' || *at == '\\')
            cut = at + 1;
    *cut = '\0';
    return TrimSpaces(path);
}

std::string SystemFolderSetting(const char* valueName, unsigned long room, const char* fallback)
{
    // Stays empty when the key cannot be opened or the value is not delivered, and both cases lead
    // to the fallback.
    std::string folder;
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                 KEY_QUERY_VALUE) == ERROR_SUCCESS)
        RegistryReader(key.Get()).Text({.name = valueName, .size = room}, folder);
    return folder.empty() ? std::string(fallback) : folder;
}

std::string FolderOfUninstallString(const std::string& uninstallString)
{
    std::vector<char> text(uninstallString.begin(), uninstallString.end());
    text.push_back('\0');
    std::string line = TrimSpaces(text.data());
    std::string program;
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        // A missing closing quote takes the rest of the line as the program.
        program = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        program = line.substr(0, line.find(" /"));
    }
    size_t last = program.find_last_of("\\/");
    return last == std::string::npos ? std::string() : program.substr(0, last + 1);
}

namespace {

// The full form without a trailing separator; empty when it cannot be made.
std::string FullFolder(const std::string& folder)
{
    char full[MAX_PATH * 4] = "";
    DWORD length = ::GetFullPathNameA(folder.c_str(), sizeof(full), full, nullptr);
    if (folder.empty() || length == 0 || length >= sizeof(full))
        return std::string();
    std::string text(full, length);
    // Stops at three characters so that "C:\" keeps its backslash; "C:" would mean the drive's
    // current folder.
    while (text.size() > 3 && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

std::string ShortFolder(const std::string& folder)
{
    char shortPath[MAX_PATH * 4] = "";
    DWORD length = ::GetShortPathNameA(folder.c_str(), shortPath, sizeof(shortPath));
    return length == 0 || length >= sizeof(shortPath) ? std::string() : std::string(shortPath);
}

}  // namespace

bool IsSameFolder(const std::string& a, const std::string& b)
{
    std::string fullA = FullFolder(a);
    std::string fullB = FullFolder(b);
    if (fullA.empty() || fullB.empty())
        return false;
    if (::lstrcmpiA(fullA.c_str(), fullB.c_str()) == 0)
        return true;
    // Catches a long and an 8.3 spelling of one folder. Short forms exist only for folders on
    // disk, so a folder not yet created can match by its full form alone.
    std::string shortA = ShortFolder(fullA);
    std::string shortB = ShortFolder(fullB);
    return !shortA.empty() && !shortB.empty() && ::lstrcmpiA(shortA.c_str(), shortB.c_str()) == 0;
}
