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
    : m_view(view), m_prompts(prompts), m_editor(editor), m_imageList(&m_image),
      m_mergedList(&m_merged), m_loadComplete(false), m_loadWrongSize(false), m_clipboard{}, m_clipboardFull(false), m_pending(false),
      m_confirmFlags(nullptr), m_helpTopic(0), m_updateEvents{nullptr, nullptr}
{
    m_pendingCommand[0] = '\0';
    m_schedule.SetTerminalMode(true);
    m_merged.SetTerminalMode(true);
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

void ScheduleCommands::SetSaveLists(ScheduleList* image, ScheduleList* merged)
{
    m_imageList = image != nullptr ? image : &m_image;
    m_mergedList = merged != nullptr ? merged : &m_merged;
    m_mergedList->SetTerminalMode(true);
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
    m_base.Clear();
    m_loadOpenError = ERROR_SUCCESS;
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
            if (m_loadComplete)
                m_base.Assign(m_schedule);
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

void ScheduleCommands::OnRefreshCommand()
{
    if (AskBeforeDroppingUnsaved())
        OnRefresh();
}

bool ScheduleCommands::AskBeforeDroppingUnsaved()
{
    if (m_schedule.GetUnsaved() == 0)
        return true;
    m_prompts.Beep();
    const int answer = m_prompts.ShowMessage(Owner(), LoadTerminalText(IDS_NOT_SAVED),
                                             m_prompts.GetWarningCaption(),
                                             MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDYES)
        return OnSave();
    // Only No lets the changes go; Cancel or a box that failed keeps them.
    return answer == IDNO;
}

// A save that did not reach the end: the user hears why, and the list keeps
// its changes and its base, marked unsaved, for a later save.
bool ScheduleCommands::FailSave(const std::string& text)
{
    m_prompts.Beep();
    m_prompts.ShowError(Owner(), text);
    m_schedule.SetUnsaved(1);
    return false;
}

// The file now holds merged: the list shows it and takes it as its base.
// When each record stayed at its place (nothing dropped, nothing added
// elsewhere) and the block did not move, the items still point at their
// records and a repaint shows the new contents; else the list is refilled.
void ScheduleCommands::AdoptSaved(const ScheduleList& merged, const MergeCounts& counts)
{
    const int before = m_schedule.GetCount();
    const TaskRecord* block = m_schedule.GetTask(0);
    m_schedule.RemoveAll();
    const int count = merged.GetCount();
    for (int i = 0; i < count; ++i)
        (void)m_schedule.Add(*merged.GetTask(i));
    m_base.Assign(m_schedule);
    m_schedule.SetUnsaved(0);
    const bool inPlace = counts.dropped == 0 && counts.foreign == 0 && count == before &&
                         m_schedule.GetTask(0) == block;
    if (!inPlace)
        m_view.FillTaskList();
    else if (m_view.IsWindow())
        m_view.Invalidate();
}

// The save with merge. The list, its base and the user's changes are
// touched only after the file was written: the merge goes into a list of its
// own, written from there.
bool ScheduleCommands::OnSave()
{
    if (RefuseIncompleteSave())
        return false;
    const char* path = m_schedule.GetFileName();
    // The image's and the result's blocks stay between saves: a fresh block
    // for a large schedule would cost more than the whole save.
    ScheduleList& image = *m_imageList;
    ScheduleList& merged = *m_mergedList;
    image.RemoveAll();
    image.SetFileName(path);
    merged.RemoveAll();
    merged.SetFileName(path);

    // The file must still be there: a schedule that vanished since the load
    // is not created afresh from the list.
    DWORD error = merged.Open(1, true);
    if (error != ERROR_SUCCESS)
        return FailSave(Message(IDS_SAVE_OPEN_ERROR, path, error));
    image.AttachFile(merged.DetachFile());
    const int code = image.Read(0);
    if (code == kScheduleWrongSize || code == kScheduleNoMemory) {
        // The file is not what this list can merge with: it stays as it is.
        image.Close();
        image.RemoveAll();
        return FailSave(Message(code == kScheduleWrongSize ? IDS_LOAD_WRONG_SIZE : IDS_SAVE_READ_ERROR,
                                path));
    }
    if (code > 0) {
        image.Close();
        image.RemoveAll();
        return FailSave(Message(IDS_SAVE_READ_ERROR, path));
    }
    if (code == kScheduleEmpty) {
        // The read closed the handle; open again (a failure shows at the write).
        image.RemoveAll();
        (void)merged.Open(1, true);
    } else {
        merged.AttachFile(image.DetachFile());
    }

    MergeCounts counts;
    const bool complete = MergeWithBase(m_schedule, m_base, image, merged, &counts);
    image.RemoveAll();
    if (!complete) {
        // No memory for the whole result: nothing is written.
        merged.Close();
        merged.RemoveAll();
        return FailSave(Message(IDS_SAVE_READ_ERROR, path));
    }

    error = merged.Write(1);
    SignalExecutives();
    merged.Close();
    if (error != ERROR_SUCCESS) {
        merged.RemoveAll();
        return FailSave(Message(IDS_SAVE_WRITE_ERROR, path, error));
    }
    AdoptSaved(merged, counts);
    merged.RemoveAll();
    return true;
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
        // A refused save keeps the new task in the list, unsaved.
        if (OnSave())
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

// The focused item's own record (also among tasks of one name); with no
// focused item, the schedule's only task.
void ScheduleCommands::OnTaskProperties()
{
    TaskRecord* task = nullptr;
    const std::vector<TaskRecord*> focused = m_view.GetChosenTasks(LVIS_FOCUSED);
    const bool anyFocused = m_view.IsWindow() && m_view.GetNextItem(-1, LVNI_FOCUSED) >= 0;
    if (!focused.empty())
        task = focused.front();
    else if (!anyFocused && m_schedule.GetCount() == 1)
        task = m_schedule.GetTask(0);
    if (task == nullptr) {
        m_prompts.Beep();
        return;
    }
    // The pages write into the record as the user goes; a cancelled sheet
    // gives it back as it was (the list may hold other unsaved changes, which
    // a reload would lose).
    const TaskRecord before = *task;
    int resetFlag = m_view.GetSettings().ResetSched != 0 ? 1 : 0;
    m_helpTopic = 2;
    const INT_PTR result = m_editor.TaskProperties(Owner(), *task, m_schedule, resetFlag, EditContext());
    if (result == IDOK) {
        task->ResetRequest = resetFlag == 1 ? 1 : 0;
        OnSave();
        m_view.FillTaskList();
    } else {
        *task = before;
        m_view.FillTaskList();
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
    // Each chosen item's own record goes, also among tasks of one name; the
    // others keep their order and their identity in the file.
    std::vector<bool> drop(static_cast<size_t>(m_schedule.GetCount()), false);
    for (const TaskRecord* task : m_view.GetChosenTasks(LVIS_SELECTED | LVIS_FOCUSED))
        drop[static_cast<size_t>(task - m_schedule.GetTask(0))] = true;
    m_base.RemoveRecords(m_schedule, drop);
    m_view.FillTaskList();
    OnSave();
    m_view.FillTaskList();
}

// The first item (in index order) that is selected or holds the focus: its
// own record.
void ScheduleCommands::OnCopyTask()
{
    const std::vector<TaskRecord*> chosen = m_view.GetChosenTasks(LVIS_SELECTED | LVIS_FOCUSED);
    const TaskRecord* task = chosen.empty() ? nullptr : chosen.front();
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
        if (!HasTaskNamed(candidate))
            return candidate;
    }
    return original;
}

// Whether a task of the shown schedule carries name, outer blanks aside.
bool ScheduleCommands::HasTaskNamed(const std::string& name) const
{
    char wanted[sizeof(TaskRecord::Name) + 1];
    CopyText(wanted, sizeof(wanted), name.c_str());
    TrimSpaces(wanted);
    for (int i = 0; i < m_schedule.GetCount(); ++i) {
        char carried[sizeof(TaskRecord::Name) + 1];
        const TaskRecord* task = m_schedule.GetTask(i);
        const size_t length = strnlen(task->Name, sizeof(task->Name));
        std::memcpy(carried, task->Name, length);
        carried[length] = '\0';
        if (std::strcmp(TrimSpaces(carried), wanted) == 0)
            return true;
    }
    return false;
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
    // A refused save keeps the pasted task in the list, unsaved.
    if (OnSave())
        OnRefresh();
}

void ScheduleCommands::OnUpdatePasteTask(CCmdUI* cmdUI) const
{
    if (cmdUI != nullptr)
        cmdUI->Enable(m_clipboardFull ? TRUE : FALSE);
}
