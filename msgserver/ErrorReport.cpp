/*
 * Builds the text of a failure report for one task outcome. Compose gathers the computer and user
 * names, the time stamp and the error text in locals, then a single bounded snprintf lays them out
 * under labels from the caller's style. Both name lookups share one helper that differs only in
 * the system call passed to it.
 */
#include "ErrorReport.h"

#include <cstdio>
#include <string>

#include "TextUtils.h"
#include "TimeText.h"

namespace {
constexpr char kUnknownName[] = "???";
constexpr DWORD kNameSize = 1024;

// A name the system gives through a call of GetComputerNameA's shape.
char* SystemName(BOOL(WINAPI* getName)(LPSTR, LPDWORD), char* output, size_t outputSize)
{
    char name[kNameSize] = {};
    // One less than the buffer, 1023 of 1024, so the last byte stays free for a terminator.
    DWORD size = kNameSize - 1;
    if (!getName(name, &size) || name[0] == '\0')
        return CopyText(output, outputSize, kUnknownName);
    name[kNameSize - 1] = '\0';
    return CopyText(output, outputSize, name);
}
}  // namespace

char* ErrorReport::ComputerName(char* output, size_t outputSize)
{
    return SystemName(&GetComputerNameA, output, outputSize);
}

char* ErrorReport::UserName(char* output, size_t outputSize)
{
    return SystemName(&GetUserNameA, output, outputSize);
}

// The separators are ": " after Computer and Schedule and ":\t  " after User,
// Task, Time and Error, as the reports have always been laid out.
char* ErrorReport::Compose(char* output, size_t outputSize, const TaskOutcome& outcome,
                           int systemMode, const TextStyle& style)
{
    // With no room at all, even the terminator written next would land outside the buffer.
    if (outputSize == 0)
        return output;
    output[0] = '\0';
    char computer[kNameSize];
    char user[kNameSize];
    char error[1024];
    ComputerName(computer, sizeof(computer));
    UserName(user, sizeof(user));
    const std::string stamp = FormatSnapshotStamp(outcome.snapshot, style.ampm, style.locale);
    FormatErrorText(error, sizeof(error), outcome.code);
    // A null pointer for %s is undefined behaviour, so a missing name prints as empty text.
    const char* taskName = outcome.name != nullptr ? outcome.name : "";
    const XMsgLabels& labels = style.labels;
    const char* schedule = labels.Get(systemMode ? kLabelSystemSchedule : kLabelUserSchedule);

    // The 13 arguments must follow the order of the 13 %s: the title, then six label and value
    // pairs. An overlong report is cut at its end, so the error text suffers first.
    std::snprintf(output, outputSize,
                  "%s\n\n"
                  "%s: %s\n"
                  "%s:\t  %s\n"
                  "%s: %s\n"
                  "%s:\t  %s\n"
                  "%s:\t  %s\n"
                  "%s:\t  %s",
                  labels.Get(kLabelReportTitle),
                  labels.Get(kLabelComputer), computer,
                  labels.Get(kLabelUser), user,
                  labels.Get(kLabelSchedule), schedule,
                  labels.Get(kLabelTask), taskName,
                  labels.Get(kLabelTime), stamp.c_str(),
                  labels.Get(kLabelError), error);
    return output;
}
