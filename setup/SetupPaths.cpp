#include "SetupPaths.h"

#include "RegistryKey.h"
#include "RegistryReader.h"
#include "TextUtils.h"

#include <windows.h>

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
    char* cut = path;
    for (char* at = path; *at; ++at)
        if (*at == ':' || *at == '/' || *at == '\\')
            cut = at + 1;
    *cut = '\0';
    return TrimSpaces(path);
}

std::string SystemFolderSetting(const char* valueName, unsigned long room, const char* fallback)
{
    std::string folder;
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                 KEY_QUERY_VALUE) == ERROR_SUCCESS)
        RegistryReader(key.Get()).Text({.name = valueName, .size = room}, folder);
    return folder.empty() ? std::string(fallback) : folder;
}
