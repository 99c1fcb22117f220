/*
 * Turns a task's outcome into one log line, with the style supplying the clock format and the
 * wording.
 */
#include "LogLine.h"

#include <cstdio>
#include <string>

#include "TextUtils.h"
#include "TimeText.h"

char* LogLine::Compose(char* output, size_t outputSize, const TaskOutcome& outcome,
                       const TextStyle& style)
{
    // No room even for the terminator, so the buffer stays untouched.
    if (outputSize == 0)
        return output;
    output[0] = '\0';
    const std::string stamp = FormatSnapshotStamp(outcome.snapshot, style.ampm, style.locale);
    const char* taskName = outcome.name != nullptr ? outcome.name : "";

    if (outcome.Executed()) {
        std::snprintf(output, outputSize, "%s %s \"%s\"", stamp.c_str(),
                      style.labels.Get(kLabelExecuted), taskName);
    } else {
        char error[1024];
        FormatErrorText(error, sizeof(error), outcome.code);
        // Truncation cuts from the end, so a long task name costs the error text first.
        std::snprintf(output, outputSize, "%s %s \"%s\". %s: %s", stamp.c_str(),
                      style.labels.Get(kLabelFailed), taskName, style.labels.Get(kLabelError),
                      error);
    }
    return output;
}
