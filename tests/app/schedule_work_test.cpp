// The schedule commands keep the user's work: a save that fails at any step
// leaves the list with its changes, unsaved, and a later save writes exactly
// that list; a refused save keeps a new or pasted task; Refresh asks before
// it drops unsaved changes; and every command acts on the chosen item's own
// record, also among tasks of one name or with outer blanks.
#include "TaskListHost.h"

#include <gtest/gtest.h>

namespace {

TaskRecord Plain(const char* name, const char* command = "notepad.exe")
{
    TaskRecord task = SampleTask(name, TaskApplication, 9 * 60, 1);
    std::strcpy(task.Command, command);
    return task;
}

std::vector<std::string> FileNames(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    std::vector<std::string> names;
    for (size_t i = 0; i + kTaskRecordSize <= bytes.size(); i += kTaskRecordSize)
        names.push_back(reinterpret_cast<const char*>(bytes.data() + i));
    return names;
}

std::vector<std::string> FileCommands(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytesOrFail(path);
    std::vector<std::string> commands;
    for (size_t i = 0; i + kTaskRecordSize <= bytes.size(); i += kTaskRecordSize)
        commands.push_back(reinterpret_cast<const char*>(bytes.data() + i + offsetof(TaskRecord, Command)));
    return commands;
}

// A list whose reading or writing of the file fails as a damaged or a full
// disk makes it fail.
class FailingList : public ScheduleList {
public:
    bool failRead = false;
    bool failWrite = false;

protected:
    BOOL ReadBytes(void* buffer, DWORD size, DWORD* read) override
    {
        if (failRead) {
            SetLastError(ERROR_CRC);
            return FALSE;
        }
        return ScheduleList::ReadBytes(buffer, size, read);
    }
    BOOL WriteBytes(const void* buffer, DWORD size, DWORD* written) override
    {
        if (failWrite) {
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        return ScheduleList::WriteBytes(buffer, size, written);
    }
};

class ScheduleWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.view.SetSettings(TaskListSettings{});
        host.commands.SetConfirmFlags(confirm);
    }

    ScheduleList& Shown() { return host.commands.GetSchedule(); }
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Shown().GetCount(); ++i)
            names.push_back(Shown().GetTask(i)->Name);
        return names;
    }

    // The item of the list's record index (namesakes have one item each).
    int ItemOf(int record)
    {
        for (int i = 0; i < host.view.GetItemCount(); ++i)
            if (host.view.GetItemTask(i) == Shown().GetTask(record))
                return i;
        return -1;
    }
    // The item alone selected, holding the focus.
    void Choose(int item)
    {
        ASSERT_GE(item, 0);
        host.view.OnUnselectAll();
        for (int i = 0; i < host.view.GetItemCount(); ++i)
            host.view.SetItemState(i, 0, LVIS_FOCUSED);
        host.view.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    // The file turns into something no save merges with (an old-format
    // file): every save is refused until it is put right.
    void SpoilFile()
    {
        spoiled = ReadBytesOrFail(host.path);
        std::vector<unsigned char> bytes = spoiled;
        bytes.resize(bytes.size() + 7, 0);
        WriteBytesOrFail(host.path, bytes.data(), bytes.size());
    }
    void MendFile() { WriteBytesOrFail(host.path, spoiled.data(), spoiled.size()); }

    TaskListHost host;
    unsigned char confirm[8] = {0, 1, 1, 1, 1, 1, 1, 1};  // delete asks nothing
    std::vector<unsigned char> spoiled;
};

// A re-read that fails and a write that fails: the deletion and the edit stay
// in the list, marked unsaved (the close asks about it), the file is as it
// was; the next save that works writes exactly the list: the deleted task
// does not come back.
TEST_F(ScheduleWorkTest, AFailedSaveKeepsTheWorkAndTheNextSaveWritesExactlyTheList)
{
    const struct {
        const char* what;
        bool failRead;
        bool failWrite;
        const char* message;
    } rows[] = {
        {"the re-read fails", true, false, "Unable to syncronize info."},
        {"the write fails", false, true, "Schedule was not saved."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        host.prompts.errors.clear();
        host.Load({Plain("A"), Plain("B"), Plain("C")});
        const std::vector<unsigned char> before = ReadBytesOrFail(host.path);
        FailingList image;
        FailingList merged;
        image.failRead = row.failRead;
        merged.failWrite = row.failWrite;
        host.commands.SetSaveLists(&image, &merged);

        Choose(ItemOf(1));
        host.commands.OnDeleteTasks();
        ASSERT_EQ(host.prompts.errors.size(), 1u);
        EXPECT_NE(host.prompts.errors[0].find(row.message), std::string::npos) << host.prompts.errors[0];
        EXPECT_EQ(Shown().GetUnsaved(), 1);
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(host.view.GetItemCount(), 2);
        EXPECT_EQ(ReadBytesOrFail(host.path), before);

        // An edit on top, through the sheet; its save fails as well.
        host.editor.propertiesResult = IDOK;
        host.editor.editProperties = [](TaskRecord& task, int&) { std::strcpy(task.Command, "edited.exe"); };
        Choose(ItemOf(1));
        host.commands.OnTaskProperties();
        EXPECT_EQ(host.prompts.errors.size(), 2u);
        EXPECT_EQ(Shown().GetUnsaved(), 1);
        EXPECT_STREQ(Shown().GetTask(1)->Command, "edited.exe");

        // The disk is well again.
        host.commands.SetSaveLists(nullptr, nullptr);
        ASSERT_TRUE(host.commands.OnSave());
        EXPECT_EQ(Shown().GetUnsaved(), 0);
        EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(FileCommands(host.path), (std::vector<std::string>{"notepad.exe", "edited.exe"}));
        // And once more: nothing deleted returns.
        ASSERT_TRUE(host.commands.OnSave());
        EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"A", "C"}));
    }
}

// New and Paste under a refused save: the task stays in the list, shown and
// unsaved; no reload empties it. The save after the file was put right
// writes both.
TEST_F(ScheduleWorkTest, ANewOrPastedTaskSurvivesARefusedSave)
{
    host.Load({Plain("A")});
    SpoilFile();
    host.editor.newResult = kWizardFinish;
    host.editor.editNew = [](TaskRecord& task) { std::strcpy(task.Name, "Fresh"); };
    host.commands.OnNewTask();
    EXPECT_EQ(host.prompts.errors.size(), 1u);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "Fresh"}));
    EXPECT_EQ(host.view.GetItemCount(), 2);
    EXPECT_EQ(Shown().GetUnsaved(), 1);

    Choose(ItemOf(0));
    host.commands.OnCopyTask();
    host.commands.OnPasteTask();
    EXPECT_EQ(host.prompts.errors.size(), 2u);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "Fresh", "A (1)"}));
    EXPECT_EQ(host.view.GetItemCount(), 3);
    EXPECT_EQ(Shown().GetUnsaved(), 1);

    MendFile();
    ASSERT_TRUE(host.commands.OnSave());
    EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"A", "Fresh", "A (1)"}));
}

// Refresh while the list holds unsaved changes asks "Schedule was not
// saved. Save it now ?": Cancel (or a box that failed) keeps them, No drops
// them, Yes saves them and reloads.
TEST_F(ScheduleWorkTest, RefreshAsksBeforeDroppingUnsavedChanges)
{
    const struct {
        int answer;
        bool mendFirst;
        std::vector<std::string> shownAfter;
        std::vector<std::string> fileAfter;
        int unsavedAfter;
    } rows[] = {
        {IDCANCEL, false, {"A", "Fresh"}, {"A"}, 1},
        {-1, false, {"A", "Fresh"}, {"A"}, 1},
        {0, false, {"A", "Fresh"}, {"A"}, 1},
        {IDNO, true, {"A"}, {"A"}, 0},
        {IDYES, true, {"A", "Fresh"}, {"A", "Fresh"}, 0},
    };
    host.editor.newResult = kWizardFinish;
    host.editor.editNew = [](TaskRecord& task) { std::strcpy(task.Name, "Fresh"); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        host.Load({Plain("A")});
        // A refresh with nothing unsaved asks nothing.
        host.commands.OnRefreshCommand();
        EXPECT_TRUE(host.prompts.messages.empty());
        SpoilFile();
        host.commands.OnNewTask();
        ASSERT_EQ(Shown().GetUnsaved(), 1);
        host.prompts.errors.clear();
        if (row.mendFirst)
            MendFile();
        host.prompts.messageAnswer = row.answer;
        host.commands.OnRefreshCommand();
        ASSERT_EQ(host.prompts.messages.size(), 1u);
        EXPECT_EQ(host.prompts.messages[0], "Schedule was not saved. Save it now ?\t\t ");
        EXPECT_EQ(host.prompts.messageCaption, "Warning");
        EXPECT_EQ(host.prompts.messageStyle, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
        EXPECT_EQ(ShownNames(), row.shownAfter);
        EXPECT_EQ(host.view.GetItemCount(), static_cast<int>(row.shownAfter.size()));
        EXPECT_EQ(Shown().GetUnsaved(), row.unsavedAfter);
        if (!row.mendFirst)
            MendFile();
        EXPECT_EQ(FileNames(host.path), row.fileAfter);
        host.prompts.messages.clear();
        host.prompts.errors.clear();
    }
}

// Two tasks of one name and one with outer blanks: Properties, Copy and
// Delete act on the chosen item's own record.
TEST_F(ScheduleWorkTest, CommandsActOnTheChosenItemsOwnRecord)
{
    TaskRecord first = Plain("Twin", "first.exe");
    first.ExecCnt = 9;
    TaskRecord second = Plain("Twin", "second.exe");
    second.ExecCnt = 4;
    host.Load({first, second, Plain("  Padded  ", "padded.exe")});

    // Properties of the second twin edit the second record.
    std::string given;
    host.editor.propertiesResult = IDOK;
    host.editor.editProperties = [&](TaskRecord& task, int&) {
        given = task.Command;
        std::strcpy(task.StartUp, "C:\\second");
    };
    Choose(ItemOf(1));
    host.commands.OnTaskProperties();
    EXPECT_EQ(given, "second.exe");
    std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
    ASSERT_EQ(bytes.size(), 3 * kTaskRecordSize);
    EXPECT_STREQ(reinterpret_cast<const TaskRecord*>(bytes.data())->StartUp, "");
    EXPECT_STREQ(reinterpret_cast<const TaskRecord*>(bytes.data() + kTaskRecordSize)->StartUp, "C:\\second");
    EXPECT_EQ(reinterpret_cast<const TaskRecord*>(bytes.data())->ExecCnt, 9);
    EXPECT_EQ(reinterpret_cast<const TaskRecord*>(bytes.data() + kTaskRecordSize)->ExecCnt, 4);

    // The padded name opens its sheet.
    Choose(ItemOf(2));
    host.commands.OnTaskProperties();
    EXPECT_EQ(given, "padded.exe");

    // Copy takes the second twin.
    Choose(ItemOf(1));
    host.commands.OnCopyTask();
    host.commands.OnPasteTask();
    EXPECT_EQ(FileCommands(host.path),
              (std::vector<std::string>{"first.exe", "second.exe", "padded.exe", "second.exe"}));
    EXPECT_EQ(FileNames(host.path)[3], "Twin (1)");

    // Delete of the second twin leaves the first; the padded one goes too.
    Choose(ItemOf(1));
    host.view.SetItemState(ItemOf(2), LVIS_SELECTED, LVIS_SELECTED);
    host.commands.OnDeleteTasks();
    EXPECT_EQ(FileCommands(host.path), (std::vector<std::string>{"first.exe", "second.exe"}));
    EXPECT_EQ(FileNames(host.path), (std::vector<std::string>{"Twin", "Twin (1)"}));
    bytes = ReadBytesOrFail(host.path);
    EXPECT_EQ(reinterpret_cast<const TaskRecord*>(bytes.data())->ExecCnt, 9);
}

// A cancelled sheet gives the record back as it was, without a reload that
// would drop other unsaved changes.
TEST_F(ScheduleWorkTest, ACancelledSheetKeepsOtherUnsavedChanges)
{
    host.Load({Plain("A"), Plain("B")});
    SpoilFile();
    host.editor.newResult = kWizardFinish;
    host.editor.editNew = [](TaskRecord& task) { std::strcpy(task.Name, "Fresh"); };
    host.commands.OnNewTask();
    ASSERT_EQ(Shown().GetUnsaved(), 1);

    host.editor.propertiesResult = IDCANCEL;
    host.editor.editProperties = [](TaskRecord& task, int&) { std::strcpy(task.Command, "lost.exe"); };
    Choose(ItemOf(0));
    host.commands.OnTaskProperties();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "B", "Fresh"}));
    EXPECT_STREQ(Shown().GetTask(0)->Command, "notepad.exe");
    EXPECT_EQ(Shown().GetUnsaved(), 1);
    EXPECT_TRUE(host.prompts.messages.empty());
}

}  // namespace
