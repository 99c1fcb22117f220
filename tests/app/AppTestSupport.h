// Stand-ins for the schedule commands' seams: prompts that record what the
// user would see and answer as told, and task dialogs that edit the record
// as a user would and close with a given result.
#pragma once

#include "ScheduleCommands.h"

#include <functional>
#include <string>
#include <vector>

// The overrides stand where the schedule commands would otherwise wait for a user: each notes its
// call in public fields and, where a result is due, returns one that the test can set beforehand.
// A test therefore sets the answers, runs a command and then reads the fields. Counts and text
// lists grow over a whole test, while captions, styles and the seen task values are overwritten by
// the next call.
class RecordingPrompts : public TerminalPrompts {
public:
    void Beep() override { ++beeps; }
    void ShowError(HWND, const std::string& text) override { errors.push_back(text); }
    int AskMessageDialog(HWND, const std::string& text, const char* caption, unsigned style) override
    {
        questions.push_back(text);
        lastCaption = caption;
        lastStyle = style;
        return answer;
    }
    int ShowMessage(HWND, const std::string& text, const char* caption, UINT style) override
    {
        messages.push_back(text);
        messageCaption = caption;
        messageStyle = style;
        return messageAnswer;
    }

    int beeps = 0;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::string lastCaption;
    unsigned lastStyle = 0;
    int answer = IDYES;
    std::vector<std::string> messages;
    std::string messageCaption;
    UINT messageStyle = 0;
    int messageAnswer = IDOK;
};

class ScriptedEditor : public TaskEditor {
public:
    INT_PTR NewTask(HWND, TaskRecord& task, ScheduleList&, const TaskEditContext&) override
    {
        // Copied before the callback runs, so it keeps the values the command proposed even when
        // editNew changes the task.
        proposed = task;
        ++newCalls;
        if (editNew)
            editNew(task);
        return newResult;
    }
    INT_PTR TaskProperties(HWND, TaskRecord& task, ScheduleList&, int& resetFlag,
                           const TaskEditContext&) override
    {
        ++propertyCalls;
        // Read before editProperties, which gets the flag by reference and may overwrite it.
        resetGiven = resetFlag;
        editedName = task.Name;
        if (editProperties)
            editProperties(task, resetFlag);
        return propertiesResult;
    }

    TaskRecord proposed{};
    int newCalls = 0;
    INT_PTR newResult = kWizardFinish;
    std::function<void(TaskRecord&)> editNew;
    int propertyCalls = 0;
    // Stays -1 until the sheet is opened, which differs from the 0 and 1 the tests expect.
    int resetGiven = -1;
    std::string editedName;
    INT_PTR propertiesResult = IDOK;
    std::function<void(TaskRecord&, int&)> editProperties;
};
