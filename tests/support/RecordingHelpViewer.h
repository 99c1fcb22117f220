// The help viewer's stand-in: records the command lines a help link or
// command would start, instead of starting a viewer.
#pragma once

#include "HelpTopic.h"

#include <string>
#include <vector>

class RecordingHelpViewer : public IHelpViewer {
public:
    DWORD Start(const std::string& commandLine) override
    {
        commandLines.push_back(commandLine);
        return 0;
    }
    int ShowFailure(const char*, const char*) override { return IDOK; }
    std::vector<std::string> commandLines;
};
