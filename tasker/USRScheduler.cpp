#include "USRScheduler.h"

#include "HelpPages.h"
#include "LaunchApplication.h"
#include "PopupDialogs.h"
#include "Privileges.h"
#include "SingleInstance.h"
#include "TextUtils.h"
#include "TimeSnapshot.h"
#include "ZubMessages.h"
#include "resource.h"

#include <cstring>

namespace {

constexpr const char kPlainCaption[] = "Zub Scheduler";
constexpr const char kFatalCaption[] = "Zub Scheduler : Fatal Error";
constexpr const char kTerminalProgram[] = "Zub.exe";

// Starts the Terminal program with the arguments after its quoted path.
DWORD LaunchTerminalProgram(const std::string& terminalPath, const char* arguments)
{
    std::string command = "\"" + terminalPath + "\"";
    if (arguments != nullptr)
        command += arguments;
    return LaunchApplication(PlainLaunch(command.c_str()));
}

IPopupHost* MakeOwnPopups(IPopupHost* given, HINSTANCE module, const XSchedulerBase* scheduler)
{
    return given != nullptr ? nullptr : new CUserPopupHost(module, scheduler);
}

}  // namespace

// The first start's wait for the Terminal runs on the window's thread: the
// window keeps answering (a close request, a broadcast) while it lasts. A
// quit message met here is posted again for the message loop.
bool XUSRScheduler::WaitAnsweringMessages(DWORD milliseconds)
{
    const DWORD begin = GetTickCount();
    while (!m_exited) {
        DWORD passed = GetTickCount() - begin;
        if (passed >= milliseconds)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        MSG msg;
        while (!m_exited && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return !m_exited;
}

// A quoted program path is taken whole, so a folder whose name holds " /"
// still names the executive's own folder; only an unquoted line is cut at
// its first switch.
std::string TerminalPathFromCommandLine(const char* commandLine)
{
    std::string line = commandLine != nullptr ? commandLine : "";
    size_t start = line.find_first_not_of(' ');
    bool quoted = start != std::string::npos && line[start] == '"';
    if (!quoted) {
        size_t cut = line.find(" /");
        if (cut != std::string::npos)
            line.resize(cut);
    }
    std::string program(line.size() + 1, '\0');
    ExtractQuotedPath(line.c_str(), program.data(), program.size());
    program.resize(std::strlen(program.c_str()));
    size_t last = program.find_last_of(":/\\");
    program.resize(last == std::string::npos ? 0 : last + 1);
    return program + kTerminalProgram;
}

std::string HelpFolderOf(const char* terminalPath)
{
    std::string folder = terminalPath != nullptr ? terminalPath : "";
    size_t last = folder.rfind('\\');
    folder.resize(last == std::string::npos ? 0 : last);
    return folder;
}

std::string HtmlHelpCommand(const char* windowsFolder, const char* terminalPath)
{
    std::string windows = windowsFolder != nullptr ? windowsFolder : "";
    if (!windows.empty() && windows.back() == '\\')
        windows.pop_back();
    return "\"" + windows + "\\hh.exe\" \"" + HelpFolderOf(terminalPath) +
           "\\" + kHelpFileName + "::/" + kHelpStartPage + "\"";
}

XUSRScheduler::XUSRScheduler(XMsgSvr& server, int systemMode, HINSTANCE module,
                             IPopupHost* popups, ExecutiveBoxProc box)
    : m_systemMode(systemMode != 0 ? kSystemSchedule : kUserSchedule),
      m_module(module != nullptr ? module : GetModuleHandleA(nullptr)),
      m_server(server),
      m_box(box != nullptr ? box : &MessageBoxA),
      m_ownPopups(MakeOwnPopups(popups, m_module, &m_core)),
      m_popups(popups != nullptr ? *popups : *m_ownPopups),
      m_tasks(m_popups, server, m_core, m_box),
      m_outcome(server),
      m_starter(m_tasks, m_outcome),
      m_core(*this, m_starter, m_systemMode),
      m_fileErrorBox(m_box),
      m_terminalPath{},
      m_errorCaption{}
{
    LoadText(IDS_ERROR_CAPTION, m_errorCaption, sizeof(m_errorCaption), kExecutiveErrorCaption);
    m_tasks.SetErrorCaption(m_errorCaption);
    SetTerminalPath(TerminalPathFromCommandLine(GetCommandLineA()).c_str());
}

// The threads are ended before the members they use go away.
XUSRScheduler::~XUSRScheduler()
{
    if (m_started && !m_exited) {
        m_core.Stop(kExitWaitMs);
        m_server.StopAndWriteOut();
        UpdateTrayIcon(TrayIconAction::Delete);
    }
    DestroyTrayIcons();
    if (m_mutex != nullptr)
        CloseHandle(m_mutex);
}

void XUSRScheduler::SetTerminalPath(const char* path)
{
    CopyText(m_terminalPath, sizeof(m_terminalPath), path != nullptr ? path : "");
}

// Refuses to run beside another executive of the same mode, reads the
// settings (a first start without a schedule opens the Terminal), and starts
// the message server's sender, the time-control thread and the start-up
// thread; then shows the tray icon.
int XUSRScheduler::Start()
{
    m_core.Settings().Active = 1;

    bool alreadyRunning = false;
    DWORD error = 0;
    m_mutex = CreateSingleInstanceMutex(
        m_systemMode == kSystemSchedule ? kSystemMutexName : kUserMutexName, TRUE,
        alreadyRunning, error);
    if (alreadyRunning || (m_mutex == nullptr && error == ERROR_ACCESS_DENIED)) {
        MessageBeep(MB_ICONASTERISK);
        ShowBox(m_systemMode == kSystemSchedule ? "System Scheduler is already running.\t "
                                                : "User Scheduler is already running.\t ",
                kPlainCaption, MB_ICONINFORMATION | MB_TOPMOST);
        return kAlreadyRunning;
    }

    m_core.ReadSettings();
    if (m_core.Settings().DAT[0] == '\0') {
        if (m_systemMode == kSystemSchedule) {
            MessageBeep(MB_ICONHAND);
            ShowErrorBox("There is no registered System Schedule.");
            return kNoSystemSchedule;
        }
        // The first start after installation: the user creates a schedule
        // in the Terminal, which stores it as "DAT"; the ticks read it.
        if (LaunchTerminal("") != 0) {
            MessageBeep(MB_ICONHAND);
            ShowErrorBox("Unable to run Zub Terminal.\nSchedule file not found, so quitting.");
            return kNoTerminal;
        }
        if (!WaitAnsweringMessages(m_firstStartWaitMs))
            return kExitedWhileStarting;
    }

    TimeSnapshot now;
    GetTimeSnapshot(&now);
    m_startSecond = now.Second;
    LoadTrayIcons();

    m_server.StartSenderThread();
    if (m_core.Start(m_systemMode == kSystemSchedule ? kSystemUpdateEventName
                                                     : kUserUpdateEventName) != 0) {
        MessageBeep(MB_ICONHAND);
        ShowBox("Unable to create the time control thread, so quitting.", kFatalCaption,
                MB_ICONHAND | (m_core.GetTopMost() ? MB_TOPMOST : 0));
        m_server.StopSenderThread();
        return kNoTimeThread;
    }
    m_started = true;

    if (m_core.Settings().NoIcon == 0)
        UpdateTrayIcon(TrayIconAction::Add);
    if (m_systemMode == kSystemSchedule)
        SetServiceProcess(1);
    return kStarted;
}

// Ends the tick's threads (a tick in progress is waited for a bounded time),
// writes "Active" so a paused schedule stays paused, removes the tray icon,
// stops the sender and writes the queue out (its mails within a bound), and
// destroys the hidden window, whose WM_DESTROY ends the message loop.
int XUSRScheduler::Exit()
{
    if (m_exited)
        return 0;
    m_exited = true;
    // An object that never started (another executive of its mode runs)
    // leaves that executive's "Active" alone.
    if (m_started)
        m_core.Stop(kExitWaitMs);
    if (m_systemMode == kSystemSchedule)
        SetServiceProcess(0);
    UpdateTrayIcon(TrayIconAction::Delete);
    DestroyTrayIcons();
    m_server.StopAndWriteOut();
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow(m_window);
    return 0;
}

void XUSRScheduler::Activate()
{
    m_core.Activate();
}

void XUSRScheduler::Deactivate()
{
    m_core.Deactivate();
}

void XUSRScheduler::NotifyReload()
{
    m_core.NotifyReload();
}

void XUSRScheduler::UpdateTrayIcon(TrayIconAction action)
{
    if (m_systemMode == kSystemSchedule)
        return;
    if (action == TrayIconAction::Delete && !m_trayIconShown)
        return;
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof(data);
    data.hWnd = m_window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_ZUB_TRAYICON;
    data.hIcon = m_core.Settings().Active ? m_activeIcon : m_pausedIcon;
    CopyText(data.szTip, sizeof(data.szTip), kTrayTip);
    BOOL done = m_notifyIcon(static_cast<DWORD>(action), &data);
    if (action == TrayIconAction::Add && done)
        m_trayIconShown = true;
    else if (action == TrayIconAction::Delete)
        m_trayIconShown = false;
}

void XUSRScheduler::OnTaskbarCreated()
{
    if (!m_started || m_exited || m_core.Settings().NoIcon != 0)
        return;
    m_trayIconShown = false;
    UpdateTrayIcon(TrayIconAction::Add);
}

HMENU XUSRScheduler::BuildTrayMenu(int active) const
{
    char text[32];
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    LoadText(IDS_TRAY_OPEN_TERMINAL, text, sizeof(text), "Open Terminal");
    AppendMenuA(menu, MF_STRING, ID_TRAY_OPENTERMINAL, text);
    LoadText(IDS_TRAY_ACTIVE, text, sizeof(text), "Active");
    AppendMenuA(menu, MF_STRING | (active ? MF_CHECKED : MF_UNCHECKED), ID_TRAY_ACTIVE, text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    LoadText(IDS_TRAY_HELP, text, sizeof(text), "Help");
    AppendMenuA(menu, MF_STRING, ID_TRAY_HELP, text);
    LoadText(IDS_TRAY_ABOUT, text, sizeof(text), "About...");
    AppendMenuA(menu, MF_STRING, ID_TRAY_ABOUT, text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    LoadText(IDS_TRAY_EXIT, text, sizeof(text), "Exit");
    AppendMenuA(menu, MF_STRING, ID_TRAY_EXIT, text);
    SetMenuDefaultItem(menu, 0, TRUE);
    return menu;
}

// The settings are read first, so the check mark shows what the Terminal
// stored even before the next tick. The window must be in the foreground for
// the menu to close when the user clicks elsewhere.
void XUSRScheduler::ShowTrayMenu(HWND window)
{
    m_core.ReadSettings();
    HMENU menu = BuildTrayMenu(m_core.Settings().Active);
    if (menu == nullptr)
        return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    SetForegroundWindow(window);
    TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window,
                   nullptr);
    DestroyMenu(menu);
    PostMessageA(window, WM_NULL, 0, 0);
}

void XUSRScheduler::OnTrayNotify(UINT mouseMessage)
{
    if (mouseMessage == WM_RBUTTONDOWN)
        ShowTrayMenu(m_window);
    else if (mouseMessage == WM_LBUTTONDBLCLK)
        OpenTerminal();
}

void XUSRScheduler::OnTrayCommand(UINT id)
{
    m_core.ReadSettings();
    switch (id) {
    case ID_TRAY_OPENTERMINAL:
        OpenTerminal();
        break;
    case ID_TRAY_ACTIVE:
        if (m_core.Settings().Active == 1)
            Deactivate();
        else
            Activate();
        break;
    case ID_TRAY_EXIT: {
        HWND window = m_window;
        Exit();
        if (window != nullptr)
            PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    }
    case ID_TRAY_ABOUT:
        ShowAbout();
        break;
    case ID_TRAY_HELP:
        OpenHelp();
        break;
    default:
        break;
    }
}

DWORD XUSRScheduler::LaunchTerminal(const char* arguments) const
{
    return LaunchTerminalProgram(m_terminalPath, arguments);
}

void XUSRScheduler::OpenTerminal() const
{
    if (LaunchTerminal("") != 0) {
        MessageBeep(MB_ICONHAND);
        ShowErrorBox("Unable to run Zub Terminal.\t  ");
    }
}

// The Terminal's own About box; without the Terminal, the product banner
// with the second at which the executive started.
void XUSRScheduler::ShowAbout() const
{
    if (LaunchTerminal(" /ABOUT") == 0)
        return;
    MessageBeep(MB_ICONASTERISK);
    char banner[1024];
    LoadText(IDS_ABOUT_BANNER, banner, sizeof(banner), "");
    std::string text = banner + FormatText("(%2d)", m_startSecond);
    ShowBox(text.c_str(), "About", MB_ICONINFORMATION);
}

// The help files lie beside the Terminal. HTML Help runs the viewer from the
// Windows folder by its full path; its result is not reported.
void XUSRScheduler::OpenHelp()
{
    if (m_core.Settings().Hlp == 1) {
        char windows[MAX_PATH] = {};
        UINT n = GetWindowsDirectoryA(windows, sizeof(windows));
        if (n == 0 || n >= sizeof(windows))
            windows[0] = '\0';
        std::string command = HtmlHelpCommand(windows, m_terminalPath);
        (void)LaunchApplication({.commandLine = command.c_str()});
        return;
    }
    std::string file = HelpFolderOf(m_terminalPath) + "\\zub.hlp";
    if (!WinHelpA(m_window, file.c_str(), HELP_CONTEXT, 0)) {
        MessageBeep(MB_ICONHAND);
        ShowErrorBox("Error opening Help file.\t");
    }
}

HKEY XUSRScheduler::SettingsRoot() const
{
    return m_systemMode == kSystemSchedule ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

SettingsVariant XUSRScheduler::SettingsToRead() const
{
    return SettingsVariant::UserExecutive;
}

// Activate and Deactivate: the icon follows the new state.
void XUSRScheduler::UpdateTrayIcon(int /*active*/)
{
    UpdateTrayIcon(TrayIconAction::Modify);
}

// A schedule-file condition of a tick: a beep and a box with the error
// caption; a file of the old format offers to start the Terminal, which
// converts it. The box is shown on its own thread and never holds the tick,
// which goes on every minute and tries the file again; while a box is up no
// second one is shown. The answer is acted on from the box's thread with
// copies of what it needs, so it may come after the executive has gone.
void XUSRScheduler::ReportScheduleFileError(ScheduleFileError error, const char* path,
                                            DWORD code)
{
    if (path == nullptr)
        path = "";
    if (m_fileErrorBox.IsShowing())
        return;
    MessageBeep(MB_ICONHAND);
    const UINT topMost = m_core.GetTopMost() ? MB_TOPMOST : 0;
    if (error == ScheduleFileError::WrongSize) {
        std::string text = FormatText(
            "Schedule file \"%s\"\nhas incorrect size. Do you want to run Terminal to convert "
            "old file ?",
            path);
        std::string terminal = m_terminalPath;
        std::string caption = m_errorCaption;
        ExecutiveBoxProc box = m_box;
        m_fileErrorBox.Show(text.c_str(), m_errorCaption, MB_ICONHAND | MB_YESNO | topMost,
                            [terminal, caption, box, topMost](int answer) {
                                if (answer != IDYES || LaunchTerminalProgram(terminal, "") == 0)
                                    return;
                                MessageBeep(MB_ICONHAND);
                                box(nullptr, "Unable to run Zub Terminal.\t  ", caption.c_str(),
                                    MB_ICONHAND | topMost);
                            });
        return;
    }
    char errorText[1024];
    FormatErrorText(errorText, sizeof(errorText), code);
    std::string text = FormatText(error == ScheduleFileError::Open
                                  ? "Error opening Schedule file \"%s\"\n%s"
                                  : "Error reading Schedule file \"%s\"\n%s",
                              path, errorText);
    m_fileErrorBox.Show(text.c_str(), m_errorCaption, MB_ICONHAND | topMost);
}

// The user executive has no state to follow: its icon changes with Activate
// and Deactivate.
void XUSRScheduler::FollowActiveState(int /*active*/) {}

int XUSRScheduler::ShowBox(const char* text, const char* caption, UINT type) const
{
    return m_box(nullptr, text, caption, type);
}

// The executive's error caption, on top of other windows while "TopMost" is on.
int XUSRScheduler::ShowErrorBox(const char* text, UINT type) const
{
    if (m_core.GetTopMost())
        type |= MB_TOPMOST;
    return ShowBox(text, m_errorCaption, type);
}

void XUSRScheduler::LoadText(UINT id, char* output, int outputSize, const char* fallback) const
{
    if (outputSize <= 0)
        return;
    if (LoadStringA(m_module, id, output, outputSize) <= 0)
        CopyText(output, static_cast<size_t>(outputSize), fallback);
}

// The tray icons in the small icon size; the Windows logo stands in for a
// missing resource (a shared icon, never destroyed).
void XUSRScheduler::LoadTrayIcons()
{
    DestroyTrayIcons();
    int cx = GetSystemMetrics(SM_CXSMICON);
    int cy = GetSystemMetrics(SM_CYSMICON);
    auto load = [&](UINT id, bool& owned) {
        HICON icon = static_cast<HICON>(
            LoadImageA(m_module, MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0));
        owned = icon != nullptr;
        return owned ? icon : LoadIconA(nullptr, IDI_WINLOGO);
    };
    m_activeIcon = load(IDI_TRAY_ACTIVE, m_activeIconOwned);
    m_pausedIcon = load(IDI_TRAY_PAUSED, m_pausedIconOwned);
}

void XUSRScheduler::DestroyTrayIcons()
{
    if (m_activeIconOwned && m_activeIcon != nullptr)
        DestroyIcon(m_activeIcon);
    if (m_pausedIconOwned && m_pausedIcon != nullptr)
        DestroyIcon(m_pausedIcon);
    m_activeIcon = nullptr;
    m_pausedIcon = nullptr;
    m_activeIconOwned = false;
    m_pausedIconOwned = false;
}
