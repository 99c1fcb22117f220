// The command page, the wizard's command page, the quote warning and the
// input box as a person meets them: real dialogs on the display, driven by
// clicks, text and drops; results read from the windows and the record. Each
// dialog goes into the gallery.
#include "CProp0.h"
#include "CPropertySheet.h"
#include "CQuestBoxDlg.h"
#include "CWizard0.h"
#include "CommandPageRes.h"
#include "DialogDriving.h"
#include "InsertTextAtCaret.h"
#include "MessageDialog.h"
#include "TaskSheetLinks.h"
#include "TestTasks.h"
#include "XAskQuoteDlg.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a record for the tests. Fields not set here stay zero, and both texts and the name must
// fit the record's arrays, since strcpy does not check. The limits differ on purpose of the
// checks: a total of 5 has to appear as "5", a daily limit of -1 as an empty field.
TaskRecord MakeTask(const char* name, const char* command, int type, const char* folder)
{
    TaskRecord task = {};
    std::strcpy(task.Name, name);
    std::strcpy(task.Command, command);
    std::strcpy(task.StartUp, folder);
    task.Type = (int8_t)type;
    task.Active = 1;
    task.Window = 1;
    task.ExecLimit = 5;
    task.ExecDayLimit = -1;
    return task;
}

// A sheet that hands the record and the schedule to its pages, as the task
// sheet and the wizard do.
class LinkedSheet : public CPropertySheet, public TaskSheetLinks {
public:
    using CPropertySheet::CPropertySheet;
};

// A scratch schedule with two tasks, for the name check.
class CommandPageTest : public testing::Test {
protected:
    // Writes the two tasks to a file, then loads them through ScheduleList as a real schedule
    // would be. A failed ASSERT here keeps the test body from running, but TearDown still runs and
    // removes the file.
    void SetUp() override
    {
        char folder[MAX_PATH] = "";
        ::GetTempPathA(sizeof(folder), folder);
        // The process id in the name keeps test processes that run at the same time from writing
        // each other's schedule.
        m_path = std::string(folder) + "commandpage_" + std::to_string(::GetCurrentProcessId()) +
                 ".zsf";
        // "Report" is the name a renamed task collides with. "Backup" is also the name in the
        // tests' records: the task sheet lets a task keep that name, while the wizard must refuse
        // it for a new task.
        ASSERT_TRUE(WriteSchedule(m_path, {MakeTask("Backup", "\"backup.exe\"", 0, ""),
                                           MakeTask("Report", "report.txt", 1, "")}));
        m_schedule.SetFileName(m_path.c_str());
        ASSERT_EQ(m_schedule.Open(0, true), 0u);
        ASSERT_EQ(m_schedule.Read(), 0);
        m_schedule.Close();
        // Counted after Close, so this also shows that the list keeps its tasks once the file is
        // closed.
        ASSERT_EQ(m_schedule.GetCount(), 2);
    }
    void TearDown() override { ::DeleteFileA(m_path.c_str()); }

    // The command page in the task sheet over the record, as the task's
    // properties show it.
    struct TaskSheet {
        // Links the record, the schedule and the page before DoModal opens anything. The sheet
        // keeps plain pointers to the task and the fixture's schedule, so both must outlive this
        // object.
        TaskSheet(CommandPageTest& test, TaskRecord& task) : sheet("Task")
        {
            // The page works on the fixture's own array, so a test can set a flag before the
            // dialog opens and check it after the dialog has closed.
            page.m_pConfirm = test.m_confirm;
            sheet.m_pTask = &task;
            sheet.m_pScheduleList = &test.m_schedule;
            sheet.AddPage(&page);
        }
        // Declared before the sheet so that it is destroyed after it; the sheet was given this
        // page's address.
        CProp0 page;
        LinkedSheet sheet;
    };

    std::string m_path;
    ScheduleList m_schedule;
    // Confirmation flags, all on at the start. Entry 7 governs the quote warning: the tests that
    // wait for the warning leave it at 1, and the plain sheet test clears it to go without.
    unsigned char m_confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
};

// Opens the page once for each task type, reads every checked control while the windows exist,
// cancels, and compares afterwards.
TEST_F(CommandPageTest, ThePageShowsTheRecordAndEachTypeNamesItsFields)
{
    // One row holds the record's type, command and folder, followed by the labels and enabled
    // states expected for them.
    struct Shown {
        int type;
        const char* command;
        const char* folder;
        const char* commandLabel;
        const char* folderLabel;
        const char* browse;
        bool browseEnabled, advancedEnabled, windowEnabled;
    };
    // The folder field also carries the target list: types 2 and 3 put computers or recipients
    // there and the label changes with it. Type 3 keeps the browse button enabled under another
    // caption, while type 2 disables it.
    const Shown cases[] = {
        {0, "\"C:\\tools\\backup.exe\" /all", "C:\\data", "&Command:", "Startup f&older:",
         "&Browse...", true, true, true},
        {1, "C:\\data\\report.txt", "", "&Command:", "Startup f&older:", "&Browse...", true, true,
         true},
        {2, "Time for a break", "pc1,a@b.c", "Messa&ge:", "C&omputers/Recipients:", "&Browse...",
         false, false, false},
        {3, "REBOOT", "pc1,pc2", "&Command:", "C&omputers:", "&Select...", true, false, false},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.type);
        TaskRecord task = MakeTask("Backup", c.command, c.type, c.folder);
        TaskSheet taskSheet(*this, task);
        CProp0& page = taskSheet.page;
        LinkedSheet& sheet = taskSheet.sheet;
        // The windows are gone when DoModal returns, so the step copies what it sees into these
        // locals for the checks below.
        HWND box = nullptr;
        std::string name, command, folder, commandLabel, folderLabel, browse, total, daily, window;
        bool radio = false, active = false, browseEnabled = false, advancedEnabled = false,
             windowEnabled = false;
        // The steps must be set up before DoModal, which does not return until the sheet closes. A
        // step that returns false is tried again later; one that returns true hands over to the
        // next.
        TimedSteps timed({WaitForDialog("Task", &box), [&] {
                              HWND p = page.m_hWnd;
                              // The sheet's window can be found before the page has its own, so
                              // the step waits for the page as well.
                              if (!p)
                                  return false;
                              name = ItemText(p, IDC_CMD_NAME);
                              command = ItemText(p, IDC_CMD_COMMAND);
                              folder = ItemText(p, IDC_CMD_FOLDER);
                              commandLabel = ItemText(p, IDC_CMD_COMMAND_LABEL);
                              folderLabel = ItemText(p, IDC_CMD_FOLDER_LABEL);
                              browse = ItemText(p, IDC_CMD_BROWSE_COMMAND);
                              total = ItemText(p, IDC_CMD_TOTAL_LIMIT);
                              daily = ItemText(p, IDC_CMD_DAILY_LIMIT);
                              window = ItemText(p, IDC_TASK_WINDOW);
                              // This relies on the type buttons having consecutive ids in the
                              // order of the type numbers: type 2 is looked up at
                              // IDC_CMD_TYPE_APPLICATION + 2.
                              radio = ::IsDlgButtonChecked(p, IDC_CMD_TYPE_APPLICATION + c.type);
                              active = ::IsDlgButtonChecked(p, IDC_CMD_ACTIVE);
                              browseEnabled = ::IsWindowEnabled(::GetDlgItem(p, IDC_CMD_BROWSE_COMMAND));
                              advancedEnabled = ::IsWindowEnabled(::GetDlgItem(p, IDC_CMD_ADVANCED));
                              windowEnabled = ::IsWindowEnabled(::GetDlgItem(p, IDC_TASK_WINDOW));
                              std::string label = "command-page-type" + std::to_string(c.type);
                              SaveWindowSnapshot(box, label.c_str());
                              Click(box, IDCANCEL);
                              return true;
                          }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(name, "Backup");
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(commandLabel, c.commandLabel);
        EXPECT_EQ(folderLabel, c.folderLabel);
        EXPECT_EQ(browse, c.browse);
        EXPECT_EQ(total, "5");
        // The record holds -1 here, which the page shows as no limit text at all rather than as a
        // number.
        EXPECT_EQ(daily, "");
        EXPECT_EQ(window, "Minimized");
        EXPECT_TRUE(radio);
        EXPECT_TRUE(active);
        EXPECT_EQ(browseEnabled, c.browseEnabled);
        EXPECT_EQ(advancedEnabled, c.advancedEnabled);
        EXPECT_EQ(windowEnabled, c.windowEnabled);
    }
}

// OK with a program path that holds a blank: the quote warning comes once,
// Yes stores the command wrapped; the sheet closes.
TEST_F(CommandPageTest, OkAsksAboutBlanksOnceAndStoresTheCommandQuoted)
{
    TaskRecord task = MakeTask("Backup", "\"backup.exe\"", 0, "");
    TaskSheet taskSheet(*this, task);
    CProp0& page = taskSheet.page;
    LinkedSheet& sheet = taskSheet.sheet;
    HWND box = nullptr;
    HWND warning = nullptr;
    bool autoSentence = false;
    TimedSteps timed({WaitForDialog("Task", &box),
                      [&] {
                          if (!page.m_hWnd)
                              return false;
                          // The outer blanks must be dropped and the one inside "Program Files"
                          // must raise the warning, so one text covers both rules.
                          SetItemText(page.m_hWnd, IDC_CMD_COMMAND,
                                      " C:\\Program Files\\tool.exe ");
                          // The record starts with a limit of 5; emptying the field has to turn it
                          // into -1.
                          SetItemText(page.m_hWnd, IDC_CMD_TOTAL_LIMIT, "");
                          PressSheetButton(box, PSBTN_OK);
                          return true;
                      },
                      WaitForDialog("Warning", &warning),
                      [&] {
                          // Visibility has to be read now, since the answer below closes the
                          // warning.
                          autoSentence = ::IsWindowVisible(::GetDlgItem(warning, IDC_QUOTE_AUTO));
                          SaveWindowSnapshot(warning, "quote-warning");
                          Click(warning, IDOK);
                          return true;
                      }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(autoSentence);
    // " C:\Program Files\tool.exe " loses its outer blanks first and gets its quotes after that,
    // so no blank ends up inside the quotes.
    EXPECT_STREQ(task.Command, "\"C:\\Program Files\\tool.exe\"");
    EXPECT_EQ(task.ExecLimit, -1);
    // Only the lowest bit is checked; the mask leaves the other edit flags free to have any value.
    EXPECT_EQ(task.EditFlags & 1, 1);
    EXPECT_EQ(page.m_bQuoteWarningShown, 1);
    // Answering Yes without ticking the "don't display" box leaves the confirmation on for later.
    EXPECT_EQ(m_confirm[7], 1);
}

// A refused OK keeps the sheet open on the page with the "Error" box; Cancel
// afterwards leaves the record's command as it was.
TEST_F(CommandPageTest, ARefusedOkShowsTheErrorAndKeepsTheSheetOpen)
{
    TaskRecord task = MakeTask("Backup", "\"backup.exe\"", 0, "");
    TaskSheet taskSheet(*this, task);
    CProp0& page = taskSheet.page;
    LinkedSheet& sheet = taskSheet.sheet;
    HWND box = nullptr;
    HWND error = nullptr;
    std::string errorText;
    bool sheetOpen = false;
    TimedSteps timed({WaitForDialog("Task", &box),
                      [&] {
                          if (!page.m_hWnd)
                              return false;
                          // This is the name of the other task in the scratch schedule, so the
                          // name check must refuse it.
                          SetItemText(page.m_hWnd, IDC_CMD_NAME, "Report");
                          PressSheetButton(box, PSBTN_OK);
                          return true;
                      },
                      WaitForDialog("Error", &error),
                      [&] {
                          errorText = ItemText(error, IDC_MBX_TEXT);
                          SaveWindowSnapshot(error, "name-taken");
                          Click(error, IDOK);
                          return true;
                      },
                      [&] {
                          // Waits until the box is gone. Only then does a visible sheet prove that
                          // the refusal left it open, and only then is Cancel pressed on it.
                          if (FindShownDialog("Error"))
                              return false;
                          sheetOpen = ::IsWindowVisible(box) != FALSE;
                          Click(box, IDCANCEL);
                          return true;
                      }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(errorText, LoadResourceText(IDS_TASK_NAME_TAKEN));
    EXPECT_TRUE(sheetOpen);
    // The name typed before the refused OK must not have reached the record either.
    EXPECT_STREQ(task.Name, "Backup");
    EXPECT_STREQ(task.Command, "\"backup.exe\"");
}

// The page works in a sheet of its own with a stand-in host: a dropped file
// becomes the command, the name edit renames the host's title, and the
// description goes into the host's line.
TEST_F(CommandPageTest, DroppedFileNameAndHostTitleInAPlainSheet)
{
    TaskRecord task = MakeTask("Backup", "\"backup.exe\"", 0, "");
    // A window that is never shown is enough as host, because only its title and its child's text
    // are read.
    HWND hostWindow = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
    // For a child window the menu parameter carries the control id, here 731. The page's
    // description is expected in this window at the end.
    HWND description = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, hostWindow,
                                         (HMENU)731, nullptr, nullptr);
    CWnd host;
    // Attaches the CWnd to the existing window; it has to be detached again before that window is
    // destroyed.
    ASSERT_TRUE(host.SubclassWindow(hostWindow));
    CProp0 page;
    page.m_pConfirm = m_confirm;
    // Must be set before the sheet opens, because the first step already expects the host's title
    // to name the task.
    page.m_pHost = &host;
    LinkedSheet sheet("Plain");
    sheet.m_pTask = &task;
    sheet.m_pScheduleList = &m_schedule;
    sheet.AddPage(&page);
    HWND box = nullptr;
    std::string titleAtStart, titleAfter, command;
    TimedSteps timed({WaitForDialog("Plain", &box),
                      [&] {
                          if (!page.m_hWnd)
                              return false;
                          titleAtStart = TextOf(hostWindow);
                          SetItemText(page.m_hWnd, IDC_CMD_NAME, "Nightly");
                          // Read in the same step as the edit, so the title has to follow while
                          // the name is being set and not at some later message.
                          titleAfter = TextOf(hostWindow);
                          DropFile(page.m_hWnd, "C:\\some folder\\tool.exe");
                          return true;
                      },
                      [&] {
                          command = ItemText(page.m_hWnd, IDC_CMD_COMMAND);
                          // The drop may be handled after the previous step has ended, so this
                          // waits until the command differs from its starting value.
                          if (command == "\"backup.exe\"")
                              return false;
                          Click(box, IDOK);
                          return true;
                      }});
    // Turns the quote warning off. No step here answers a warning, so one that appeared would keep
    // the sheet from closing.
    m_confirm[7] = 0;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(titleAtStart, "\"Backup\" properties");
    EXPECT_EQ(titleAfter, "\"Nightly\" properties");
    EXPECT_EQ(TextOf(description), LoadResourceText(IDS_COMMAND_PAGE_DESCRIPTION));
    // The field shows the dropped path as it is; the quotes seen in the record below are added
    // only when OK stores it.
    EXPECT_EQ(command, "C:\\some folder\\tool.exe");
    EXPECT_STREQ(task.Name, "Nightly");
    EXPECT_STREQ(task.Command, "\"C:\\some folder\\tool.exe\"");
    host.UnsubclassWindow();
    ::DestroyWindow(hostWindow);
}

// A dropped path goes into the command field whole or not at all: one that
// fills the field (511 characters) replaces the command; a longer one is
// refused with the "Error" box naming the limit and the command stays as it
// was; a drop whose name cannot be had changes nothing and shows nothing.
TEST_F(CommandPageTest, ADroppedPathTooLongForTheCommandIsRefusedNotCut)
{
    struct Drop {
        const char* what;
        size_t length;  // of the dropped path; 0 for a drop without a name
        bool taken;
    };
    const Drop cases[] = {
        {"fills the field", 511, true},
        {"one character too many", 512, false},
        {"longer than any buffer of the page", 1400, false},
        {"no name", 0, false},
    };
    for (const Drop& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRecord task = MakeTask("Backup", "\"backup.exe\"", 0, "");
        TaskSheet taskSheet(*this, task);
        // The fixed parts, "C:\" and ".exe", take 7 characters: for 511 the middle is 504 letters.
        // The subtraction is unsigned, so a length must be 0 or at least 7.
        const std::string path =
            c.length == 0 ? "" : "C:\\" + std::string(c.length - 7, 'a') + ".exe";
        HWND box = nullptr;
        std::string command, refusal;
        DWORD dropped = 0;
        // The list is put together per case, because only a refused drop brings a box that has to
        // be answered.
        Steps steps = {WaitForDialog("Task", &box), [&] {
                           if (!taskSheet.page.m_hWnd)
                               return false;
                           DropFile(taskSheet.page.m_hWnd, path);
                           dropped = ::GetTickCount();
                           return true;
                       }};
        if (c.length > 0 && !c.taken) {
            // The picture is taken for one refused case only, and its step must come before the
            // one that reads and closes the box.
            if (c.length == 512)
                steps.push_back([] {
                    HWND shown = FindShownDialog("Error");
                    if (shown)
                        SaveWindowSnapshot(shown, "command-path-too-long");
                    return shown != nullptr;
                });
            steps = Then(steps, ReadAndCloseBox("Error", &refusal));
        }
        steps.push_back([&] {
            command = ItemText(taskSheet.page.m_hWnd, IDC_CMD_COMMAND);
            // A path that fits is awaited until it appears. Where nothing should change there is
            // no event to wait for, so the step lets 500 ms pass after the drop, giving a late
            // change or box time to show. The unsigned difference stays right when the tick count
            // wraps.
            if (c.taken ? command != path : ::GetTickCount() - dropped < 500)
                return false;
            // For a refused path this runs after its box was closed, so it also catches a second
            // one.
            EXPECT_EQ(FindShownDialog("Error"), nullptr);
            Click(box, IDCANCEL);
            return true;
        });
        TimedSteps timed(steps);
        EXPECT_EQ(taskSheet.sheet.DoModal(), IDCANCEL);
        // A sheet that closed early could still return IDCANCEL; this makes sure the steps were
        // carried through.
        EXPECT_TRUE(timed.Finished());
        EXPECT_EQ(command, c.taken ? path : std::string("\"backup.exe\""));
        if (c.length > 0 && !c.taken)
            EXPECT_NE(refusal.find("at most 511 characters"), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal, "");
    }
}

// A second page for the wizard to move to.
class EndPage : public CPropertyPage {
public:
    EndPage() : CPropertyPage(Template()) {}

private:
    // The base class needs the template before any member of this class exists, so it comes from a
    // static function.
    static const DLGTEMPLATE* Template()
    {
        // Static, because the caller gets only a pointer into it and the memory has to stay valid
        // while the page is in use.
        static MemoryDialogTemplate memory(WS_CHILD | WS_CAPTION | DS_SETFONT, 317, 232, "End");
        return memory.Get();
    }
};

// The wizard's first page: the proposed name clashes, Next is refused with the
// "Error" box and the page stays; a new name passes, the record holds the
// quoted command and the wizard is on its next page.
TEST_F(CommandPageTest, WizardNextRunsTheRulesOnTheWizardsControls)
{
    // Built without MakeTask, so Type and Active start at zero. The page must nevertheless come up
    // with Active ticked, and Next must store it as 1.
    TaskRecord task = {};
    std::strcpy(task.Name, "Backup");
    std::strcpy(task.Command, "C:\\SOME FOLDER\\TOOL.EXE");
    task.ExecLimit = task.ExecDayLimit = -1;
    CWizard0 first;
    first.m_pConfirm = m_confirm;
    EndPage second;
    LinkedSheet wizard("New task");
    wizard.SetWizardMode();
    // Added to the flags, so that what SetWizardMode has set is kept.
    wizard.m_psh.dwFlags |= PSH_WIZARD97;
    wizard.m_pTask = &task;
    wizard.m_pScheduleList = &m_schedule;
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    HWND box = nullptr;
    HWND warning = nullptr;
    std::string errorText, command, title;
    bool application = false, active = false;
    int activeAfterError = -1, activeAfterNext = -1;
    // The wizard's window is taken from the object and not searched by title, since the title
    // changes with the task's name.
    Steps beforeError = {
        [&] { return (box = wizard.m_hWnd) != nullptr && first.m_hWnd != nullptr; },
        [&] {
            command = ItemText(first.m_hWnd, IDC_WIZ_COMMAND);
            application = ::IsDlgButtonChecked(first.m_hWnd, IDC_WIZ_TYPE_APPLICATION);
            active = ::IsDlgButtonChecked(first.m_hWnd, IDC_WIZ_ACTIVE);
            SaveWindowSnapshot(box, "wizard-command");
            PressSheetButton(box, PSBTN_NEXT);
            return true;
        }};
    // Then joins the lists in order: press Next, answer the error, then rename and press Next
    // again. The error has to be closed before the name is changed.
    TimedSteps timed(Then(
        Then(beforeError, ReadAndCloseBox("Error", &errorText)),
        {[&] {
             // Index 0 means the refused Next did not move the wizard off its first page.
             activeAfterError = wizard.GetActiveIndex();
             SetItemText(first.m_hWnd, IDC_WIZ_NAME, "Nightly");
             return true;
         },
         [&] {
             // Next is pressed only after the new name has reached the title.
             title = TextOf(box);
             if (title.find("Nightly") == std::string::npos)
                 return false;
             PressSheetButton(box, PSBTN_NEXT);
             return true;
         },
         WaitForDialog("Warning", &warning),
         [&] {
             Click(warning, IDOK);
             return true;
         },
         [&] {
             // Waits for the second page before cancelling. If it never comes, activeAfterNext
             // keeps its -1 and the check below fails.
             if (wizard.GetActiveIndex() != 1)
                 return false;
             activeAfterNext = 1;
             PressSheetButton(box, PSBTN_CANCEL);
             return true;
         }}));
    wizard.DoModal();
    EXPECT_EQ(command, "C:\\SOME FOLDER\\TOOL.EXE");
    EXPECT_TRUE(application);
    EXPECT_TRUE(active);
    EXPECT_EQ(errorText, LoadResourceText(IDS_TASK_NAME_TAKEN));
    EXPECT_EQ(activeAfterError, 0);
    EXPECT_EQ(title, "New task \"Nightly\"");
    EXPECT_EQ(activeAfterNext, 1);
    // The wizard was cancelled on its second page, so these values were written by Next on the
    // first page, not by finishing.
    EXPECT_STREQ(task.Name, "Nightly");
    EXPECT_STREQ(task.Command, "\"C:\\SOME FOLDER\\TOOL.EXE\"");
    EXPECT_EQ(task.Type, TaskApplication);
    EXPECT_EQ(task.Active, 1);
    EXPECT_EQ(task.ExecLimit, -1);
}

// Without automatic quoting the warning shows only the explanation; the
// ticked check box comes back also when the close box ends it (a No).
TEST(QuoteWarningTest, WithoutAutoQuoteOnlyTheExplanationAndTheCloseBoxIsNo)
{
    XAskQuoteDlg warning;
    warning.m_bAutoQuoteOff = 1;
    HWND box = nullptr;
    // Starts as the opposite of the expected value, so the check fails if the step never runs.
    bool autoSentence = true;
    std::string explanation;
    TimedSteps timed({WaitForDialog("Warning", &box), [&] {
                          autoSentence = ::IsWindowVisible(::GetDlgItem(box, IDC_QUOTE_AUTO));
                          explanation = ItemText(box, IDC_QUOTE_EXPLANATION);
                          Click(box, IDC_QUOTE_DONT_DISPLAY);
                          SaveWindowSnapshot(box, "quote-warning-manual");
                          ::PostMessageA(box, WM_CLOSE, 0, 0);
                          return true;
                      }});
    // Closing the window must count as the cancel answer, yet the ticked box is still handed back
    // below.
    EXPECT_EQ(warning.DoModal(), IDCANCEL);
    EXPECT_FALSE(autoSentence);
    EXPECT_EQ(explanation, LoadResourceText(IDS_QUOTE_EXPLANATION_MANUAL));
    EXPECT_EQ(warning.m_bDontDisplay, 1);
}

// Gives the input box a blank answer first and a padded one second, in a single run of the dialog.
TEST(InputBoxTest, AnEmptyAnswerIsRefusedSilentlyAndAPaddedOneComesBackTrimmed)
{
    CQuestBoxDlg quest;
    quest.m_strCaption = "New name";
    quest.m_strPrompt = "A task of this name exists. Enter another name:";
    quest.m_strAnswer = "Backup";
    // The system icon constant is a small number typed as a pointer; going through UINT_PTR
    // narrows it without a pointer being cut directly to UINT.
    quest.m_nIconId = (UINT)(UINT_PTR)IDI_WARNING;
    HWND box = nullptr;
    std::string prompt, initial;
    bool stayed = false;
    TimedSteps timed({WaitForDialog("New name", &box),
                      [&] {
                          prompt = ItemText(box, IDC_QUEST_PROMPT);
                          initial = ItemText(box, IDC_QUEST_ANSWER);
                          SaveWindowSnapshot(box, "input-box");
                          // Three blanks count as empty once trimmed, so this OK must leave the
                          // dialog open.
                          SetItemText(box, IDC_QUEST_ANSWER, "   ");
                          Click(box, IDOK);
                          return true;
                      },
                      [&] {
                          stayed = ::IsWindowVisible(box) != FALSE;
                          SetItemText(box, IDC_QUEST_ANSWER, "  Backup 2 ");
                          Click(box, IDOK);
                          return true;
                      }});
    EXPECT_EQ(quest.DoModal(), IDOK);
    EXPECT_EQ(prompt, "A task of this name exists. Enter another name:");
    EXPECT_EQ(initial, "Backup");
    EXPECT_TRUE(stayed);
    // Only the outer blanks go; the one between "Backup" and "2" stays.
    EXPECT_EQ(quest.m_strAnswer, "Backup 2");
}

// Leaves caption, prompt and icon id unset, so the dialog is found under its default title
// "Request" and must still have an icon.
TEST(InputBoxTest, WithoutAnIconIdTheDialogKeepsItsOwnIcon)
{
    CQuestBoxDlg quest;
    HWND box = nullptr;
    HICON icon = nullptr;
    TimedSteps timed({WaitForDialog("Request", &box), [&] {
                          // Asked of the control while the dialog is open, as the control is gone
                          // after Cancel.
                          icon = (HICON)::SendDlgItemMessageA(box, IDC_QUEST_ICON, STM_GETICON, 0, 0);
                          SaveWindowSnapshot(box, "input-box-own-icon");
                          Click(box, IDCANCEL);
                          return true;
                      }});
    EXPECT_EQ(quest.DoModal(), IDCANCEL);
    EXPECT_NE(icon, nullptr);
}

// Tests the insertion on a bare edit control, with no dialog around it.
TEST(InsertTextAtCaretTest, ReplacesTheSelectionOrInsertsAtTheCaret)
{
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20,
                                  nullptr, nullptr, nullptr, nullptr);
    // Equal start and end mean a caret without a selection. The end is exclusive: 4 to 7 in "run
    // old now" selects "old", and 4 to 4 in "run  now" inserts between the two blanks.
    struct Case {
        const char* text;
        int start, end;
        const char* insert;
        const char* expected;
    } cases[] = {
        {"run  now", 4, 4, "tool.exe", "run tool.exe now"},
        {"run old now", 4, 7, "new", "run new now"},
        {"", 0, 0, "C:\\a b\\x.exe", "C:\\a b\\x.exe"},
        {"end", 3, 3, "!", "end!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ::SetWindowTextA(edit, c.text);
        ::SendMessageA(edit, EM_SETSEL, c.start, c.end);
        InsertTextAtCaret(edit, c.insert);
        EXPECT_EQ(TextOf(edit), c.expected);
    }
    ::DestroyWindow(edit);
}

}  // namespace

namespace {

// The texts reach the string table byte for byte: tabs, line ends, doubled
// quotes and the registered sign.
TEST(CommandPageTextsTest, TheStringTableHoldsTheTextsByteForByte)
{
    // The trailing tabs belong to the text; an editor or script that strips them from the resource
    // makes this fail.
    EXPECT_EQ(LoadResourceText(IDS_NO_NAME_OR_COMMAND),
              "Task name or Command was not specified.\t\t");
    // Here a blank stands between the tabs and the line end, and the line end is the two
    // characters \r\n, unlike the plain \n in the remote targets text.
    EXPECT_EQ(LoadResourceText(IDS_TASK_NAME_TAKEN),
              "Task with this name already exists.\t\t \r\nYou must use an other name.");
    EXPECT_EQ(LoadResourceText(IDS_BAD_FOLDER_CHARS),
              "Startup folder name can't contain any of the following characters: \"?<>|");
    EXPECT_EQ(LoadResourceText(IDS_DOCUMENT_CHARS),
              "A Command can't contain any of the following characters: ?<> ");
    // The registered sign is the single byte AE. The blank after it ends the hex escape; a hex
    // digit there would be read as part of it.
    EXPECT_EQ(LoadResourceText(IDS_REMOTE_TARGETS),
              "Sending messages to remote computers and shutting down remote computers are "
              "supported under MS Windows\xAE NT/2000/XP.\n\nContinue ?");
    // The task's name replaces %s: "Backup" gives the title "Backup" properties, with the quotes
    // around the name, as the host title test expects.
    EXPECT_EQ(LoadResourceText(IDS_TASK_PROPERTIES_CAPTION), "\"%s\" properties");
    EXPECT_EQ(LoadResourceText(IDS_NEW_TASK_CAPTION), "New task \"%s\"");
}

}  // namespace
