#include "ErrorReport.h"

#include <cstdio>

#include "TextUtils.h"
#include "TimeText.h"

namespace {
constexpr char kUnknownName[] = "???";
constexpr DWORD kNameSize = 1024;
}

char* ErrorReport::ComputerName(char* output, size_t outputSize)
{
    char name[kNameSize] = {};
    DWORD size = kNameSize - 1;
    if (!GetComputerNameA(name, &size) || name[0] == '\0')
        return CopyText(output, outputSize, kUnknownName);
    name[kNameSize - 1] = '\0';
    return CopyText(output, outputSize, name);
}

char* ErrorReport::UserName(char* output, size_t outputSize)
{
    char name[kNameSize] = {};
    DWORD size = kNameSize - 1;
    if (!GetUserNameA(name, &size) || name[0] == '\0')
        return CopyText(output, outputSize, kUnknownName);
    name[kNameSize - 1] = '\0';
    return CopyText(output, outputSize, name);
}

// The separators are ": " after Computer and Schedule and ":\t  " after User,
// Task, Time and Error, as the reports have always been laid out.
char* ErrorReport::Compose(char* output, size_t outputSize, const XMsgLabels& labels,
                           const char* taskName, int systemMode, DWORD code,
                           const TimeSnapshot* snapshot, bool ampm, LCID locale)
{
    if (outputSize == 0)
        return output;
    output[0] = '\0';
    char computer[kNameSize];
    char user[kNameSize];
    char date[1024];
    char time[1024];
    char error[1024];
    ComputerName(computer, sizeof(computer));
    UserName(user, sizeof(user));
    FormatSnapshotDateIn(snapshot, date, sizeof(date), locale);
    time[0] = '\0';
    if (snapshot != nullptr)
        FormatTimeTextIn(snapshot->Hour, snapshot->Minute, -1, ampm, time, sizeof(time), locale);
    FormatErrorText(error, sizeof(error), code);
    if (taskName == nullptr)
        taskName = "";
    const char* schedule = labels.Get(systemMode ? kLabelSystemSchedule : kLabelUserSchedule);

    std::snprintf(output, outputSize,
                  "%s\n\n"
                  "%s: %s\n"
                  "%s:\t  %s\n"
                  "%s: %s\n"
                  "%s:\t  %s\n"
                  "%s:\t  %s %s\n"
                  "%s:\t  %s",
                  labels.Get(kLabelReportTitle),
                  labels.Get(kLabelComputer), computer,
                  labels.Get(kLabelUser), user,
                  labels.Get(kLabelSchedule), schedule,
                  labels.Get(kLabelTask), taskName,
                  labels.Get(kLabelTime), date, time,
                  labels.Get(kLabelError), error);
    return output;
}
