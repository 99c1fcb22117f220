// The task command rules: what the command page of the property sheet and the
// first page of the new-task wizard check before a task's name, type, command,
// folder, state, window and limits reach its record. Both pages read their
// controls into a CommandEntry and call ApplyCommandRules; the questions the
// rules ask (is the name taken, the boxes) go through CommandRuleQuestions, so
// the rules run the same from a page and from a test.
#pragma once

#include "TaskRecord.h"

#include <windows.h>

#include <string>

// What the user entered, as the page's controls hold it.
struct CommandEntry {
    std::string name;
    std::string command;
    std::string folder;     // start-up folder, recipients or computers
    int type = -1;          // the checked type radio (TaskType), -1 when none is checked
    bool active = false;
    int window = 0;         // the window combo's selection
    std::string totalLimit;
    std::string dailyLimit;
};

// Where the rules run and what they remember between two attempts.
struct CommandRuleContext {
    bool wizard = false;              // the wizard's first page, not the property sheet
    const char* nameAtLoad = "";      // the task's name when the page was filled (sheet only)
    int referenceTotalLimit = -1;     // ExecLimit when the page was filled (sheet only)
    int* quoteWarningShown = nullptr; // the page's latch: the warning is shown once per page
    unsigned char* confirmFlags = nullptr;  // the frame's eight confirmation bytes
    int autoQuote = 1;                // Application commands are wrapped in double quotes
    bool windowsNT = true;            // the system family (remote targets work on NT only)
};

// Index of the confirmation byte that governs the quote warning.
constexpr int kConfirmQuoteCommand = 7;

// The questions and messages of the rules. The pages answer them with the
// real boxes; tests answer from a script.
class CommandRuleQuestions {
public:
    virtual ~CommandRuleQuestions() = default;
    // True when the shown schedule holds a task of exactly this name.
    virtual bool NameTaken(const char* name) = 0;
    // A refusal: beep, show the refusing page, the "Error" box with the text of
    // messageId.
    virtual void Refuse(UINT messageId) = 0;
    // The quote warning; IDOK (Yes) lets the entry pass. dontDisplay comes back
    // true when its check box was ticked.
    virtual INT_PTR AskQuote(bool autoQuoteOff, bool& dontDisplay) = 0;
    // The question about remote computers on systems other than NT; true for Yes.
    virtual bool AskRemoteTargets() = 0;
};

enum class CommandRuleResult {
    Accepted,  // every field stored
    Refused,   // a rule refused; its message was shown
    Declined,  // the user answered No to a question; nothing more was shown
};

// The longest command, folder and name a record holds.
constexpr size_t kCommandMax = sizeof(TaskRecord::Command) - 1;
constexpr size_t kFolderMax = sizeof(TaskRecord::StartUp) - 1;
constexpr size_t kNameMax = sizeof(TaskRecord::Name) - 1;

// Runs the rules over the entry and stores an accepted entry in task. Fields
// stored before a refusing rule stay stored (the caller discards the record
// on Cancel). The name is stored before the first rule in the wizard and with
// the other fields in the sheet.
CommandRuleResult ApplyCommandRules(const CommandEntry& entry, const CommandRuleContext& context,
                                    CommandRuleQuestions& questions, TaskRecord& task);

// A command wrapped in double quotes, when the wrapped text fits a field of
// fieldMax characters; false (and quoted untouched) when it would not.
bool QuoteForField(const std::string& text, size_t fieldMax, std::string& quoted);
