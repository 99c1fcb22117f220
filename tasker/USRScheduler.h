// The user executive's scheduler object: the engine's minute tick run for the
// User Schedule (or, with "/S", the System Schedule), with the single-instance
// mutex, the hidden window, the tray icon and its menu.
#pragma once

#include "ExecutionStarter.h"
#include "ExecutiveHost.h"
#include "MsgSvr.h"
#include "MsgSvrTaskOutcome.h"
#include "PopupHost.h"
#include "SchedulerCore.h"
#include "SingleBox.h"
#include "UserTaskHost.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

// Commands of the tray menu (WM_COMMAND identifiers); WM_APP + 104 is unused.
constexpr UINT ID_TRAY_OPENTERMINAL = WM_APP + 101;
constexpr UINT ID_TRAY_ACTIVE = WM_APP + 102;
constexpr UINT ID_TRAY_EXIT = WM_APP + 103;
constexpr UINT ID_TRAY_ABOUT = WM_APP + 105;
constexpr UINT ID_TRAY_HELP = WM_APP + 106;

// What UpdateTrayIcon does with the icon.
enum class TrayIconAction : DWORD {
    Add = NIM_ADD,
    Modify = NIM_MODIFY,
    Delete = NIM_DELETE,
};

// Adds, changes or removes the notification icon; the product passes
// Shell_NotifyIconA, tests record the calls.
using NotifyIconProc = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);

// The tip of the tray icon, with one blank at each end.
constexpr const char kTrayTip[] = " Zub Scheduler 8 ";
// The identifier of the executive's one tray icon.
constexpr UINT kTrayIconId = 0;

class XUSRScheduler : public IExecutiveHost {
public:
    // Results of Start.
    static constexpr int kStarted = 0;
    static constexpr int kAlreadyRunning = 1;
    static constexpr int kNoTerminal = 2;
    static constexpr int kNoTimeThread = 3;
    static constexpr int kNoSystemSchedule = 4;
    // Closed during the first start's wait for the Terminal: nothing started.
    static constexpr int kExitedWhileStarting = 5;
    // The Terminal started at a first start gets this long to store a
    // schedule before the threads start.
    static constexpr DWORD kFirstStartWaitMs = 60000;
    // How long an exit waits for a tick in progress before ending its thread.
    static constexpr DWORD kExitWaitMs = 10000;

    // module holds the string table and the icons. popups shows the pop-up
    // dialogs; nullptr: the executive's own dialogs from module. box shows the
    // message boxes (tests record them). The server and the pop-ups must
    // outlive the object and every task thread.
    XUSRScheduler(XMsgSvr& server, int systemMode, HINSTANCE module,
                  IPopupHost* popups = nullptr, ExecutiveBoxProc box = &MessageBoxA);
    ~XUSRScheduler() override;
    XUSRScheduler(const XUSRScheduler&) = delete;
    XUSRScheduler& operator=(const XUSRScheduler&) = delete;

    // The hidden window that receives the private messages and owns the tray
    // icon and its menu.
    void SetWindow(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }
    int GetSystemMode() const { return m_systemMode; }

    // Start and exit of the executive (results above; Exit always 0).
    [[nodiscard]] int Start();
    int Exit();
    bool HasExited() const { return m_exited; }

    // "Active" 1 or 0, written, and the tray icon changed.
    void Activate();
    void Deactivate();
    // WM_ZUB_RELOAD: the next tick reloads the schedule.
    void NotifyReload();

    // The tray icon: added, changed to the current state, or removed. Nothing
    // in system mode.
    void UpdateTrayIcon(TrayIconAction action);
    // Shows the tray menu at the cursor; the chosen command arrives at the
    // window as WM_COMMAND.
    void ShowTrayMenu(HWND window);
    // The tray icon's mouse message: the right button shows the menu, a left
    // double click opens the Terminal.
    void OnTrayNotify(UINT mouseMessage);
    // A command of the tray menu.
    void OnTrayCommand(UINT id);
    // The taskbar was created again (Explorer restarted, or started after the
    // executive): the icon it lost is added again in the current state.
    void OnTaskbarCreated();
    // The tray menu for the schedule's state; the caller destroys it.
    HMENU BuildTrayMenu(int active) const;

    // Starts the Terminal with the arguments after its quoted path. 0, or the
    // system error code of the start.
    [[nodiscard]] DWORD LaunchTerminal(const char* arguments) const;

    XSchedulerCore& Core() { return m_core; }
    // The box of the tick's schedule-file errors (one at a time).
    CSingleBox& FileErrorBox() { return m_fileErrorBox; }
    CUserTaskHost& Tasks() { return m_tasks; }
    const char* GetTerminalPath() const { return m_terminalPath; }
    const char* GetErrorCaption() const { return m_errorCaption; }
    int GetStartSecond() const { return m_startSecond; }
    bool IsTrayIconShown() const { return m_trayIconShown; }
    HICON GetTrayIcon(int active) const { return active ? m_activeIcon : m_pausedIcon; }

    // Seams for tests; the product keeps the defaults.
    void SetTerminalPath(const char* path);
    void SetFirstStartWait(DWORD milliseconds) { m_firstStartWaitMs = milliseconds; }
    void SetNotifyIconProc(NotifyIconProc proc) { m_notifyIcon = proc; }
    // The mutex names and update events of both modes stay those of the
    // product; tests that start the object hold the matching lock.

    // IExecutiveHost
    HKEY SettingsRoot() const override;
    SettingsVariant SettingsToRead() const override;
    void UpdateTrayIcon(int active) override;
    void ReportScheduleFileError(ScheduleFileError error, const char* path, DWORD code) override;
    void FollowActiveState(int active) override;

private:
    int ShowBox(const char* text, const char* caption, UINT type) const;
    int ShowErrorBox(const char* text, UINT type = MB_ICONHAND) const;
    void LoadText(UINT id, char* output, int outputSize, const char* fallback) const;
    // Waits while dispatching the thread's messages; false when the
    // executive was closed (or the thread told to quit) meanwhile.
    bool WaitAnsweringMessages(DWORD milliseconds);
    void LoadTrayIcons();
    void DestroyTrayIcons();
    void OpenTerminal() const;
    void ShowAbout() const;
    void OpenHelp();

    int m_systemMode;
    HINSTANCE m_module;
    XMsgSvr& m_server;
    ExecutiveBoxProc m_box;
    NotifyIconProc m_notifyIcon = &Shell_NotifyIconA;
    std::unique_ptr<IPopupHost> m_ownPopups;
    IPopupHost& m_popups;
    CUserTaskHost m_tasks;
    CMsgSvrTaskOutcome m_outcome;
    CExecutionStarter m_starter;
    XSchedulerCore m_core;
    CSingleBox m_fileErrorBox;

    HICON m_activeIcon = nullptr;
    HICON m_pausedIcon = nullptr;
    bool m_activeIconOwned = false;
    bool m_pausedIconOwned = false;
    HANDLE m_mutex = nullptr;
    HWND m_window = nullptr;
    char m_terminalPath[1300];
    char m_errorCaption[256];
    int m_startSecond = 0;
    DWORD m_firstStartWaitMs = kFirstStartWaitMs;
    bool m_trayIconShown = false;
    bool m_started = false;
    bool m_exited = false;
};

// The Terminal's path from the executive's command line: the program path
// (the quoted path, or the text before the first " /"), cut after its last
// colon, slash or backslash, followed by "Zub.exe".
std::string TerminalPathFromCommandLine(const char* commandLine);

// The HTML Help viewer's command line for the help file beside the Terminal:
// the viewer by its full path in the Windows folder, and the quoted topic.
std::string HtmlHelpCommand(const char* windowsFolder, const char* terminalPath);

// The help files' folder: the Terminal path up to its last backslash.
std::string HelpFolderOf(const char* terminalPath);
