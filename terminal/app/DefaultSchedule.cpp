/*
 * Joins the folder of a program path, a user name and ".zsf" into one path, with the logon name
 * looked up by the second function.
 */
#include "DefaultSchedule.h"

#include "TextUtils.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

char* ProposeScheduleFile(const char* programPath, const char* userName, char* output,
                          size_t outputSize)
{
    // Length of the folder part, separator included: 7 for "C:\App\x.exe". It stays 0 without a
    // separator, which leaves a bare file name.
    size_t folderLength = 0;
    for (size_t i = 0; programPath[i]; ++i) {
        char c = programPath[i];
        if (c == '\\' || c == '/' || c == ':')
            folderLength = i + 1;
    }
    char name[300] = "Default";
    if (userName) {
        CopyText(name, sizeof(name), userName);
        TrimSpaces(name);
    }
    snprintf(output, outputSize, "%.*s%s.zsf", (int)folderLength, programPath, name);
    return output;
}

char* ProposeScheduleFileForUser(const char* programPath, char* output, size_t outputSize)
{
    char user[300] = "";
    DWORD size = sizeof(user);
    bool known = ::GetUserNameA(user, &size) != 0;
    // When the logon name cannot be read, null selects "Default".
    return ProposeScheduleFile(programPath, known ? user : nullptr, output, outputSize);
}
