#include "LogLine.h"

#include <cstdio>

#include "TextUtils.h"
#include "TimeText.h"

char* LogLine::Compose(char* output, size_t outputSize, const XMsgLabels& labels,
                       const char* taskName, DWORD code, const TimeSnapshot* snapshot,
                       bool ampm, LCID locale)
{
    if (outputSize == 0)
        return output;
    output[0] = '\0';
    char date[1024];
    char time[1024];
    FormatSnapshotDateIn(snapshot, date, sizeof(date), locale);
    time[0] = '\0';
    if (snapshot != nullptr)
        FormatTimeTextIn(snapshot->Hour, snapshot->Minute, -1, ampm, time, sizeof(time), locale);
    if (taskName == nullptr)
        taskName = "";

    if (code == 0) {
        std::snprintf(output, outputSize, "%s %s %s \"%s\"", date, time,
                      labels.Get(kLabelExecuted), taskName);
    } else {
        char error[1024];
        FormatErrorText(error, sizeof(error), code);
        std::snprintf(output, outputSize, "%s %s %s \"%s\". %s: %s", date, time,
                      labels.Get(kLabelFailed), taskName, labels.Get(kLabelError), error);
    }
    return output;
}
