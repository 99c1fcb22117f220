#include "TaskTransfer.h"

#include "FileChoosers.h"
#include "TaskExportFile.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"
#include "TerminalToolsRes.h"
#include "TextUtils.h"
#include "WaitCursor.h"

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

// True when the two paths name one file: the same volume and file index
// when both can be opened, else the same full path (without regard to case).
static bool IsSameFile(const char* a, const char* b)
{
    auto identity = [](const char* path, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE file = ::CreateFileA(path, FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = ::GetFileInformationByHandle(file, &info) != FALSE;
        ::CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION infoA = {};
    BY_HANDLE_FILE_INFORMATION infoB = {};
    if (identity(a, infoA) && identity(b, infoB))
        return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
               infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
               infoA.nFileIndexLow == infoB.nFileIndexLow;
    char fullA[MAX_PATH * 4] = "";
    char fullB[MAX_PATH * 4] = "";
    const DWORD lengthA = ::GetFullPathNameA(a, sizeof(fullA), fullA, nullptr);
    const DWORD lengthB = ::GetFullPathNameA(b, sizeof(fullB), fullB, nullptr);
    return lengthA > 0 && lengthA < sizeof(fullA) && lengthB > 0 && lengthB < sizeof(fullB) &&
           ::lstrcmpiA(fullA, fullB) == 0;
}

// The shown schedule's file is never written as an export file; an existing
// file is replaced only when the user says so. True when the export stops.
bool TaskTransfer::RefuseExportFile(HWND owner, const char* path)
{
    const char* schedule = m_commands.GetSchedule().GetFileName();
    if (schedule != nullptr && schedule[0] != '\0' && IsSameFile(path, schedule)) {
        m_prompts.Beep();
        m_prompts.ShowError(owner, FormatText(LoadTerminalText(IDS_EXPORT_IS_SCHEDULE).c_str(), path));
        return true;
    }
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    return m_prompts.ShowMessage(owner, FormatText(LoadTerminalText(IDS_EXPORT_REPLACE).c_str(), path),
                                 GetTerminalCaptions().query,
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES;
}

// The chosen tasks in the list's display order, as sections numbered from 0
// without gaps: each item's own record, so of two tasks of one name the
// chosen one goes. An item whose record is no longer in the schedule is
// left out and counted; the notice says so. A file that cannot be written
// is reported, never announced as exported.
bool TaskTransfer::ExportSelectedTasks(HWND owner, const char* path)
{
    std::vector<const TaskRecord*> chosen;
    int leftOut = 0;
    const int count = m_view.IsWindow() ? m_view.GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (m_view.GetItemState(i, LVIS_SELECTED) == 0)
            continue;
        if (const TaskRecord* task = m_view.GetItemTask(i))
            chosen.push_back(task);
        else
            ++leftOut;
    }
    if (RefuseExportFile(owner, path))
        return false;

    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path);
    DWORD error = WriteExportedTaskCount(path, static_cast<int>(chosen.size()));
    for (size_t k = 0; k < chosen.size() && error == ERROR_SUCCESS; ++k)
        error = WriteExportedTask(path, static_cast<int>(k), *chosen[k]);
    if (error != ERROR_SUCCESS) {
        char errorText[1024];
        FormatErrorText(errorText, sizeof(errorText), error);
        m_prompts.Beep();
        m_prompts.ShowError(owner, FormatText(LoadTerminalText(IDS_EXPORT_WRITE_ERROR).c_str(), path,
                                              errorText));
        return false;
    }
    const std::string notice =
        leftOut == 0 ? LoadTerminalText(IDS_EXPORT_DONE)
                     : FormatText(LoadTerminalText(IDS_EXPORT_LEFT_OUT).c_str(),
                                  static_cast<int>(chosen.size()), leftOut);
    m_prompts.ShowMessage(owner, notice, LoadTerminalText(IDS_CAPTION_INFORMATION).c_str(),
                          MB_OK | (leftOut == 0 ? MB_ICONINFORMATION : MB_ICONWARNING));
    return true;
}

void TaskTransfer::OnImportTasks(HWND owner)
{
    std::string path;
    if (!ChooseTaskFile(owner, false, path))
        return;
    ImportTasks(owner, path.c_str());
}

// While the shown schedule, or a task already taken from this file, holds
// the record's name, the input box asks for another one: an import never
// makes two tasks of one name. false when the user cancelled (the task is
// skipped).
bool TaskTransfer::AskNewName(HWND owner, TaskRecord& task, const std::vector<TaskRecord>& imported)
{
    ScheduleList& schedule = m_commands.GetSchedule();
    auto taken = [&](const char* name) {
        if (schedule.FindTask(name) != nullptr)
            return true;
        for (const TaskRecord& other : imported)
            if (std::strncmp(other.Name, name, sizeof(other.Name)) == 0)
                return true;
        return false;
    };
    while (taken(task.Name)) {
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

// The status text while an import reads its file, for the first task and
// then every hundred.
void TaskTransfer::ShowProgress(int done, int total)
{
    if (!m_progressHook || (done % 100 != 0 && done != total))
        return;
    m_progressHook(FormatText(LoadTerminalText(IDS_IMPORT_PROGRESS).c_str(), done, total));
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
    // A file of thousands of tasks takes a while: the hourglass and the
    // count read so far show that the Terminal works.
    WaitCursor waiting;
    const ExportFileContents contents = ReadExportFileContents(path);
    int skipped = contents.announced - static_cast<int>(contents.sections.size());
    const int total = static_cast<int>(contents.sections.size());
    std::vector<TaskRecord> imported;
    imported.reserve(contents.sections.size());
    int done = 0;
    for (int index : contents.sections) {
        ShowProgress(done++, total);
        TaskRecord task;
        ReadExportedTask(path, ExportSectionName(index).c_str(), task);
        if (task.Name[0] == '\0') {
            ++skipped;
            continue;
        }
        if (AskNewName(owner, task, imported)) {
            imported.push_back(task);
            ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));  // after a box, the hourglass again
        }
    }
    ShowProgress(total, total);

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
