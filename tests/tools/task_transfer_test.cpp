// Export and Import in a window over real schedule files: the selected tasks
// into a file, a file's tasks into the shown schedule with the rename through
// the input box, damaged files, and the schedule file left alone when
// nothing is imported.
#include "TaskListHost.h"
#include "TaskExportFile.h"
#include "TaskTransfer.h"

#include "TestFiles.h"
#include "TextCodecs.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prompts that also answer the input box.
class TransferPrompts : public RecordingPrompts {
public:
    // Each question takes one scripted answer from the front of renames and records the name that
    // was proposed. With no answers left it returns IDCANCEL, so an unexpected question skips the
    // task and shows up in asked.
    INT_PTR AskText(HWND, const std::string& prompt, const char* caption, int iconId,
                    std::string& reply) override
    {
        asked.push_back(reply);
        askPrompt = prompt;
        askCaption = caption;
        askIcon = iconId;
        if (renames.empty())
            return IDCANCEL;
        // Copied by value, because the erase below destroys the element that front() refers to.
        const std::string next = renames.front();
        renames.erase(renames.begin());
        // The marker stands for pressing Cancel, and reply keeps the proposed name.
        if (next == "<cancel>")
            return IDCANCEL;
        reply = next;
        return IDOK;
    }

    std::vector<std::string> asked;  // the names proposed
    // Consumed in order, one entry per question, so a test must list an answer for every repeated
    // question too.
    std::vector<std::string> renames;
    std::string askPrompt;
    std::string askCaption;
    int askIcon = 0;
};

// Stands in for the file dialog: tests set the path in chosen, and choices tells whether the
// dialog would have opened at all.
class ChosenFileTransfer : public TaskTransfer {
public:
    using TaskTransfer::TaskTransfer;
    std::string chosen;
    int choices = 0;

protected:
    // The open-or-save flag is ignored. An empty chosen acts like a dismissed dialog, yet it still
    // counts as a choice.
    bool ChooseTaskFile(HWND, bool, std::string& path) override
    {
        ++choices;
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    }
};

// A schedule in a window whose prompts answer the input box.
class TaskTransferTest : public testing::Test {
protected:
    // Members are built in declaration order and the later ones take the earlier ones as
    // arguments, so host and prompts must stay ahead of commands, and commands ahead of transfer.
    TaskListHost host;
    TransferPrompts prompts;
    ScheduleCommands commands{host.view, prompts, host.editor};
    ChosenFileTransfer transfer{commands, host.view, prompts};
    std::string exportFile = host.folder + "tasks.zst";

    void SetUp() override
    {
        host.view.SetSettings(TaskListSettings{});
        commands.SetSchedulePath(host.path.c_str());
    }
    // Replaces the whole schedule file and rereads it into the view. The last check looks at all
    // errors gathered so far, so clear any expected ones before calling. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void Load(const std::vector<TaskRecord>& tasks)
    {
        ASSERT_TRUE(WriteSchedule(host.path, tasks));
        commands.OnRefresh();
        ASSERT_TRUE(prompts.errors.empty());
    }
    // Adds to the selection without clearing it, so tests call OnUnselectAll first when they need
    // an exact set. The mask leaves the focus alone.
    void Select(const char* name)
    {
        host.view.SetItemState(host.Find(name), LVIS_SELECTED, LVIS_SELECTED);
    }
    // Reads the schedule file itself rather than the view, as a plain array of records with no
    // header. The division rounds down, so a trailing partial record would be dropped.
    std::vector<TaskRecord> FileTasks() const
    {
        const std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
        std::vector<TaskRecord> tasks(bytes.size() / sizeof(TaskRecord));
        std::memcpy(tasks.data(), bytes.data(), tasks.size() * sizeof(TaskRecord));
        return tasks;
    }
    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const TaskRecord& t : FileTasks())
            names.push_back(t.Name);
        return names;
    }
};

// The minute makes records tell apart: it shifts the value passed to SampleTask and picks the
// limit by parity. Minute 2 gives 542 and ExecLimit -1, minute 3 gives 543 and ExecLimit 0, so a
// mixed set covers both limits.
TaskRecord Plain(const char* name, int minute)
{
    TaskRecord task = SampleTask(name, TaskApplication, 9 * 60 + minute, 1);
    task.ExecLimit = minute % 2 == 0 ? -1 : 0;
    return task;
}

std::string Profile(const std::string& file, const char* section, const char* key)
{
    char value[600] = "";
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof(value), file.c_str());
    return value;
}

// Three of four tasks selected (the fourth only holds the focus): "Tasks" 3
// and the sections in the list's order; then the file brings them into an
// empty schedule with every carried field.
TEST_F(TaskTransferTest, ExportOfTheSelectedTasksImportsIntoAnotherSchedule)
{
    // This record differs from the plain ones in type, months and credentials, so a field dropped
    // on the way cannot pass unnoticed by matching a default.
    TaskRecord account = Plain("Account", 3);
    ScrambleString("bob", account.User, sizeof(account.User));
    ScrambleString("secret", account.Password, sizeof(account.Password));
    account.Type = TaskDocument;
    account.Months = 0x30;
    Load({Plain("Delta", 1), Plain("Alpha", 2), account, Plain("Charlie", 4)});
    host.view.OnUnselectAll();
    Select("Delta");
    Select("Account");
    Select("Charlie");
    // The mask includes LVIS_SELECTED while the state does not, so Alpha gets the focus and surely
    // no selection. An export that went by focus would then write a fourth task.
    host.view.SetItemState(host.Find("Alpha"), LVIS_FOCUSED, LVIS_FOCUSED | LVIS_SELECTED);
    // Taken from the view, because the list may show the tasks in another order than the file
    // holds them.
    std::vector<std::string> order;
    for (const std::string& name : host.Names())
        if (name != "Alpha")
            order.push_back(name);

    transfer.chosen = exportFile;
    transfer.OnExportTasks(host.window);
    EXPECT_TRUE(prompts.errors.empty());
    ASSERT_EQ(prompts.messages, std::vector<std::string>{"Export completed."});
    EXPECT_EQ(prompts.messageCaption, "Information");
    EXPECT_EQ(prompts.messageStyle, (UINT)(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(Profile(exportFile, "INFO", "Tasks"), "3");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Profile(exportFile, ExportSectionName(i).c_str(), "Name"), order[i]);
    // Sections count from 0, so three tasks fill TASK0 to TASK2 and TASK3 must not exist.
    EXPECT_EQ(Profile(exportFile, "TASK3", "Name"), "<none>");
    // Searches the raw text, so even an empty password key would be found.
    EXPECT_EQ(ReadWholeFile(exportFile).find("Password"), std::string::npos);

    // Into an empty schedule.
    const std::vector<TaskRecord> before = FileTasks();
    Load({});
    prompts.messages.clear();
    transfer.OnImportTasks(host.window);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.errors.empty());
    // The import writes straight to the schedule file, so its result is read from there and not
    // from the view.
    const std::vector<TaskRecord> after = FileTasks();
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].Name);
        EXPECT_EQ(after[i].Name, order[i]);
        // Looked up by name, since before is in file order while after follows the list's order.
        const TaskRecord* original = nullptr;
        for (const TaskRecord& t : before)
            if (order[i] == t.Name)
                original = &t;
        // Has to be an ASSERT: the lines below dereference the pointer.
        ASSERT_NE(original, nullptr);
        EXPECT_STREQ(after[i].Command, original->Command);
        EXPECT_EQ(after[i].ExecLimit, original->ExecLimit);
        EXPECT_EQ(after[i].Time, original->Time);
        EXPECT_EQ(after[i].Type, original->Type);
        EXPECT_EQ(after[i].Months, original->Months);
        // Compares the whole buffer as bytes, because scrambled text need not behave like a C
        // string.
        EXPECT_EQ(std::memcmp(after[i].User, original->User, sizeof(after[i].User)), 0);
        // The password was never exported, so an imported task must hold an entirely zeroed field.
        const TaskRecord zero{};
        EXPECT_EQ(std::memcmp(after[i].Password, zero.Password, sizeof(zero.Password)), 0);
    }
    EXPECT_EQ(host.view.GetItemCount(), 3);  // reloaded

    // A file that cannot be written is reported, never announced as done.
    host.view.OnSelectAll();
    prompts.messages.clear();
    // The missing parent folder makes creating the file fail.
    const std::string nowhere = host.folder + "no such folder\\tasks.zst";
    EXPECT_FALSE(transfer.ExportSelectedTasks(host.window, nowhere.c_str()));
    ASSERT_EQ(prompts.errors.size(), 1u);
    // rfind with position 0 is a starts-with test, which leaves the text after the path free.
    EXPECT_EQ(prompts.errors[0].rfind("Error writing the task file \"" + nowhere + "\"", 0), 0u)
        << prompts.errors[0];
    EXPECT_TRUE(prompts.messages.empty());
    prompts.errors.clear();

    // Nothing selected: the error, and no file dialog.
    const int choices = transfer.choices;
    host.view.OnUnselectAll();
    transfer.OnExportTasks(host.window);
    EXPECT_EQ(prompts.errors, std::vector<std::string>{"Select tasks to export."});
    EXPECT_EQ(transfer.choices, choices);
}

// A clash asks through the input box until the name is free; Cancel skips
// the task. A second section of a name this import already took asks too:
// the import never makes two tasks of one name.
TEST_F(TaskTransferTest, NameClashesAreRenamedOrSkipped)
{
    // Alpha and Beta clash with the first sections below, and "Alpha 2" is there to make the first
    // rename clash as well.
    Load({Plain("Alpha", 2), Plain("Beta", 3), Plain("Alpha 2", 4)});
    ASSERT_TRUE(WriteWholeFile(exportFile,
                               "[INFO]\r\nTasks=5\r\n"
                               "[TASK0]\r\nName=Alpha\r\nCommand=\"a.exe\"\r\n"
                               "[TASK1]\r\nName=Beta\r\n"
                               "[TASK2]\r\nName=Gamma\r\n"
                               "[TASK3]\r\nName=Gamma\r\n"
                               "[TASK4]\r\nName=Beta\r\n"));
    // TASK0 is refused "Alpha 2", then takes "Alpha 3" with its blanks trimmed. TASK1 is
    // cancelled. TASK2 is free and uses no answer. TASK3 is refused "Gamma" and takes "Gamma 2".
    // TASK4 takes the 70 letters, cut to 64.
    prompts.renames = {"Alpha 2", "  Alpha 3  ", "<cancel>", "Gamma", "Gamma 2",
                       std::string(70, 'R')};
    transfer.chosen = exportFile;
    transfer.OnImportTasks(host.window);
    // After a refused rename the next question proposes the refused name, not the one from the
    // file, hence "Alpha 2" in second place.
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"Alpha", "Alpha 2", "Beta", "Gamma", "Gamma",
                                                       "Beta"}));
    EXPECT_EQ(prompts.askPrompt,
              "The target Schedule already contains a task with the specified name.\n"
              "Rename it and press \"OK\" or press \"Cancel\" to skip.");
    EXPECT_EQ(prompts.askCaption, "Query");
    EXPECT_EQ(prompts.askIcon, 32514);
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(prompts.messages.empty());
    // Existing tasks keep their places and the imported ones follow in section order.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Alpha", "Beta", "Alpha 2", "Alpha 3", "Gamma",
                                                     "Gamma 2", std::string(64, 'R')}));
    // Index 3 is the renamed TASK0, which shows that a rename changes the name and keeps the other
    // fields.
    EXPECT_STREQ(FileTasks()[3].Command, "a.exe");
}

// Export never writes over the shown schedule, under any spelling of its
// path, and replaces another existing file only after a Yes.
TEST_F(TaskTransferTest, ExportAsksBeforeReplacingAndRefusesTheShownSchedule)
{
    Load({Plain("Alpha", 2), Plain("Beta", 3)});
    host.view.OnSelectAll();
    const std::vector<unsigned char> schedule = ReadBytesOrFail(host.path);
    // Windows paths ignore case, so the upper-case spelling names the same file and a plain string
    // comparison would miss it.
    std::string upper = host.path;
    CharUpperBuffA(upper.data(), (DWORD)upper.size());
    for (const std::string& shown : {host.path, upper}) {
        SCOPED_TRACE(shown);
        prompts.errors.clear();
        prompts.messages.clear();
        transfer.chosen = shown;
        transfer.OnExportTasks(host.window);
        ASSERT_EQ(prompts.errors.size(), 1u);
        // The message quotes the path as it was chosen, not as the schedule was opened.
        EXPECT_EQ(prompts.errors[0], "The file \"" + shown +
                                         "\" is the Schedule file being shown.\nThe tasks cannot be "
                                         "exported into it; choose another file.");
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(ReadBytesOrFail(host.path), schedule);
    }

    const std::string question =
        "The file \"" + exportFile + "\" already exists.\nDo you want to replace it?";
    // The content is no task file, so it reveals whether the export touched the file after a No.
    ASSERT_TRUE(WriteWholeFile(exportFile, "kept"));
    prompts.errors.clear();
    prompts.messages.clear();
    prompts.messageAnswer = IDNO;
    transfer.chosen = exportFile;
    transfer.OnExportTasks(host.window);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{question});
    EXPECT_EQ(prompts.messageCaption, "Query");
    // Masked, so that an icon or default button in the style does not matter.
    EXPECT_EQ(prompts.messageStyle & MB_YESNO, (UINT)MB_YESNO);
    EXPECT_EQ(ReadWholeFile(exportFile), "kept");

    prompts.messages.clear();
    prompts.messageAnswer = IDYES;
    transfer.OnExportTasks(host.window);
    // The order matters: the question comes before the file is replaced, the announcement after
    // it.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{question, "Export completed."}));
    EXPECT_EQ(Profile(exportFile, "INFO", "Tasks"), "2");
    EXPECT_TRUE(prompts.errors.empty());

    // A new file is written without a question.
    const std::string fresh = host.folder + "fresh.zst";
    prompts.messages.clear();
    transfer.chosen = fresh;
    transfer.OnExportTasks(host.window);
    // The answer is still set to IDYES, so a needless question would not block the export. It
    // would appear here as an extra message.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Export completed."});
}

// Of two tasks of one name the chosen one is exported; values that start
// and end with quotes, or carry outer blanks, come back exactly.
TEST_F(TaskTransferTest, ExportTakesTheChosenRecordAndQuotedValuesRoundTrip)
{
    TaskRecord first = Plain("Twin", 1);
    CopyText(first.Command, sizeof(first.Command), "first.exe");
    TaskRecord second = Plain("Twin", 2);
    CopyText(second.Command, sizeof(second.Command), "second.exe");
    Load({first, second});
    host.view.OnUnselectAll();
    // Both rows carry the same name, so the command is the only way to find the wanted one. An
    // export that looked tasks up by name could pick "first.exe".
    int chosen = -1;
    for (int i = 0; i < host.view.GetItemCount(); ++i)
        if (std::strcmp(host.view.GetItemTask(i)->Command, "second.exe") == 0)
            chosen = i;
    // Stops the test if the row was not found, because a Win32 list view takes index -1 to mean
    // all items.
    ASSERT_GE(chosen, 0);
    host.view.SetItemState(chosen, LVIS_SELECTED, LVIS_SELECTED);
    transfer.chosen = exportFile;
    transfer.OnExportTasks(host.window);
    EXPECT_EQ(Profile(exportFile, "INFO", "Tasks"), "1");
    EXPECT_EQ(Profile(exportFile, "TASK0", "Command"), "second.exe");

    struct Quoted {
        const char* name;
        const char* startUp;
    };
    // These are the values a profile file tends to alter: a matching pair of double or single
    // quotes, a lone quote at either end, and a trailing or leading blank. Each must survive both
    // writing and reading.
    const Quoted values[] = {
        {"\"Quoted name\"", "\"C:\\Work Dir\""},
        {"'Single'", "'D:\\x'"},
        {"\"Half", "C:\\Trail "},
        {"End\"", " C:\\Lead"},
    };
    std::vector<TaskRecord> tasks;
    for (const Quoted& q : values) {
        TaskRecord task = Plain(q.name, 5);
        CopyText(task.StartUp, sizeof(task.StartUp), q.startUp);
        tasks.push_back(task);
    }
    Load(tasks);
    host.view.OnSelectAll();
    // Removes the file of the first half, so the export does not stop to ask about replacing it.
    DeleteFileA(exportFile.c_str());
    transfer.OnExportTasks(host.window);
    // Empties the schedule, otherwise every imported name would clash with its own original.
    Load({});
    transfer.ImportTasks(host.window, exportFile.c_str());
    EXPECT_TRUE(prompts.errors.empty());
    std::vector<std::pair<std::string, std::string>> expected;
    for (const Quoted& q : values)
        expected.emplace_back(q.name, q.startUp);
    std::vector<std::pair<std::string, std::string>> imported;
    for (const TaskRecord& t : FileTasks())
        imported.emplace_back(t.Name, t.StartUp);
    // Sorting makes the comparison independent of the list's order, while the pairs keep each name
    // tied to its own start folder.
    std::sort(expected.begin(), expected.end());
    std::sort(imported.begin(), imported.end());
    EXPECT_EQ(imported, expected);
}

// A long import shows how far it is in the status text.
TEST_F(TaskTransferTest, ALongImportReportsItsProgress)
{
    // 250 is no multiple of 100, so the final report at 250 is distinct from the regular ones at
    // 0, 100 and 200.
    std::string file = "[INFO]\r\nTasks=250\r\n";
    for (int i = 0; i < 250; ++i)
        file += "[TASK" + std::to_string(i) + "]\r\nName=Task " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(WriteWholeFile(exportFile, file));
    Load({});
    std::vector<std::string> texts;
    // The hook captures texts by reference, so texts has to outlive the import.
    transfer.SetProgressHook([&](const std::string& text) { texts.push_back(text); });
    transfer.ImportTasks(host.window, exportFile.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"Importing tasks: 0 of 250...",
                                               "Importing tasks: 100 of 250...",
                                               "Importing tasks: 200 of 250...",
                                               "Importing tasks: 250 of 250..."}));
    EXPECT_EQ(FileTasks().size(), 250u);
}

// What is sound is imported and the rest is named; a file with nothing to
// import leaves the schedule file as it was, byte for byte.
TEST_F(TaskTransferTest, DamagedFilesImportWhatIsSound)
{
    Load({Plain("Alpha", 2)});
    // The count far exceeds the three sections, which also leave gaps. TASK0 has a name and bad
    // values, TASK3 has no name, TASK7 is sound. Two are imported, so 2000000000 - 2 = 1999999998
    // are skipped.
    ASSERT_TRUE(WriteWholeFile(exportFile,
                               "[INFO]\r\nTasks=2000000000\r\n"
                               "[TASK0]\r\nName=Kept\r\nTime=garbage\r\nType=???\r\nDays=-9999\r\n"
                               "[TASK3]\r\nCommand=\"no name\"\r\n"
                               "[TASK7]\r\nName=Also kept\r\n"));
    transfer.chosen = exportFile;
    transfer.OnImportTasks(host.window);
    EXPECT_TRUE(prompts.errors.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Tasks imported: 2.\r\nTasks skipped: 1999999998 (their "
                                   "sections are missing from the file or hold no task name).");
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Alpha", "Kept", "Also kept"}));
    // An unknown type does not reject the task; it falls back to TaskApplication.
    EXPECT_EQ(FileTasks()[1].Type, TaskApplication);

    // Each case gives the file's text, the scripted answers, and how many messages and errors to
    // expect. The cancelled clash relies on "Kept" having been imported above, and an empty text
    // means the file is not created.
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> renames;
        size_t messages;
        size_t errors;
    } nothing[] = {
        {"sections missing", "[INFO]\r\nTasks=3\r\n", {}, 1, 0},
        {"no count", "[TASK0]\r\nName=Lost\r\n", {}, 0, 1},
        {"not a task file", "just text\r\n", {}, 0, 1},
        {"every clash cancelled", "[INFO]\r\nTasks=1\r\n[TASK0]\r\nName=Kept\r\n", {"<cancel>"}, 0, 0},
        {"no such file", "", {}, 0, 1},
    };
    for (const auto& n : nothing) {
        SCOPED_TRACE(n.what);
        const std::vector<unsigned char> bytes = ReadBytesOrFail(host.path);
        // The write time is compared as well, because rewriting the schedule with identical bytes
        // would pass the content check.
        FILETIME written = {};
        HANDLE h = CreateFileA(host.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        GetFileTime(h, nullptr, nullptr, &written);
        // Closed before the import, so that the test's own handle cannot get in its way.
        CloseHandle(h);
        const std::string file = host.folder + "damaged.zst";
        // Clears away the previous case's file, which the "no such file" case depends on.
        DeleteFileA(file.c_str());
        if (!n.file.empty()) {
            ASSERT_TRUE(WriteWholeFile(file, n.file));
        }
        prompts.messages.clear();
        prompts.errors.clear();
        prompts.renames = n.renames;
        transfer.ImportTasks(host.window, file.c_str());
        EXPECT_EQ(prompts.messages.size(), n.messages);
        EXPECT_EQ(prompts.errors.size(), n.errors);
        EXPECT_EQ(ReadBytesOrFail(host.path), bytes);
        FILETIME now = {};
        h = CreateFileA(host.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        GetFileTime(h, nullptr, nullptr, &now);
        CloseHandle(h);
        EXPECT_EQ(CompareFileTime(&written, &now), 0);
    }
}

// A schedule that was not read whole takes no import; its file stays.
TEST_F(TaskTransferTest, AnIncompletelyLoadedScheduleIsNotWrittenOver)
{
    // A length the loader rejects, so the refresh below reports one error and the schedule counts
    // as not fully loaded. Load cannot be used here, since it insists on an error-free refresh.
    const std::string oldFormat(1709 * 2, 'x');
    ASSERT_TRUE(WriteWholeFile(host.path, oldFormat));
    commands.OnRefresh();
    ASSERT_EQ(prompts.errors.size(), 1u);
    ASSERT_TRUE(WriteWholeFile(exportFile, "[INFO]\r\nTasks=1\r\n[TASK0]\r\nName=New\r\n"));
    // Drops the refresh's error, so the one checked below must come from the import.
    prompts.errors.clear();
    transfer.ImportTasks(host.window, exportFile.c_str());
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("has incorrect size"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(host.path), oldFormat);
    EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
