// The main window's Export and Import commands: the selected tasks of the
// shown schedule go into a task export file; the tasks of such a file join
// the shown schedule through the save with merge. A name the shown schedule
// already uses is renamed through the input box, or the task is skipped.
#pragma once

#include "CTaskListView.h"
#include "ScheduleCommands.h"
#include "TerminalPrompts.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TaskTransfer {
public:
    TaskTransfer(ScheduleCommands& commands, CTaskListView& view, TerminalPrompts& prompts)
        : m_commands(commands), m_view(view), m_prompts(prompts)
    {
    }
    virtual ~TaskTransfer() = default;
    TaskTransfer(const TaskTransfer&) = delete;
    TaskTransfer& operator=(const TaskTransfer&) = delete;

    // ID_TASKS_EXPORT (32836): the selected tasks into a file the user names.
    void OnExportTasks(HWND owner);
    // ID_TASKS_IMPORT (32838): every task of a file the user names.
    void OnImportTasks(HWND owner);

    // The two commands after the file was chosen. Export: true when the
    // file was written. It writes the chosen items' own records (never the
    // first task of the same name), refuses the shown schedule's file, and
    // asks before it replaces an existing file.
    bool ExportSelectedTasks(HWND owner, const char* path);
    void ImportTasks(HWND owner, const char* path);

    // Told while an import reads its file: a text for the status bar.
    void SetProgressHook(std::function<void(const std::string&)> hook)
    {
        m_progressHook = std::move(hook);
    }

protected:
    // The file dialog (save or open) for task export files; true with the
    // chosen path, false when cancelled.
    virtual bool ChooseTaskFile(HWND owner, bool save, std::string& path);

private:
    int SelectedCount() const;
    bool AskNewName(HWND owner, TaskRecord& task, const std::vector<TaskRecord>& imported);
    bool RefuseExportFile(HWND owner, const char* path);
    void ShowProgress(int done, int total);

    ScheduleCommands& m_commands;
    CTaskListView& m_view;
    TerminalPrompts& m_prompts;
    std::function<void(const std::string&)> m_progressHook;
};
