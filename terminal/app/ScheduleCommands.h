// The commands that load, save and change the shown schedule: Refresh, the
// save with merge, New task (also from a dropped file or "/ADD "), Properties,
// Delete, Copy and Paste. Every change is saved at once; the save re-reads
// the file under an exclusive open, takes over what an executive wrote into
// it meanwhile, rewrites it, and tells the executives (the schedule's update
// event and the reload message).
//
// The object owns the shown schedule and shows it in a CTaskListView. Boxes
// go through TerminalPrompts and the task dialogs through TaskEditor, both
// replaceable. The main window routes its commands to the members below.
#pragma once

#include "CTaskListView.h"
#include "ScheduleList.h"
#include "ScheduleMerge.h"
#include "TaskEditing.h"
#include "TerminalPrompts.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

class CCmdUI;

// The result of the wizard's Finish button.
constexpr INT_PTR kWizardFinish = 12325;  // ID_WIZFINISH
// Longest pending command (a dropped file's path or the "/ADD " text).
constexpr size_t kPendingCommandLength = 1300;

class ScheduleCommands {
public:
    ScheduleCommands(CTaskListView& view, TerminalPrompts& prompts, TaskEditor& editor);
    ~ScheduleCommands();
    ScheduleCommands(const ScheduleCommands&) = delete;
    ScheduleCommands& operator=(const ScheduleCommands&) = delete;

    // The shown schedule (in the Terminal's mode).
    ScheduleList& GetSchedule() { return m_schedule; }
    // Sets the path of the shown schedule (expanded); Refresh loads it.
    void SetSchedulePath(const char* path);

    // Called after a load that reached the file, with its path (the main
    // window shows it in the status bar).
    void SetLoadedHook(std::function<void(const char*)> hook) { m_loadedHook = std::move(hook); }

    // Reloads the shown schedule (the other commands call it after a save).
    void OnRefresh();
    // ID_SCHEDULE_REFRESH (2105) as the user gives it: while the list holds
    // changes that could not be saved, asks first (AskBeforeDroppingUnsaved).
    void OnRefreshCommand();
    // While the list holds changes that could not be saved, asks whether to
    // save them now: Yes saves, No lets them go, Cancel keeps them. true when
    // the caller may reload the list (saved, nothing to save, or No).
    bool AskBeforeDroppingUnsaved();
    // ID_SCHEDULE_SAVE (2106): the save with merge. true when the file was
    // written. A save that fails at any step leaves the list, its base and
    // its changes as they were, marked unsaved.
    bool OnSave();
    // ID_TASK_NEW (2101).
    void OnNewTask();
    // WM_DROPFILES: the first file becomes the new task's command.
    void OnDropFiles(HDROP drop);
    // ID_TASK_PROPERTIES (2102), also a double click, a one-touch click and
    // Return on the list.
    void OnTaskProperties();
    // ID_TASK_DELETE (2103).
    void OnDeleteTasks();
    // ID_TASK_COPY (2107).
    void OnCopyTask();
    // ID_TASK_PASTE (2108).
    void OnPasteTask();
    // Command state of 2108: enabled while a task was copied.
    void OnUpdatePasteTask(CCmdUI* cmdUI) const;
    bool CanPasteTask() const { return m_clipboardFull; }

    // The command the next new task starts with ("/ADD " or a dropped file),
    // used once. Longer text is cut to 1300 characters.
    void SetPendingCommand(const char* command);
    bool HasPendingCommand() const { return m_pending; }
    const char* GetPendingCommand() const { return m_pendingCommand; }

    // The frame's eight confirmation flags (flag 0: delete tasks); the
    // commands read and write them in place. Without them every
    // confirmation is asked.
    void SetConfirmFlags(unsigned char* flags) { m_confirmFlags = flags; }
    // The help topic while a task dialog runs (2), else 0.
    int GetHelpTopic() const { return m_helpTopic; }

    // Whether the last load read the whole file. While it did not, no command
    // writes the file.
    bool IsLoadComplete() const { return m_loadComplete; }
    // The schedule's update events (0 user, 1 system); null when not open.
    HANDLE GetUpdateEvent(int which) const { return m_updateEvents[which == 0 ? 0 : 1]; }

    // The lists through which the save reads the file's image and writes the
    // merged schedule (null: the built-in ones). A test gives lists whose
    // reading or writing fails as a damaged or full disk would.
    void SetSaveLists(ScheduleList* image, ScheduleList* merged);

private:
    HWND Owner() const;
    TaskEditContext EditContext() const;
    std::string Message(UINT id, const char* path, DWORD error = ERROR_SUCCESS) const;
    void SignalExecutives();
    bool RefuseIncompleteSave();
    bool FailSave(const std::string& text);
    void AdoptSaved(const ScheduleList& merged, const MergeCounts& counts);
    bool HasTaskNamed(const std::string& name) const;
    std::string PasteName() const;

    CTaskListView& m_view;
    TerminalPrompts& m_prompts;
    TaskEditor& m_editor;
    ScheduleList m_schedule;
    ScheduleList m_image;   // the file as the save reads it; its block is kept
    ScheduleList m_merged;  // what the save writes; its block is kept
    ScheduleList* m_imageList;
    ScheduleList* m_mergedList;
    ScheduleBase m_base;    // the file at the last complete load or save
    bool m_loadComplete;
    bool m_loadWrongSize;
    DWORD m_loadOpenError = ERROR_SUCCESS;  // why the last load could not open the file
    TaskRecord m_clipboard;
    bool m_clipboardFull;
    char m_pendingCommand[kPendingCommandLength + 1];
    bool m_pending;
    unsigned char* m_confirmFlags;
    int m_helpTopic;
    HANDLE m_updateEvents[2];
    std::function<void(const char*)> m_loadedHook;
};
