#include "TaskTransfer.h"

#include "FileChoosers.h"
#include "TaskExportFile.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TerminalToolsRes.h"
#include "TextUtils.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kChosenPathSize = 1300;

}  // namespace

bool TaskTransfer::ChooseTaskFile(HWND owner, bool save, std::string& path)
{
    std::string filter = LoadTerminalText(IDS_TASK_FILE_FILTER);
    std::vector<char> filterText(filter.begin(), filter.end());
    filterText.push_back('\0');
    const std::string title = LoadTerminalText(save ? IDS_SAVE_TITLE : IDS_OPEN_TITLE);
    char chosen[kChosenPathSize + 1] = "";
    if (ChooseFile(title.c_str(), chosen, owner, filterText.data(), "zst", save ? TRUE : FALSE) != 0)
        return false;
    path = chosen;
    return true;
}

int TaskTransfer::SelectedCount() const
{
    const int count = m_view.IsWindow() ? m_view.GetItemCount() : 0;
    int selected = 0;
    for (int i = 0; i < count; ++i)
        if (m_view.GetItemState(i, LVIS_SELECTED) != 0)
            ++selected;
    return selected;
}

void TaskTransfer::OnExportTasks(HWND owner)
{
    if (SelectedCount() == 0) {
        m_prompts.Beep();
        m_prompts.ShowError(owner, LoadTerminalText(IDS_EXPORT_NOTHING_SELECTED));
        return;
    }
    std::string path;
    if (!ChooseTaskFile(owner, true, path))
        return;
    (void)ExportSelectedTasks(owner, path.c_str());
}

// The selected tasks in the list's display order, as sections numbered from
// 0 without gaps. The count is written first (the file reads "INFO" first);
// when a selected name is no longer in the schedule, the count is set to the
// sections really written. A file that cannot be written is reported, never
// announced as exported.
bool TaskTransfer::ExportSelectedTasks(HWND owner, const char* path)
{
    const int selected = SelectedCount();
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path);
    DWORD error = WriteExportedTaskCount(path, selected);
    ScheduleList& schedule = m_commands.GetSchedule();
    int written = 0;
    const int count = m_view.GetItemCount();
    for (int i = 0; i < count && error == ERROR_SUCCESS; ++i) {
        if (m_view.GetItemState(i, LVIS_SELECTED) == 0)
            continue;
        const TaskRecord* task = schedule.FindTask(m_view.GetTaskName(i).c_str());
        if (task == nullptr)
            continue;
        error = WriteExportedTask(path, written, *task);
        ++written;
    }
    if (error == ERROR_SUCCESS && written != selected)
        error = WriteExportedTaskCount(path, written);
    if (error != ERROR_SUCCESS) {
        char errorText[1024];
        FormatErrorText(errorText, sizeof(errorText), error);
        m_prompts.Beep();
        m_prompts.ShowError(owner, FormatText(LoadTerminalText(IDS_EXPORT_WRITE_ERROR).c_str(), path,
                                              errorText));
        return false;
    }
    m_prompts.ShowMessage(owner, LoadTerminalText(IDS_EXPORT_DONE),
                          LoadTerminalText(IDS_CAPTION_INFORMATION).c_str(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TaskTransfer::OnImportTasks(HWND owner)
{
    std::string path;
    if (!ChooseTaskFile(owner, false, path))
        return;
    ImportTasks(owner, path.c_str());
}

// While the shown schedule holds a task of the record's name, the input box
// asks for another one. false when the user cancelled (the task is skipped).
bool TaskTransfer::AskNewName(HWND owner, TaskRecord& task)
{
    ScheduleList& schedule = m_commands.GetSchedule();
    while (schedule.FindTask(task.Name) != nullptr) {
        std::string answer = task.Name;
        if (m_prompts.AskText(owner, LoadTerminalText(IDS_IMPORT_RENAME), GetTerminalCaptions().query,
                              32514 /* IDI_QUESTION */, answer) != IDOK)
            return false;
        char name[sizeof(task.Name) + 1];
        CopyText(name, sizeof(name), answer.c_str());
        TrimSpaces(name);
        if (name[0] == '\0')
            return false;
        std::memset(task.Name, 0, sizeof(task.Name));
        CopyText(task.Name, sizeof(task.Name), name);
    }
    return true;
}

// Reads every task section the file holds below its count; a section that
// is missing or holds no name is skipped and counted, never imported as a
// nameless task. The tasks join the shown schedule, which is saved with
// merge at once and reloaded. Nothing importable leaves the schedule file as
// it is. A schedule that was not loaded completely takes no import: the
// save's refusal says why.
void TaskTransfer::ImportTasks(HWND owner, const char* path)
{
    if (!m_commands.IsLoadComplete()) {
        (void)m_commands.OnSave();
        return;
    }
    const ExportFileContents contents = ReadExportFileContents(path);
    int skipped = contents.announced - static_cast<int>(contents.sections.size());
    std::vector<TaskRecord> imported;
    for (int index : contents.sections) {
        TaskRecord task;
        ReadExportedTask(path, ExportSectionName(index).c_str(), task);
        if (task.Name[0] == '\0') {
            ++skipped;
            continue;
        }
        if (AskNewName(owner, task))
            imported.push_back(task);
    }

    if (!imported.empty()) {
        ScheduleList& schedule = m_commands.GetSchedule();
        for (const TaskRecord& task : imported)
            (void)schedule.Add(task);
        m_view.FillTaskList();
        if (m_commands.OnSave())
            m_commands.OnRefresh();
    }
    if (skipped > 0) {
        m_prompts.Beep();
        m_prompts.ShowMessage(owner,
                              FormatText(LoadTerminalText(IDS_IMPORT_SKIPPED).c_str(),
                                         static_cast<int>(imported.size()), skipped),
                              LoadTerminalText(IDS_CAPTION_INFORMATION).c_str(),
                              MB_OK | MB_ICONINFORMATION);
    } else if (contents.announced == 0) {
        m_prompts.Beep();
        m_prompts.ShowError(owner, FormatText(LoadTerminalText(IDS_IMPORT_NOTHING).c_str(), path));
    }
}
