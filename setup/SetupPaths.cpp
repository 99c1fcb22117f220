#include "SetupPaths.h"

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
