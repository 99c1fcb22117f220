// The schedule commands in a window: delete, copy and paste, new task (also
// from a dropped file), properties; each saved at once into a real file.
#include "TaskListHost.h"

#include "MessageDialog.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

TaskRecord Plain(const char* name)
{
    return SampleTask(name, TaskApplication, 9 * 60, 1);
}

std::vector<std::string> FileNames(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    std::vector<std::string> names;
    // The name starts each fixed-size record and is read up to its zero byte. The condition skips
    // a tail shorter than a record, and an empty file gives no names.
    for (size_t i = 0; i + kTaskRecordSize <= bytes.size(); i += kTaskRecordSize)
        names.push_back(reinterpret_cast<const char*>(bytes.data() + i));
    return names;
}

class ScheduleCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.view.SetSettings(TaskListSettings{});
        // The commands work on this array itself, not on a copy: a test changes confirm[0] later
        // and sees the delete clear it.
        host.commands.SetConfirmFlags(confirm);
    }
    void Focus(const char* name)
    {
        // The mask limits the change to the focus bit, so the item's selection stays as it was.
        host.view.SetItemState(host.Find(name), LVIS_FOCUSED, LVIS_FOCUSED);
    }
    // The only selected item, holding the focus.
    void Choose(const char* name)
    {
        host.view.OnUnselectAll();
        host.view.SetItemState(host.Find(name), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    void Select(const char* name)
    {
        host.view.SetItemState(host.Find(name), LVIS_SELECTED, LVIS_SELECTED);
    }

    TaskListHost host;
    unsigned char confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
};

// Two selected items and a third that only holds the focus: all three go.
TEST_F(ScheduleCommandsTest, DeleteRemovesSelectedAndFocusedTasks)
{
    host.Load({Plain("A"), Plain("B"), Plain("C"), Plain("D")});
    host.view.OnUnselectAll();
    Select("A");
    Select("C");
    Focus("D");
    // State 0 under the selected mask clears that bit alone, so D is certain to count by its focus
    // only.
    host.view.SetItemState(host.Find("D"), 0, LVIS_SELECTED);
    host.prompts.answer = IDYES;
    host.commands.OnDeleteTasks();
    ASSERT_EQ(host.prompts.questions.size(), 1u);
    EXPECT_EQ(host.prompts.questions[0], "Do you want to delete the selected tasks ?\t\t ");
    EXPECT_EQ(host.prompts.lastCaption, "Warning");
    EXPECT_EQ(host.prompts.lastStyle, 0x2000034u);
    EXPECT_EQ(confirm[0], 1);
    EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"B"}));
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"B"}));
}

// Only Yes deletes; a failed dialog is no consent and never switches the
// question off; a ticked box with Yes does.
TEST_F(ScheduleCommandsTest, DeleteConfirmationAnswers)
{
    host.Load({Plain("A"), Plain("B")});
    // The first row is the trap: -1 has every bit set, the don't-display bit included, so a plain
    // bit test would switch the question off. The last row shows that a ticked box counts with No
    // too: both tasks stay, but the flag drops to 0.
    const struct {
        int answer;
        size_t tasksLeft;
        unsigned char flagAfter;
    } answers[] = {
        {-1, 2, 1},
        {IDNO, 2, 1},
        {IDCANCEL, 2, 1},
        {static_cast<int>(IDNO | MBX_DONTDISPLAY2), 2, 0},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        // Set again for each row, since a row may clear it and the next delete would then ask
        // nothing.
        confirm[0] = 1;
        host.view.OnSelectAll();
        host.prompts.answer = a.answer;
        host.commands.OnDeleteTasks();
        EXPECT_EQ(FileNames(host.path).size(), a.tasksLeft);
        EXPECT_EQ(host.view.GetItemCount(), 2);
        EXPECT_EQ(confirm[0], a.flagAfter);
    }
    confirm[0] = 1;
    host.prompts.answer = IDYES | MBX_DONTDISPLAY2;
    host.view.OnUnselectAll();
    Select("B");
    // The delete also takes the focused item, so the focus must leave A or A would go together
    // with B.
    host.view.SetItemState(host.Find("A"), 0, LVIS_FOCUSED);
    host.view.SetItemState(host.Find("B"), LVIS_FOCUSED, LVIS_FOCUSED);
    host.commands.OnDeleteTasks();
    EXPECT_EQ(confirm[0], 0);
    EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"A"}));
    // Switched off: the next delete asks nothing.
    const size_t asked = host.prompts.questions.size();
    host.view.OnSelectAll();
    host.commands.OnDeleteTasks();
    EXPECT_EQ(host.prompts.questions.size(), asked);
    EXPECT_TRUE(FileNames(host.path).empty());
}

TEST_F(ScheduleCommandsTest, PasteNamesTheCopyAfterTheFirstFreeNumber)
{
    // With " (1)" these 62 characters would make 66, over the limit of 64. The expected name keeps
    // 56 and adds "... (1)", which makes 63.
    const std::string longName(62, 'L');
    // "Backup (1)" is taken, so the first free number for "Backup" is 2. The name with percent
    // signs must come through as plain text; used as a format string it would read arguments that
    // do not exist.
    host.Load({Plain("Backup"), Plain("Backup (1)"), Plain(longName.c_str()), Plain("50%s %d %n")});
    host.commands.OnPasteTask();
    EXPECT_EQ(host.prompts.beeps, 1);  // nothing copied yet
    EXPECT_FALSE(host.commands.CanPasteTask());

    const struct {
        std::string source;
        std::string pasted;
    } cases[] = {
        {"Backup", "Backup (2)"},
        {longName, std::string(56, 'L') + "... (1)"},
        {"50%s %d %n", "50%s %d %n (1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        Choose(c.source.c_str());
        host.commands.OnCopyTask();
        EXPECT_TRUE(host.commands.CanPasteTask());
        host.commands.OnPasteTask();
        EXPECT_GE(host.Find(c.pasted.c_str()), 0);
        const std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
        const TaskRecord* pasted = FileTask(bytes, c.pasted);
        ASSERT_NE(pasted, nullptr);
        EXPECT_STREQ(pasted->Command, "notepad.exe");
    }
    // Many copies of a longest name never overrun the name field.
    Choose(longName.c_str());
    host.commands.OnCopyTask();
    // The loop above already made number 1, so twelve more pastes end at 13. That name is 56 + 3 +
    // 5 = 64 characters, exactly the limit.
    for (int i = 0; i < 12; ++i)
        host.commands.OnPasteTask();
    EXPECT_GE(host.Find((std::string(56, 'L') + "... (13)").c_str()), 0);
    // A name that lost its closing zero would be read on into the following field and come out
    // longer than 64.
    for (const std::string& name : FileNames(host.path))
        EXPECT_LE(name.size(), 64u);
}

TEST_F(ScheduleCommandsTest, NewTaskIsProposedAndSaved)
{
    // Three records make the proposed number 4, which is the name already in use here.
    host.Load({Plain("Task 4"), Plain("B"), Plain("C")});
    host.commands.SetPendingCommand("C:\\tools\\dropped.exe");
    host.editor.newResult = kWizardFinish;
    host.editor.editNew = [](TaskRecord& task) {
        std::strcpy(task.Name, "Fresh");
        task.ExecLimit = 0;
        task.ExecDayLimit = 3;
        task.ResetRequest = 0;
    };
    host.commands.OnNewTask();
    // This is a reference, so the second OnNewTask below overwrites what it shows; the checks on
    // the first proposal have to come before that.
    const TaskRecord& proposed = host.editor.proposed;
    EXPECT_STREQ(proposed.Name, "Task 4");  // the count + 1, even when taken
    EXPECT_STREQ(proposed.Command, "C:\\tools\\dropped.exe");
    EXPECT_EQ(proposed.Active, 1);
    EXPECT_EQ(proposed.Post, 1);
    EXPECT_EQ(proposed.ActIntervalEnd, 1439);
    EXPECT_EQ(proposed.ExecLimit, -1);
    EXPECT_EQ(proposed.ExecCnt, -1);
    EXPECT_EQ(proposed.ExecDayLimit, -1);
    EXPECT_EQ(proposed.ProcPriority, NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(proposed.ResetRequest, 1);
    EXPECT_EQ(proposed.LRun.Day, 1);
    EXPECT_EQ(proposed.LRun.Month, 1);
    EXPECT_FALSE(host.commands.HasPendingCommand());
    EXPECT_EQ(host.commands.GetHelpTopic(), 0);

    const std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
    const TaskRecord* fresh = FileTask(bytes, "Fresh");
    ASSERT_NE(fresh, nullptr);
    // The dialog left 0 here and the command stored -1, while the day limit of 3 passes unchanged.
    // The reset request is 1 again although the dialog cleared it.
    EXPECT_EQ(fresh->ExecLimit, -1);
    EXPECT_EQ(fresh->ExecDayLimit, 3);
    EXPECT_EQ(fresh->ResetRequest, 1);
    EXPECT_GE(host.Find("Fresh"), 0);

    // Cancelled: nothing added, and the pending command was used once.
    host.editor.newResult = IDCANCEL;
    host.commands.OnNewTask();
    EXPECT_STREQ(host.editor.proposed.Command, "");
    // The edit callback still ran and named the record "Fresh", but the cancelled record is thrown
    // away: three loaded and one added make four.
    EXPECT_EQ(FileNames(host.path).size(), 4u);
}

// A dropped file becomes the new task's command.
TEST_F(ScheduleCommandsTest, DroppedFileStartsANewTask)
{
    host.Load({});
    const char file[] = "C:\\docs\\plan.txt";
    // The list of dropped names ends with an extra zero. The file array already holds one, 16
    // characters and a zero, and the + 1 makes room for the second.
    const SIZE_T size = sizeof(DROPFILES) + sizeof(file) + 1;
    // Zeroed memory supplies that last zero and leaves fWide at 0, which marks the names as ANSI
    // text.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    ASSERT_NE(memory, nullptr);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // An offset in bytes from the start of the structure, not a pointer.
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), file, sizeof(file));
    GlobalUnlock(memory);
    host.editor.newResult = kWizardFinish;
    host.commands.OnDropFiles(static_cast<HDROP>(memory));
    EXPECT_STREQ(host.editor.proposed.Command, file);
    EXPECT_STREQ(host.editor.proposed.Name, "Task 1");
    EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"Task 1"}));
}

TEST_F(ScheduleCommandsTest, PropertiesEditTheFocusedOrOnlyTask)
{
    host.Load({Plain("Only")});
    // Without focus or selection the command has to fall back on the single task in the list.
    host.view.SetItemState(0, 0, LVIS_FOCUSED | LVIS_SELECTED);
    host.editor.propertiesResult = IDOK;
    // The reset flag comes back by reference, apart from the record; the command turns it into the
    // ResetRequest found in the file below.
    host.editor.editProperties = [](TaskRecord& task, int& reset) {
        std::strcpy(task.Command, "edited.exe");
        reset = 1;
    };
    host.commands.OnTaskProperties();
    EXPECT_EQ(host.editor.editedName, "Only");
    EXPECT_EQ(host.editor.resetGiven, 0);
    std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
    ASSERT_NE(FileTask(bytes, "Only"), nullptr);
    EXPECT_STREQ(FileTask(bytes, "Only")->Command, "edited.exe");
    EXPECT_EQ(FileTask(bytes, "Only")->ResetRequest, 1);

    // Cancelled: the record is given back as it was before the sheet.
    TaskListSettings settings;
    settings.ResetSched = 1;
    host.view.SetSettings(settings);
    host.editor.propertiesResult = IDCANCEL;
    // The callback writes into the record before the sheet reports Cancel, so "lost.exe" would
    // stay in the schedule if the command did not put the old values back.
    host.editor.editProperties = [](TaskRecord& task, int&) { std::strcpy(task.Command, "lost.exe"); };
    host.commands.OnTaskProperties();
    EXPECT_EQ(host.editor.resetGiven, 1);
    EXPECT_STREQ(host.commands.GetSchedule().FindTask("Only")->Command, "edited.exe");

    // Two tasks and no focus: a beep and no dialog.
    host.Load({Plain("One"), Plain("Two")});
    for (int i = 0; i < host.view.GetItemCount(); ++i)
        host.view.SetItemState(i, 0, LVIS_FOCUSED);
    // Both counters already hold earlier calls, so the checks compare against these values and not
    // against zero.
    const int calls = host.editor.propertyCalls;
    const int beeps = host.prompts.beeps;
    host.commands.OnTaskProperties();
    EXPECT_EQ(host.editor.propertyCalls, calls);
    EXPECT_EQ(host.prompts.beeps, beeps + 1);
    Focus("Two");
    host.commands.OnTaskProperties();
    EXPECT_EQ(host.editor.editedName, "Two");
}

}  // namespace
