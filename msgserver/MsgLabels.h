// The twelve texts that log lines, error reports and message mails are built
// from, loaded from the program's string table.
#pragma once

#include <windows.h>

#include <cstddef>

enum XMsgLabel : int {
    kLabelError = 0,           // "Error"
    kLabelTask = 1,            // "Task"
    kLabelTime = 2,            // "Time"
    kLabelSchedule = 3,        // "Schedule"
    kLabelComputer = 4,        // "Computer"
    kLabelUser = 5,            // "User"
    kLabelReportTitle = 6,     // "Zub Scheduler was unable to execute a task."
    kLabelSystemSchedule = 7,  // "SYSTEM"
    kLabelUserSchedule = 8,    // "USER"
    kLabelMessageSubject = 9,  // "Zub Scheduler message"
    kLabelFailed = 10,         // "Error executing the task"
    kLabelExecuted = 11,       // "Executed scheduled task"
    kLabelCount = 12,
};

// First string id of the labels in the user executive and in the service.
constexpr UINT kUserExecutiveLabelBase = 7521;
constexpr UINT kServiceLabelBase = 7519;

class XMsgLabels {
public:
    static constexpr size_t kLabelSize = 1024;

    XMsgLabels();
    virtual ~XMsgLabels();

    void Load(HINSTANCE module, UINT baseId);
    void Load(HINSTANCE module, const UINT (&ids)[kLabelCount]);

    // The label's text; empty for an index out of range.
    [[nodiscard]] const char* Get(int index) const;

private:
    char m_text[kLabelCount][kLabelSize];
};
