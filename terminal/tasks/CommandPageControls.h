// The controls the command page and the wizard's command page share, under
// each page's identifiers, and the handling both pages give them: filling,
// the type radios, the Browse buttons, dropped files, profiles, the advanced
// settings and reading the entries for the command rules.
#pragma once

#include "CommandRules.h"
#include "ScheduleList.h"
#include "TaskDialogTexts.h"
#include "TaskRecord.h"

#include <windows.h>
#include <shellapi.h>

struct CommandControlIds {
    int name, command, folder, commandLabel, folderLabel;
    int browseCommand, browseFolder, advanced, profiles, active;
    int firstType;  // the Application radio; the other three follow
    int totalLimit, dailyLimit, totalSpin, dailySpin, window;
};

extern const CommandControlIds kCommandPageIds;
extern const CommandControlIds kWizardPageIds;

class CommandPageControls {
public:
    CommandPageControls(const CommandControlIds& ids) noexcept : m_ids(ids) {}

    // Field limits, the window combo's items, the spins' buddies and ranges.
    void Prepare(HWND page) const;
    // The controls from the record (the property sheet's form).
    void Fill(HWND page, const TaskRecord& task) const;
    // The checked type radio (TaskType), -1 when none is checked.
    int CheckedType(HWND page) const;
    void CheckType(HWND page, int type) const;
    // Enables the buttons and names the labels for the checked type.
    void OnTaskType(HWND page) const;
    void OnBrowseCommand(HWND page) const;
    void OnBrowseFolder(HWND page) const;
    void OnAdvanced(HWND page, TaskRecord* task, int autoQuote, int oneTouch, int htmlHelp) const;
    void OnProfiles(HWND page, int oneTouch) const;
    void OnDropFiles(HWND page, HDROP drop) const;
    // The entries as the command rules read them.
    CommandEntry ReadEntry(HWND page) const;
    // The name edit's text (up to 254 characters).
    std::string NameText(HWND page) const;
    // The identifier of a command the pages handle, or 0.
    bool Handles(int id) const;

    const CommandControlIds& m_ids;
};

// The questions of the command rules, asked with the real boxes, owned by
// the page. showPage makes the refusing page the current one (null in the
// wizard, where it already is).
class PageCommandQuestions : public CommandRuleQuestions {
public:
    PageCommandQuestions(HWND page, ScheduleList* schedule, void (*showPage)(void*),
                         void* showArgument) noexcept
        : m_page(page), m_schedule(schedule), m_showPage(showPage), m_showArgument(showArgument)
    {
    }
    bool NameTaken(const char* name) override;
    void Refuse(UINT messageId) override;
    INT_PTR AskQuote(bool autoQuoteOff, bool& dontDisplay) override;
    bool AskRemoteTargets() override;

private:
    void ShowPage();
    HWND m_page;
    ScheduleList* m_schedule;
    void (*m_showPage)(void*);
    void* m_showArgument;
};

// A string-table format with one text filled in.
std::string FormatTaskText(UINT id, const std::string& text);
