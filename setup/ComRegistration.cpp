/*
 * Composes the regsvr32 command line, runs it hidden and passes on its exit code. An empty line
 * signals that the system folder is unknown.
 */
#include "ComRegistration.h"

#include "ProcessStart.h"

std::string ComRegistrationCommand(const char* modulePath, int flag)
{
    char system[2048] = "";
    UINT length = ::GetSystemDirectoryA(system, sizeof(system));
    // When the buffer is too small the call returns the size it needs, hence the upper test.
    if (length == 0 || length >= sizeof(system))
        return std::string();
    std::string folder(system, length);
    // Avoids a doubled backslash when the folder already ends in one.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    std::string line = "\"" + folder + "\\regsvr32.exe\" \"" + (modulePath ? modulePath : "") +
                       "\" /s";
    if (flag == 0)
        line += " /u";
    return line;
}

DWORD RegisterComServer(const char* modulePath, int flag)
{
    std::string line = ComRegistrationCommand(modulePath, flag);
    if (line.empty())
        return kRegistrationNotStarted;
    DWORD exitCode = 0;
    if (RunProgramAndWait(line.c_str(), SW_HIDE, &exitCode) != 0)
        return kRegistrationNotStarted;
    return exitCode;
}
