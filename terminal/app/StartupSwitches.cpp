#include "StartupSwitches.h"

#include <windows.h>

#include <cstring>
#include <string>

static_assert(kAddCommandLength < kAddCommandSize);

StartupSwitches ParseStartupSwitches(const char* arguments)
{
    StartupSwitches result;
    const std::string given = arguments ? arguments : "";
    // The switches are looked for in an upper-cased copy of the same length;
    // the command is taken from the line as given.
    std::string line = given;
    if (!line.empty())
        ::CharUpperBuffA(line.data(), (DWORD)line.size());
    if (line.find("/ABOUT") != std::string::npos)
        result.about = true;
    size_t add = line.find("/ADD ");
    if (add != std::string::npos) {
        std::string command = given.substr(add + 5);
        if (command.size() > kAddCommandLength) {
            result.addTooLong = true;
        } else {
            result.add = true;
            memcpy(result.addCommand, command.c_str(), command.size() + 1);
        }
    }
    return result;
}
