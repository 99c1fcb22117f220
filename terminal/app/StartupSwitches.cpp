#include "StartupSwitches.h"

#include <windows.h>

#include <cstring>
#include <string>

StartupSwitches ParseStartupSwitches(const char* arguments)
{
    StartupSwitches result;
    std::string line = arguments ? arguments : "";
    if (!line.empty())
        ::CharUpperBuffA(line.data(), (DWORD)line.size());
    if (line.find("/ABOUT") != std::string::npos)
        result.about = true;
    size_t add = line.find("/ADD ");
    if (add != std::string::npos) {
        std::string command = line.substr(add + 5);
        if (command.size() >= kAddCommandSize) {
            result.addTooLong = true;
        } else {
            result.add = true;
            memcpy(result.addCommand, command.c_str(), command.size() + 1);
        }
    }
    return result;
}
