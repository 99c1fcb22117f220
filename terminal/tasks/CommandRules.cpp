/*
 * Turns the raw page texts into a task record through an ordered chain of rules that stops at the
 * first refusal or No. The record is written along the way, so any result but Accepted can leave
 * it partly changed. Later rules work on the type and command as stored, which makes the order of
 * the steps matter. The quote warning's latch and confirmation byte belong to the caller and keep
 * their new values after the call.
 */
#include "CommandRules.h"

#include "CommandPageRes.h"
#include "TextUtils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Cuts first and trims afterwards, so leading blanks use up the length: with maxLength 4, two
// blanks and "123" give "12". Only blanks are removed, not tabs.
std::string Trimmed(const std::string& text, size_t maxLength)
{
    std::string cut = text.substr(0, maxLength);
    size_t first = cut.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    size_t last = cut.find_last_not_of(' ');
    return cut.substr(first, last - first + 1);
}

// The whole command must be a keyword, in any case: "reboot" passes, "reboot now" does not.
bool IsShutDownKeyword(const std::string& command)
{
    std::string upper = command;
    for (char& c : upper)
        c = (char)std::toupper((unsigned char)c);
    return upper == "REBOOT" || upper == "SHUTDOWN" || upper == "TURNOFF" || upper == "LOGOFF";
}

// The first entry of a comma-separated list that names another computer: not
// empty, not "." (this computer) and no e-mail address.
bool NamesRemoteComputer(const std::string& list)
{
    size_t start = 0;
    // An end at list.size() puts start one past it, which ends the loop. For ".,PC1" the first
    // entry is skipped, start becomes 2 and "PC1" gives true.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = list.substr(start, end - start);
        if (!entry.empty() && entry != "." && entry.find('@') == std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

// A limit field: its text (up to 4 characters) trimmed and read as a decimal
// number; text that is no number reads as 0. 0 and below mean unlimited (-1).
int32_t LimitValue(const std::string& text)
{
    std::string number = Trimmed(text, 4);
    // Digits before other text still count: "12ab" gives 12, while "-5" and an empty field give
    // -1.
    long value = std::strtol(number.c_str(), nullptr, 10);
    return value > 0 ? (int32_t)value : -1;
}

}  // namespace

bool QuoteForField(const std::string& text, size_t fieldMax, std::string& quoted)
{
    // The two quotes count towards the limit: with fieldMax 10, 8 characters fit and 9 do not.
    if (text.size() + 2 > fieldMax)
        return false;
    quoted = "\"" + text + "\"";
    return true;
}

CommandRuleResult ApplyCommandRules(const CommandEntry& entry, const CommandRuleContext& context,
                                    CommandRuleQuestions& questions, TaskRecord& task)
{
    const std::string name = Trimmed(entry.name, kNameMax);
    const std::string command = Trimmed(entry.command, kCommandMax);
    if (context.wizard)
        CopyText(task.Name, sizeof(task.Name), name.c_str());

    auto refuse = [&questions](UINT messageId) {
        questions.Refuse(messageId);
        return CommandRuleResult::Refused;
    };

    // The keyword is checked before emptiness, so an empty shut-down command
    // gets the keyword message.
    if (entry.type == TaskShutDown && !IsShutDownKeyword(command))
        return refuse(IDS_SHUTDOWN_KEYWORD);
    if (name.empty() || command.empty())
        return refuse(IDS_NO_NAME_OR_COMMAND);
    // In the sheet an unchanged name is not looked up, because the schedule would find the edited
    // task itself and report a clash.
    bool clash = context.wizard ? questions.NameTaken(name.c_str())
                                : name != context.nameAtLoad && questions.NameTaken(name.c_str());
    if (clash)
        return refuse(IDS_TASK_NAME_TAKEN);

    if (!context.wizard)
        CopyText(task.Name, sizeof(task.Name), name.c_str());
    std::string folder = Trimmed(entry.folder, kFolderMax);
    CopyText(task.StartUp, sizeof(task.StartUp), folder.c_str());
    task.Active = entry.active ? 1 : 0;
    task.Window = (int8_t)entry.window;
    // With no radio checked the record keeps its type, and the rules below go by that type.
    if (entry.type >= TaskApplication && entry.type <= TaskShutDown)
        task.Type = (int8_t)entry.type;
    // Emptied so that a No or a refusal before the new command is stored does not leave the old
    // one beside the new fields.
    task.Command[0] = '\0';

    // A command that already holds a quote is left as typed; wrapping it would nest the quotes.
    bool noQuoting = task.Type != TaskApplication || command.find('"') != std::string::npos;

    unsigned char* confirm = context.confirmFlags;
    // The latch is set before the question, so a No is not followed by the same question on the
    // next attempt.
    if (command.find(' ') != std::string::npos && !noQuoting && context.quoteWarningShown &&
        *context.quoteWarningShown == 0 && confirm && confirm[kConfirmQuoteCommand] == 1) {
        *context.quoteWarningShown = 1;
        bool dontDisplay = false;
        INT_PTR answer = questions.AskQuote(context.autoQuote == 0, dontDisplay);
        if (dontDisplay)
            confirm[kConfirmQuoteCommand] = 0;
        if (answer != IDOK)
            return CommandRuleResult::Declined;
    }
    // Comes after the warning, which is therefore also asked when automatic quoting is off.
    if (context.autoQuote == 0)
        noQuoting = true;

    std::string stored = command;
    // With quoting on, a command without blanks is wrapped too.
    if (!noQuoting && !QuoteForField(command, kCommandMax, stored))
        return refuse(IDS_QUOTED_TOO_LONG);
    CopyText(task.Command, sizeof(task.Command), stored.c_str());

    if (task.Type == TaskDocument && stored.find('"') != std::string::npos)
        return refuse(IDS_DOCUMENT_QUOTES);
    if (task.Type == TaskDocument && stored.find_first_of("?<>") != std::string::npos)
        return refuse(IDS_DOCUMENT_CHARS);
    if (folder.find_first_of("\"|?<>") != std::string::npos)
        return refuse(IDS_BAD_FOLDER_CHARS);

    // Semicolons become commas because NamesRemoteComputer splits at commas only: "PC1;PC2" is
    // stored as "PC1,PC2".
    if (task.Type == TaskMessage || task.Type == TaskShutDown) {
        for (char& c : folder)
            if (c == ';')
                c = ',';
        CopyText(task.StartUp, sizeof(task.StartUp), folder.c_str());
        if (!context.windowsNT && !folder.empty() && folder != "." &&
            NamesRemoteComputer(folder) && !questions.AskRemoteTargets())
            return CommandRuleResult::Declined;
    }

    task.ExecLimit = LimitValue(entry.totalLimit);
    // Marks a total limit that differs from the one the page was filled with. The bit is only set
    // here, never cleared.
    if (!context.wizard && task.ExecLimit != context.referenceTotalLimit)
        task.EditFlags |= 1;
    task.ExecDayLimit = LimitValue(entry.dailyLimit);
    return CommandRuleResult::Accepted;
}
