#include "CMy0App.h"

#include "AboutDlg.h"
#include "CMainFrame.h"
#include "DefaultSchedule.h"
#include "MsgSvr.h"
#include "SingleInstance.h"
#include "StartPlacement.h"
#include "StartupSwitches.h"
#include "TerminalCaptions.h"
#include "TerminalHandOver.h"
#include "TerminalProgram.h"
#include "TerminalRes.h"
#include "SettingsStore.h"
#include "TerminalSettings.h"
#include "TextUtils.h"

#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <string>

namespace {

void ShowError(UINT textId, DWORD code)
{
    char text[512] = "";
    ::LoadStringA(GetModuleHandleA(nullptr), textId, text, sizeof(text));
    std::string message = text;
    if (code != 0) {
        char error[512];
        message += FormatErrorText(error, sizeof(error), code);
    }
    ::MessageBoxA(nullptr, message.c_str(), GetTerminalCaptions().error, MB_OK | MB_ICONERROR);
}

// Shows a window maximised or minimised with rect as the rectangle it gets
// back when restored. The placement says so explicitly: a window that was
// never shown may not take its moved rectangle as the restored one (Wine).
void ShowWithRestoredRect(HWND hwnd, const RECT& rect, int showState)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(hwnd, &placement);
    placement.rcNormalPosition = rect;
    placement.showCmd = (UINT)showState;
    placement.flags = 0;
    if (!::SetWindowPlacement(hwnd, &placement))
        ::ShowWindow(hwnd, showState);
}

}  // namespace

CMy0App::CMy0App() noexcept = default;

CMy0App::~CMy0App() = default;

BOOL CMy0App::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                           ICC_BAR_CLASSES | ICC_USEREX_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The folder browser's new dialog style needs OLE on this thread.
    m_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));

    LoadTerminalCaptions();
    TerminalSettings settings;
    TakeProgramPath();

    StartupSwitches switches = ParseStartupSwitches(m_lpCmdLine);
    if (switches.about) {
        ShowAbout(true);
        return FALSE;
    }
    if (switches.addTooLong)
        ShowError(IDS_ADD_TOO_LONG, 0);
    if (switches.add) {
        settings.AddFlag = 1;
        CopyText(settings.AddCommand, sizeof(settings.AddCommand), switches.addCommand);
    }

    (void)ReadAllSettings(settings);

    // One call creates the mutex and tells whether another Terminal holds
    // it; a Terminal that finds it never holds it.
    bool running = false;
    DWORD error = 0;
    m_hMutex = CreateSingleInstanceMutex(m_pszMutexName, TRUE, running, error);
    if (!m_hMutex && running && settings.OneInst && !settings.AddFlag) {
        HandOverToRunningTerminal();
        return FALSE;
    }

    if (settings.UserDAT[0] == '\0')
        ProposeScheduleFileForUser(ProgramPath(), settings.UserDAT, sizeof(settings.UserDAT));

    if (XMsgSvr* server = TerminalMessageServer()) {
        server->SetSystemMode(0);
        server->Lock();
        server->ReadSettings();
        server->Unlock();
    }

    SetRegistryKey("Dovrin");

    auto frame = std::make_unique<CMainFrame>();
    frame->m_settings = settings;
    CopyText(frame->m_szProgramPath, sizeof(frame->m_szProgramPath), ProgramPath());
    // Until its window stands, the frame belongs to this function: a window
    // whose creation fails is destroyed inside LoadFrame and must not delete
    // the object as well. Once created, the window owns it.
    frame->m_bAutoDelete = FALSE;
    m_pMainWnd = frame.get();
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
        DWORD code = ::GetLastError();
        m_pMainWnd = nullptr;
        frame.reset();
        ShowError(IDS_NO_MAIN_WINDOW, code);
        return FALSE;
    }
    frame->m_bAutoDelete = TRUE;
    CMainFrame* main = frame.release();

    StoredPlacement stored = {settings.WindowX, settings.WindowY, settings.WindowW,
                              settings.WindowH};
    StartPlacement placement = ChooseStartPlacement(stored, ::GetSystemMetrics(SM_CXSCREEN),
                                                    ::GetSystemMetrics(SM_CYSCREEN));
    const RECT& rc = placement.rect;
    ::MoveWindow(*main, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    if (placement.showState == SW_SHOWMINIMIZED)
        ShowWithRestoredRect(*main, rc, SW_SHOWMINIMIZED);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    main->SendMessage(WM_SETICON, ICON_BIG,
                      (LPARAM)::LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
                                           0, 0, LR_SHARED | LR_DEFAULTSIZE));
    main->SendMessage(WM_SETICON, ICON_SMALL,
                      (LPARAM)::LoadImageA(instance, MAKEINTRESOURCEA(IDI_MAINFRAME_SMALL),
                                           IMAGE_ICON, 16, 16, LR_SHARED));
    if (placement.showState == SW_SHOWMAXIMIZED)
        ShowWithRestoredRect(*main, rc, SW_SHOWMAXIMIZED);
    else if (placement.showState == SW_SHOW)
        main->ShowWindow(SW_SHOW);
    ::UpdateWindow(*main);
    return TRUE;
}

int CMy0App::ExitInstance()
{
    if (m_bOleInitialized)
        ::OleUninitialize();
    return CWinApp::ExitInstance();
}

void CMy0App::OnAppAbout()
{
    ShowAbout(false);
}

void CMy0App::ShowAbout(bool aboutOnly)
{
    CAboutDlg about(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
    about.m_bAboutOnly = aboutOnly ? 1 : 0;
    about.m_nHelpType = 1;
    about.DoModal();
}
