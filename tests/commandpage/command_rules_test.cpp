// The task command rules from tables: each entry, with the context it meets
// and the answers the user gives, against the outcome, the message shown, the
// questions asked and the fields stored in the record.
#include "CommandPageRes.h"
#include "CommandRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the rules' questions from the case and records what was asked.
class ScriptedQuestions : public CommandRuleQuestions {
public:
    // The lookup is exact, so "report" is free while "Report" is taken. The set also holds the
    // edited task's own name, "Backup", so the rules themselves must let an unchanged name
    // through.
    bool NameTaken(const char* name) override { return names.count(name) != 0; }
    void Refuse(UINT messageId) override { refusals.push_back(messageId); }
    // The return value is the button pressed and dontDisplay the check box. The two are
    // independent, so a case can tick the box and still withhold consent. The autoQuoteOff
    // argument is kept for comparison with the context afterwards.
    INT_PTR AskQuote(bool autoQuoteOff, bool& dontDisplay) override
    {
        ++quoteAsked;
        quoteAutoOff = autoQuoteOff;
        dontDisplay = quoteDontDisplay;
        return quoteAnswer;
    }
    bool AskRemoteTargets() override
    {
        ++remoteAsked;
        return remoteAnswer;
    }

    std::set<std::string> names{"Backup", "Report"};
    std::vector<UINT> refusals;
    INT_PTR quoteAnswer = IDOK;
    bool quoteDontDisplay = false;
    bool remoteAnswer = true;
    int quoteAsked = 0;
    bool quoteAutoOff = false;
    int remoteAsked = 0;
};

// The record before the rules run. Command, StartUp and Active hold values that no entry of the
// table gives, so a field that was stored can be told from one left alone. The zeroed rest
// includes EditFlags, so a set bit 0 can only come from the rules.
TaskRecord StartRecord()
{
    TaskRecord task = {};
    std::strcpy(task.Name, "Backup");
    std::strcpy(task.Command, "old");
    std::strcpy(task.StartUp, "C:\\old");
    task.Type = TaskApplication;
    task.ExecLimit = -1;
    task.ExecDayLimit = -1;
    task.Active = 0;
    return task;
}

// One row of the table. A row gives label and entry in braces and leaves the rest to the defaults
// below, which describe the ordinary run: editing "Backup" on NT with AutoQuote on, consent to
// both questions, and an accepted entry without a message. After that it sets just what differs.
struct Case {
    const char* label;
    CommandEntry entry;
    // The context and answers this case changes.
    bool wizard = false;
    int autoQuote = 1;
    bool windowsNT = true;
    unsigned char confirmQuote = 1;
    int latch = 0;
    int referenceTotal = -1;
    INT_PTR quoteAnswer = IDOK;
    bool quoteDontDisplay = false;
    bool remoteAnswer = true;
    // What must come out.
    CommandRuleResult result = CommandRuleResult::Accepted;
    UINT message = 0;
    int quoteAsked = 0;
    int remoteAsked = 0;
    const char* name = "Backup";
    const char* command = nullptr;   // nullptr: not checked
    const char* startUp = nullptr;
    // The mark for "not checked" is -2 because -1 is a real result for the limits: it is how an
    // unlimited count is stored.
    int type = -2;                   // -2: not checked
    int execLimit = -2;
    int execDayLimit = -2;
    int editFlag = -1;               // bit 0 of EditFlags; -1 not checked
    int confirmAfter = -1;
};

// Builds the page's contents as the user typed them, which is why the limits are text. The values
// of active and window differ from those in StartRecord, so an accepted entry must visibly change
// both.
CommandEntry Entry(const char* name, const char* command, int type, const char* folder = "",
                   const char* total = "", const char* daily = "")
{
    CommandEntry entry;
    entry.name = name;
    entry.command = command;
    entry.type = type;
    entry.folder = folder;
    entry.totalLimit = total;
    entry.dailyLimit = daily;
    entry.active = true;
    entry.window = 2;
    return entry;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    // The row is taken by value, so c can be used again for the next one. Each brace assignment
    // replaces the whole Case and so clears what the row before had set.
    auto add = [&cases](Case c) { cases.push_back(c); };
    Case c;

    // Quoting of Application commands.
    c = {"bare program is wrapped while AutoQuote is on", Entry("Backup", "  notepad.exe ", 0)};
    // Blanks at the ends are dropped before the command is judged and wrapped. They do not count
    // as blanks in the path, so no question is expected here.
    c.command = "\"notepad.exe\""; c.type = 0; add(c);
    c = {"bare program stays as typed while AutoQuote is off", Entry("Backup", "notepad.exe", 0)};
    c.autoQuote = 0; c.command = "notepad.exe"; add(c);
    c = {"a command with a double quote is never wrapped",
         Entry("Backup", "\"C:\\My tools\\x.exe\" -p", 0)};
    // The blank in "My tools" raises no warning either: quoteAsked keeps its default of 0 because
    // the command already carries quotes.
    c.command = "\"C:\\My tools\\x.exe\" -p"; add(c);
    c = {"blank in the path: the warning, Yes stores it wrapped",
         Entry("Backup", "C:\\Program Files\\x.exe", 0)};
    c.quoteAsked = 1; c.command = "\"C:\\Program Files\\x.exe\""; add(c);
    c = {"the warning tells when automatic quoting is off", Entry("Backup", "a b", 0)};
    // Yes accepts the blank but does not force the quotes. The wrap still follows AutoQuote, so
    // the text is stored bare.
    c.autoQuote = 0; c.quoteAsked = 1; c.command = "a b"; add(c);
    c = {"No to the warning keeps the page without a message; earlier fields are stored",
         Entry("Renamed", "C:\\Program Files\\x.exe", 0, "C:\\work")};
    c.quoteAnswer = IDNO; c.result = CommandRuleResult::Declined; c.quoteAsked = 1;
    // This row fixes the storing order. Name and folder are in the record before the question
    // comes, and the command field is already emptied, so "old" is gone although nothing took its
    // place. The confirmation byte stays 1 because the box was not ticked.
    c.name = "Renamed"; c.command = ""; c.startUp = "C:\\work"; c.confirmAfter = 1; add(c);
    c = {"the close box's answer is no consent", Entry("Backup", "a b", 0)};
    c.quoteAnswer = IDCANCEL; c.result = CommandRuleResult::Declined; c.quoteAsked = 1; add(c);
    c = {"an error result of the warning is no consent", Entry("Backup", "a b", 0)};
    // Windows dialog functions return -1 on failure. Together with the two rows before it, this
    // shows that consent has to be tested as equality with IDOK, not as "anything but No".
    c.quoteAnswer = -1; c.result = CommandRuleResult::Declined; c.quoteAsked = 1; add(c);
    c = {"the ticked check box switches the warning off, also with No", Entry("Backup", "a b", 0)};
    c.quoteAnswer = IDCANCEL; c.quoteDontDisplay = true; c.result = CommandRuleResult::Declined;
    c.quoteAsked = 1; c.confirmAfter = 0; add(c);
    c = {"a page that showed the warning once does not ask again", Entry("Backup", "a b", 0)};
    // With the latch at 1 the entry goes on as if the answer had been Yes: the blank is accepted
    // and the command is wrapped.
    c.latch = 1; c.command = "\"a b\""; add(c);
    c = {"confirmation byte 7 off: no warning", Entry("Backup", "a b", 0)};
    c.confirmQuote = 0; c.command = "\"a b\""; add(c);
    c = {"a document command with blanks raises no warning", Entry("Backup", "C:\\a b.txt", 1)};
    c.command = "C:\\a b.txt"; c.type = 1; add(c);
    c = {"a command of 509 characters fits wrapped", Entry("Backup", "", 0)};
    // The upper edge: 509 characters and two quotes make 511, which is accepted. The next row has
    // 510 + 2 = 512 and is refused.
    c.entry.command = std::string(509, 'x');
    c.command = nullptr; add(c);
    c = {"a command of 510 characters would not fit wrapped: refused", Entry("Backup", "", 0)};
    c.entry.command = std::string(510, 'x');
    c.result = CommandRuleResult::Refused; c.message = IDS_QUOTED_TOO_LONG; c.command = ""; add(c);
    c = {"a long command is stored unwrapped while AutoQuote is off", Entry("Backup", "", 0)};
    // Without quotes to add, the typed text may use all 511 characters.
    c.entry.command = std::string(511, 'x'); c.autoQuote = 0; add(c);

    // Document rules.
    c = {"document with a double quote", Entry("Backup", "\"C:\\a.txt\"", 1)};
    c.result = CommandRuleResult::Refused; c.message = IDS_DOCUMENT_QUOTES; add(c);
    for (const char* bad : {"C:\\a?.txt", "C:\\a<.txt", "C:\\a>.txt"}) {
        c = {"document with ?, < or >", Entry("Backup", bad, 1)};
        c.result = CommandRuleResult::Refused; c.message = IDS_DOCUMENT_CHARS; add(c);
    }
    c = {"the same characters pass in an application", Entry("Backup", "x.exe ?<>", 0)};
    // The command contains a blank, so the warning is switched off to keep this row to the special
    // characters alone.
    c.confirmQuote = 0; c.command = "\"x.exe ?<>\""; add(c);

    // Shut-down keywords.
    c = {"a keyword in lower case is stored as typed", Entry("Backup", " reboot ", 3, "pc1;pc2")};
    // Trimming and the change of ';' to ',' apply, but the letter case of the keyword is left as
    // it is.
    c.command = "reboot"; c.type = 3; c.startUp = "pc1,pc2"; add(c);
    for (const char* word : {"SHUTDOWN", "TurnOff", "logoff"}) {
        c = {"every keyword passes", Entry("Backup", word, 3)};
        c.command = word; add(c);
    }
    c = {"another word is refused", Entry("Backup", "restart", 3)};
    c.result = CommandRuleResult::Refused; c.message = IDS_SHUTDOWN_KEYWORD; add(c);
    c = {"an empty shut-down command gets the keyword message", Entry("Backup", "", 3)};
    // For this type the keyword check comes before the check for a missing command. An empty
    // command of type 0 gets IDS_NO_NAME_OR_COMMAND instead.
    c.result = CommandRuleResult::Refused; c.message = IDS_SHUTDOWN_KEYWORD; add(c);

    // Missing name or command.
    c = {"empty name", Entry("", "x.exe", 0)};
    c.result = CommandRuleResult::Refused; c.message = IDS_NO_NAME_OR_COMMAND; add(c);
    c = {"name of blanks", Entry("   ", "x.exe", 0)};
    c.result = CommandRuleResult::Refused; c.message = IDS_NO_NAME_OR_COMMAND; add(c);
    c = {"empty command", Entry("Backup", "  ", 0)};
    c.result = CommandRuleResult::Refused; c.message = IDS_NO_NAME_OR_COMMAND; add(c);

    // Names.
    c = {"renamed to another task's name", Entry("Report", "x.exe", 0)};
    // The name differs from the one at load, "Backup", and is in the scripted set. When editing,
    // it takes both to refuse it.
    c.result = CommandRuleResult::Refused; c.message = IDS_TASK_NAME_TAKEN; add(c);
    c = {"the unchanged name passes", Entry(" Backup ", "x.exe", 0)};
    // Trimmed, the name equals the one at load, so its own presence in the set is no clash.
    c.name = "Backup"; add(c);
    c = {"a name differing only in letter case passes", Entry("report", "x.exe", 0)};
    c.name = "report"; add(c);
    c = {"a name is cut to 64 characters", Entry("", "x.exe", 0)};
    c.entry.name = std::string(70, 'n'); c.name = nullptr; add(c);
    c = {"wizard: every existing name clashes", Entry("Backup", "x.exe", 0)};
    // The context still says "Backup" was the name at load, but the wizard makes no exception for
    // it: the same name that passes when editing is refused here.
    c.wizard = true; c.result = CommandRuleResult::Refused; c.message = IDS_TASK_NAME_TAKEN; add(c);
    c = {"wizard: the name is stored before the first refusal", Entry(" Task 4 ", "", 0)};
    c.wizard = true; c.result = CommandRuleResult::Refused; c.message = IDS_NO_NAME_OR_COMMAND;
    // The refusal is for the empty command. By then the trimmed name is already in the record, and
    // it stays there.
    c.name = "Task 4"; add(c);

    // Folders, recipients and computers.
    for (const char* bad : {"C:\\a|b", "C:\\a?", "C:\\<a>", "\"C:\\a\""}) {
        c = {"bad character in the folder", Entry("Backup", "x.exe", 0, bad)};
        c.result = CommandRuleResult::Refused; c.message = IDS_BAD_FOLDER_CHARS; add(c);
    }
    c = {"bad character in a recipient list", Entry("Backup", "Hello", 2, "pc1|pc2")};
    c.result = CommandRuleResult::Refused; c.message = IDS_BAD_FOLDER_CHARS; add(c);
    c = {"recipients separated by ';' are stored with ','", Entry("Backup", "Hello", 2, " a;b;c ")};
    // The list is trimmed at its ends and its separators are changed. The folder in the next row
    // goes through the same character check but keeps its ';', since a folder name may contain
    // one.
    c.command = "Hello"; c.type = 2; c.startUp = "a,b,c"; add(c);
    c = {"a folder keeps its ';'", Entry("Backup", "x.exe", 0, "C:\\a;b")};
    c.startUp = "C:\\a;b"; add(c);

    // Remote computers on systems other than NT.
    c = {"not NT: this computer and mail addresses ask nothing", Entry("Backup", "Hi", 2, ".,a@b.c")};
    c.windowsNT = false; c.startUp = ".,a@b.c"; add(c);
    c = {"not NT: a computer name asks once; Yes passes", Entry("Backup", "Hi", 2, "pc1;pc2")};
    // The list holds two names but raises one question: it is asked for the list, not for each
    // computer.
    c.windowsNT = false; c.remoteAsked = 1; c.startUp = "pc1,pc2"; add(c);
    c = {"not NT: No keeps the page", Entry("Backup", "REBOOT", 3, "pc1")};
    c.windowsNT = false; c.remoteAnswer = false; c.remoteAsked = 1;
    c.result = CommandRuleResult::Declined; add(c);
    c = {"not NT: a single letter after '.' is a computer", Entry("Backup", "Hi", 2, ".,x")};
    // The "." at the front does not settle the matter. The rest of the list is looked at too, and
    // even one letter there counts as a name.
    c.windowsNT = false; c.remoteAsked = 1; add(c);
    c = {"not NT: only '.' asks nothing", Entry("Backup", "Hi", 2, ".")};
    c.windowsNT = false; add(c);
    c = {"NT: computer names ask nothing", Entry("Backup", "Hi", 2, "pc1")};
    add(c);
    c = {"not NT: an application's folder asks nothing", Entry("Backup", "x.exe", 0, "pc1")};
    c.windowsNT = false; add(c);

    // Limits and the edit flag.
    c = {"empty limits are unlimited, unchanged total sets no flag", Entry("Backup", "x.exe", 0)};
    c.execLimit = -1; c.execDayLimit = -1; c.editFlag = 0; add(c);
    c = {"0 is unlimited", Entry("Backup", "x.exe", 0, "", "0", "0")};
    c.execLimit = -1; c.execDayLimit = -1; c.editFlag = 0; add(c);
    c = {"numbers are stored; a changed total sets the flag", Entry("Backup", "x.exe", 0, "", "5", " 3 ")};
    // The reference total is -1, so 5 is a change and sets bit 0. Blanks around a number are
    // ignored: " 3 " is stored as 3.
    c.execLimit = 5; c.execDayLimit = 3; c.editFlag = 1; add(c);
    c = {"the unchanged total sets no flag", Entry("Backup", "x.exe", 0, "", "5", "")};
    c.referenceTotal = 5; c.execLimit = 5; c.editFlag = 0; add(c);
    c = {"a used-up total shown empty becomes unlimited with the flag", Entry("Backup", "x.exe", 0)};
    // The reference is 0 and the empty box is stored as -1. The two differ, so the flag is set
    // although the user typed nothing.
    c.referenceTotal = 0; c.execLimit = -1; c.editFlag = 1; add(c);
    c = {"text that is no number reads as 0", Entry("Backup", "x.exe", 0, "", "ab", "-4")};
    // Two steps meet here: "ab" reads as 0, and 0 means unlimited, so -1 is stored. A negative
    // number such as -4 also ends as -1 and does not reach the record.
    c.execLimit = -1; c.execDayLimit = -1; add(c);
    c = {"wizard: a set total leaves the edit flag alone", Entry("Task 9", "x.exe", 0, "", "7", "")};
    c.wizard = true; c.name = "Task 9"; c.execLimit = 7; c.editFlag = 0; add(c);

    // No radio checked: the type stays.
    c = {"no type radio keeps the record's type", Entry("Backup", "x.exe", -1)};
    // The record's own type is the application type, so the quoting rules for applications apply
    // although the entry names no type.
    c.type = 0; c.command = "\"x.exe\""; add(c);
    return cases;
}

TEST(CommandRulesTest, EachEntryGivesItsOutcomeMessageQuestionsAndStoredFields)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        ScriptedQuestions questions;
        questions.quoteAnswer = c.quoteAnswer;
        questions.quoteDontDisplay = c.quoteDontDisplay;
        questions.remoteAnswer = c.remoteAnswer;
        unsigned char confirm[8] = {1, 1, 1, 1, 1, 1, 1, c.confirmQuote};
        // The rules write to the latch and the confirmation bytes through pointers. Each case gets
        // fresh copies, so no case sees what an earlier one switched off.
        int latch = c.latch;
        CommandRuleContext context;
        context.wizard = c.wizard;
        context.nameAtLoad = "Backup";
        context.referenceTotalLimit = c.referenceTotal;
        context.quoteWarningShown = &latch;
        context.confirmFlags = confirm;
        context.autoQuote = c.autoQuote;
        context.windowsNT = c.windowsNT;
        TaskRecord task = StartRecord();

        CommandRuleResult result = ApplyCommandRules(c.entry, context, questions, task);

        EXPECT_EQ(result, c.result);
        if (c.message != 0) {
            // Comparing the whole list requires exactly one message, so a second refusal after the
            // first would fail the case.
            EXPECT_EQ(questions.refusals, std::vector<UINT>{c.message});
        } else {
            EXPECT_TRUE(questions.refusals.empty());
        }
        EXPECT_EQ(questions.quoteAsked, c.quoteAsked);
        if (c.quoteAsked) {
            EXPECT_EQ(questions.quoteAutoOff, c.autoQuote == 0);
        }
        EXPECT_EQ(questions.remoteAsked, c.remoteAsked);
        if (c.name) {
            EXPECT_STREQ(task.Name, c.name);
        }
        if (c.command) {
            EXPECT_STREQ(task.Command, c.command);
        }
        if (c.startUp) {
            EXPECT_STREQ(task.StartUp, c.startUp);
        }
        if (c.type != -2) {
            EXPECT_EQ(task.Type, c.type);
        }
        if (c.execLimit != -2) {
            EXPECT_EQ(task.ExecLimit, c.execLimit);
        }
        if (c.execDayLimit != -2) {
            EXPECT_EQ(task.ExecDayLimit, c.execDayLimit);
        }
        if (c.editFlag != -1) {
            EXPECT_EQ(task.EditFlags & 1, c.editFlag);
        }
        if (c.confirmAfter != -1) {
            EXPECT_EQ(confirm[kConfirmQuoteCommand], c.confirmAfter);
        }
        // The latch is set by the question itself, whatever the answer was. A user who said No is
        // not asked again by the same page.
        if (c.quoteAsked) {
            EXPECT_EQ(latch, 1);
        }
        if (result == CommandRuleResult::Accepted) {
            EXPECT_EQ(task.Active, 1);
            EXPECT_EQ(task.Window, 2);
        }
    }
}

// Every command that fits its field stays whole: a wrapped command is never
// cut and never written past the field.
TEST(CommandRulesTest, WrappedCommandsAreWholeOrRefused)
{
    // The lengths close in on the limit from both sides: 509 is the last that fits with its
    // quotes, 510 the first that does not.
    for (size_t length : {1u, 300u, 508u, 509u, 510u, 511u}) {
        SCOPED_TRACE(length);
        ScriptedQuestions questions;
        unsigned char confirm[8] = {};
        int latch = 0;
        // AutoQuote is not set here, so the expected wrapping relies on the context having it on
        // by default.
        CommandRuleContext context;
        context.nameAtLoad = "Backup";
        context.quoteWarningShown = &latch;
        context.confirmFlags = confirm;
        TaskRecord task = StartRecord();
        // Fills the folder field up to its last byte, which stays zero as the terminator. The
        // entry's folder is empty, so the field must read "" afterwards, also when the command is
        // refused, because the folder is stored first.
        std::memset(task.StartUp, 'S', sizeof(task.StartUp) - 1);
        CommandEntry entry = Entry("Backup", std::string(length, 'c').c_str(), 0);
        CommandRuleResult result = ApplyCommandRules(entry, context, questions, task);
        // The limit counts the characters stored, both quotes included: 509 + 2 = 511 passes and
        // 510 + 2 = 512 does not.
        if (length + 2 <= kCommandMax) {
            EXPECT_EQ(result, CommandRuleResult::Accepted);
            EXPECT_EQ(std::string(task.Command), "\"" + std::string(length, 'c') + "\"");
        } else {
            EXPECT_EQ(result, CommandRuleResult::Refused);
            EXPECT_EQ(questions.refusals.back(), (UINT)IDS_QUOTED_TOO_LONG);
        }
        EXPECT_STREQ(task.StartUp, "");
        EXPECT_EQ(task.Command[sizeof(task.Command) - 1], '\0');
    }
}

// The maximum includes the two quotes: "abc" needs 3 + 2 = 5 and fits, "abcd" needs 6 and does
// not. On failure the output string must stay as it was, so a caller never finds a half-made
// command in it.
TEST(CommandRulesTest, QuoteForFieldWrapsOnlyWhatFits)
{
    std::string quoted = "untouched";
    EXPECT_TRUE(QuoteForField("abc", 5, quoted));
    EXPECT_EQ(quoted, "\"abc\"");
    quoted = "untouched";
    EXPECT_FALSE(QuoteForField("abcd", 5, quoted));
    EXPECT_EQ(quoted, "untouched");
}

}  // namespace
