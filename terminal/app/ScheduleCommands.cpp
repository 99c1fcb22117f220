#include "ScheduleCommands.h"

#include "TaskListRes.h"

#include "CCmdUI.h"
#include "MessageDialog.h"
#include "Notify.h"
#include "TerminalText.h"
#include "TextCodecs.h"
#include "TextUtils.h"
#include "ZubMessages.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* const kUpdateEventNames[2] = {kUserUpdateEventName, kSystemUpdateEventName};

}  // namespace

ScheduleCommands::ScheduleCommands(CTaskListView& view, TerminalPrompts& prompts, TaskEditor& editor)
    : m_view(view), m_prompts(prompts), m_editor(editor), m_loadComplete(false),
      m_loadWrongSize(false), m_clipboard{}, m_clipboardFull(false), m_pending(false),
      m_confirmFlags(nullptr), m_helpTopic(0), m_updateEvents{nullptr, nullptr}
{
    m_pendingCommand[0] = '\0';
    m_schedule.SetTerminalMode(true);
    m_view.SetSchedule(&m_schedule);
    for (int i = 0; i < 2; ++i)
        m_updateEvents[i] = OpenEventA(EVENT_MODIFY_STATE, FALSE, kUpdateEventNames[i]);
}

ScheduleCommands::~ScheduleCommands()
{
    if (m_view.GetSchedule() == &m_schedule) {
        if (m_view.IsWindow())
            m_view.DeleteAllItems();
        m_view.SetSchedule(nullptr);
    }
    for (HANDLE event : m_updateEvents)
        if (event != nullptr)
            CloseHandle(event);
}

void ScheduleCommands::SetSchedulePath(const char* path)
{
    m_schedule.SetFileName(path);
}

void ScheduleCommands::SetPendingCommand(const char* command)
{
    CopyText(m_pendingCommand, sizeof(m_pendingCommand), command != nullptr ? command : "");
    m_pending = true;
}

HWND ScheduleCommands::Owner() const
{
    HWND parent = m_view.IsWindow() ? m_view.GetParent() : nullptr;
    return parent != nullptr ? parent : m_view.m_hWnd;
}

TaskEditContext ScheduleCommands::EditContext() const
{
    TaskEditContext context;
    context.settings = &m_view.GetSettings();
    context.confirmFlags = m_confirmFlags;
    return context;
}

// A text of the string table with the path and, when given, the system's
// text of the error. The formats are the program's own.
std::string ScheduleCommands::Message(UINT id, const char* path, DWORD error) const
{
    const std::string format = LoadTerminalText(id);
    char errorText[1024];
    errorText[0] = '\0';
    if (error != ERROR_SUCCESS)
        FormatErrorText(errorText, sizeof(errorText), error);
    return FormatText(format.c_str(), path, errorText);
}

// Loads the shown schedule afresh. A load that could not read the whole
// file (no access, wrong size, read error, no memory) leaves the list marked
// incomplete, so no save writes over the file from it.
void ScheduleCommands::OnRefresh()
{
    m_schedule.RemoveAll();
    m_loadComplete = false;
    m_loadWrongSize = false;
    m_loadOpenError = ERROR_SUCCESS;
    m_loadedNames.Clear();
    const char* path = m_schedule.GetFileName();
    std::string error;
    const DWORD openError = m_schedule.Open(0);
    if (openError != ERROR_SUCCESS) {
        m_loadOpenError = openError;
        error = Message(IDS_LOAD_OPEN_ERROR, path, openError);
    } else {
        const int code = m_schedule.Read(1);
        if (code == kScheduleWrongSize) {
            m_loadWrongSize = true;
            error = Message(IDS_LOAD_WRONG_SIZE, path);
        } else if (code > 0) {
            error = Message(IDS_LOAD_READ_ERROR, path, static_cast<DWORD>(code));
        } else {
            m_schedule.Close();
            m_loadComplete = code == 0 || code == kScheduleEmpty;
            m_loadedNames.Assign(m_schedule);
            m_view.FillTaskList();
            if (m_loadedHook)
                m_loadedHook(path);
            return;
        }
    }
    m_schedule.Close();
    m_view.FillTaskList();
    m_prompts.Beep();
    m_prompts.ShowError(Owner(), error);
}

// A list that was not read completely is never written over the file: the
// user hears why, in the words of what went wrong at the load (a file that
// could not be opened, with the system's reason; an old-format file pointed
// to the converter; a file that could not be read).
bool ScheduleCommands::RefuseIncompleteSave()
{
    if (m_loadComplete)
        return false;
    const char* path = m_schedule.GetFileName();
    std::string text;
    if (m_loadWrongSize)
        text = Message(IDS_LOAD_WRONG_SIZE, path);
    else if (m_loadOpenError != ERROR_SUCCESS)
        text = Message(IDS_SAVE_OPEN_ERROR, path, m_loadOpenError);
    else
        text = Message(IDS_SAVE_READ_ERROR, path);
    m_prompts.Beep();
    m_prompts.ShowError(Owner(), text);
    m_schedule.SetUnsaved(1);
    return true;
}

// Sets the shown schedule's update event (opened again when it could not be
// opened before, so an executive started after the Terminal is told too) and
// posts the reload message to the user executive.
void ScheduleCommands::SignalExecutives()
{
    const int which = m_view.GetSettings().ActiveSched == 0 ? 0 : 1;
    if (m_updateEvents[which] == nullptr)
        m_updateEvents[which] = OpenEventA(EVENT_MODIFY_STATE, FALSE, kUpdateEventNames[which]);
    if (m_updateEvents[which] != nullptr)
        SetEvent(m_updateEvents[which]);
    NotifyReloadSchedule();
}

bool ScheduleCommands::OnSave()
{
    if (RefuseIncompleteSave())
        return false;
    const char* path = m_schedule.GetFileName();
    // The image's block stays between saves: a fresh block for a large
    // schedule would cost more than the whole save.
    ScheduleList& image = m_image;
    image.RemoveAll();
    image.SetFileName(path);
    m_schedule.SetUnsaved(0);

    // The file must still be there: a schedule that vanished since the load
    // is not created afresh from the list.
    DWORD error = m_schedule.Open(1, true);
    if (error != ERROR_SUCCESS) {
        m_prompts.Beep();
        m_prompts.ShowError(Owner(), Message(IDS_SAVE_OPEN_ERROR, path, error));
        m_schedule.SetUnsaved(1);
        return false;
    }
    image.AttachFile(m_schedule.DetachFile());
    const int code = image.Read(0);
    if (code == kScheduleWrongSize || code == kScheduleNoMemory) {
        // The file is not what this list can merge with: it stays as it is.
        image.Close();
        image.RemoveAll();
        m_prompts.Beep();
        m_prompts.ShowError(Owner(), Message(code == kScheduleWrongSize ? IDS_LOAD_WRONG_SIZE
                                                                        : IDS_SAVE_READ_ERROR,
                                             path));
        m_schedule.SetUnsaved(1);
        return false;
    }
    if (code > 0) {
        image.Close();
        image.RemoveAll();
        m_prompts.Beep();
        m_prompts.ShowError(Owner(), Message(IDS_SAVE_READ_ERROR, path));
        return false;
    }
    if (code == kScheduleEmpty) {
        // The read closed the handle; open again (a failure shows at the write).
        image.RemoveAll();
        (void)m_schedule.Open(1, true);
    } else {
        m_schedule.AttachFile(image.DetachFile());
    }

    int added = 0;
    MergeRuntimeFields(m_schedule, image, &m_loadedNames, &added);
    image.RemoveAll();
    if (added > 0)
        m_view.FillTaskList();  // the records may have moved

    error = m_schedule.Write(1);
    SignalExecutives();
    m_loadedNames.Assign(m_schedule);
    if (error == ERROR_SUCCESS) {
        m_schedule.Close();
        return true;
    }
    m_schedule.Close();
    m_prompts.Beep();
    m_prompts.ShowError(Owner(), Message(IDS_SAVE_WRITE_ERROR, path, error));
    m_schedule.SetUnsaved(1);
    return false;
}

void ScheduleCommands::OnNewTask()
{
    TaskRecord task;
    std::memset(&task, 0, sizeof(task));
    const std::string nameFormat = LoadTerminalText(IDS_NEW_TASK_NAME);
    std::snprintf(task.Name, sizeof(task.Name), nameFormat.empty() ? "Task %d" : nameFormat.c_str(),
                  m_schedule.GetCount() + 1);
    if (m_pending) {
        CopyText(task.Command, sizeof(task.Command), m_pendingCommand);
        m_pendingCommand[0] = '\0';
    }
    m_pending = false;
    task.Active = 1;
    task.Type = TaskApplication;
    task.Post = 1;
    task.ActIntervalBeg = 0;
    task.ActIntervalEnd = 1439;
    task.ExecLimit = -1;
    task.ExecCnt = -1;
    task.ExecDayLimit = -1;
    task.ProcPriority = NORMAL_PRIORITY_CLASS;
    char empty[128] = {};
    ScrambleString(empty, task.User, sizeof(task.User));
    ScrambleString(empty, task.Domain, sizeof(task.Domain));
    ScrambleString(empty, task.Password, sizeof(task.Password));
    task.ResetRequest = 1;
    task.LRun.Day = 1;
    task.LRun.Month = 1;

    m_helpTopic = 2;
    if (m_view.IsWindow())
        ::UpdateWindow(m_view.m_hWnd);
    const INT_PTR result = m_editor.NewTask(Owner(), task, m_schedule, EditContext());
    if (result == kWizardFinish) {
        task.ResetRequest = 1;
        if (task.ExecLimit <= 0)
            task.ExecLimit = -1;
        if (task.ExecDayLimit <= 0)
            task.ExecDayLimit = -1;
        (void)m_schedule.Add(task);
        m_view.FillTaskList();
        OnSave();
        OnRefresh();
    }
    m_helpTopic = 0;
}

void ScheduleCommands::OnDropFiles(HDROP drop)
{
    char path[kPendingCommandLength + 1];
    path[0] = '\0';
    if (DragQueryFileA(drop, 0, path, sizeof(path)) == 0)
        path[0] = '\0';
    DragFinish(drop);
    SetPendingCommand(path);
    m_prompts.Beep();
    SetActiveWindow(Owner());
    OnNewTask();
}

void ScheduleCommands::OnTaskProperties()
{
    TaskRecord* task = nullptr;
    const int focused = m_view.IsWindow() ? m_view.GetNextItem(-1, LVNI_FOCUSED) : -1;
    if (focused >= 0)
        task = m_schedule.FindTask(m_view.GetTaskName(focused).c_str());
    else if (m_schedule.GetCount() == 1)
        task = m_schedule.GetTask(0);
    else {
        m_prompts.Beep();
        return;
    }
    if (task == nullptr) {
        m_prompts.Beep();
        return;
    }
    int resetFlag = m_view.GetSettings().ResetSched != 0 ? 1 : 0;
    m_helpTopic = 2;
    const INT_PTR result = m_editor.TaskProperties(Owner(), *task, m_schedule, resetFlag, EditContext());
    if (result == IDOK) {
        task->ResetRequest = resetFlag == 1 ? 1 : 0;
        OnSave();
        m_view.FillTaskList();
    } else {
        OnRefresh();
    }
    m_helpTopic = 0;
}

void ScheduleCommands::OnDeleteTasks()
{
    if (m_confirmFlags == nullptr || m_confirmFlags[0] != 0) {
        m_prompts.Beep();
        const int answer = m_prompts.AskMessageDialog(
            Owner(), LoadTerminalText(IDS_CONFIRM_DELETE_TASKS), m_prompts.GetWarningCaption(),
            MBX_DONTDISPLAY2 | MB_ICONEXCLAMATION | MB_YESNO);
        // Only Yes deletes. A dialog that failed is no answer at all: it
        // neither deletes nor switches the question off.
        const int button = answer & MBX_BUTTON_MASK;
        if (answer < 0 || (button != IDYES && button != IDNO))
            return;
        if (m_confirmFlags != nullptr)
            m_confirmFlags[0] = (answer & MBX_DONTDISPLAY2) ? 0 : 1;
        if (button != IDYES)
            return;
    }
    // The names are taken before anything is removed: a removal moves the
    // last record into the removed one's place, under other items.
    std::vector<std::string> names;
    const int count = m_view.GetItemCount();
    for (int i = 0; i < count; ++i)
        if (m_view.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED) != 0)
            names.push_back(m_view.GetTaskName(i));
    for (const std::string& name : names)
        (void)m_schedule.Remove(name.c_str());
    m_view.FillTaskList();
    OnSave();
    m_view.FillTaskList();
}

// The first item (in index order) that is selected or holds the focus.
TaskRecord* ScheduleCommands::FindChosenTask(UINT states)
{
    const int count = m_view.IsWindow() ? m_view.GetItemCount() : 0;
    for (int i = 0; i < count; ++i)
        if (m_view.GetItemState(i, states) != 0)
            return m_schedule.FindTask(m_view.GetTaskName(i).c_str());
    return nullptr;
}

void ScheduleCommands::OnCopyTask()
{
    const TaskRecord* task = FindChosenTask(LVIS_SELECTED | LVIS_FOCUSED);
    if (task == nullptr) {
        m_prompts.Beep();
        return;
    }
    std::memcpy(&m_clipboard, task, sizeof(m_clipboard));
    m_clipboardFull = true;
}

// The copied name (cut to 56 characters and "..." past 59) with " (n)" for
// the first n that no task carries. The name is plain text, never a format.
// A number too long for the field shortens the base further, so the name
// always fits its 64 characters.
std::string ScheduleCommands::PasteName() const
{
    const std::string original(m_clipboard.Name, strnlen(m_clipboard.Name, sizeof(m_clipboard.Name)));
    const size_t limit = sizeof(m_clipboard.Name) - 1;
    // count tasks can carry at most count of the candidates.
    const int last = m_schedule.GetCount() + 1;
    for (int n = 1; n <= last; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), " (%d)", n);
        std::string base = original.size() > 59 ? original.substr(0, 56) + "..." : original;
        if (base.size() + std::strlen(suffix) > limit)
            base = original.substr(0, limit - std::strlen(suffix) - 3) + "...";
        const std::string candidate = base + suffix;
        if (const_cast<ScheduleList&>(m_schedule).FindTask(candidate.c_str()) == nullptr)
            return candidate;
    }
    return original;
}

void ScheduleCommands::OnPasteTask()
{
    if (!m_clipboardFull) {
        m_prompts.Beep();
        return;
    }
    TaskRecord task;
    std::memcpy(&task, &m_clipboard, sizeof(task));
    std::memset(task.Name, 0, sizeof(task.Name));
    CopyText(task.Name, sizeof(task.Name), PasteName().c_str());
    (void)m_schedule.Add(task);
    m_view.FillTaskList();
    OnSave();
    OnRefresh();
}

void ScheduleCommands::OnUpdatePasteTask(CCmdUI* cmdUI) const
{
    if (cmdUI != nullptr)
        cmdUI->Enable(m_clipboardFull ? TRUE : FALSE);
}
