// CWinApp: the program's application object (one per program). It runs
// InitInstance, the message loop with pre-translation and idle-time command
// updates, and ExitInstance.
#pragma once

#include <windows.h>

class CWnd;

class CWinApp {
public:
    CWinApp() noexcept;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    static CWinApp* GetApp() noexcept;

    // Called by the program's WinMain: InitInstance, then Run when it
    // succeeded, then ExitInstance; returns the exit code.
    int Main(HINSTANCE instance, LPSTR commandLine, int showCommand);

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns the code of WM_QUIT.
    virtual int Run();
    // Offers a message to the windows from its own up to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle work while the queue is empty; count is 0 on the first call after
    // a message. The first call updates the main window's command states.
    // Returns TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG count);

    // The per-user profile key under HKEY_CURRENT_USER where the library
    // keeps its values (the frame's bar state): "Software\<company>\" and
    // the application title, string IDS_APP_TITLE (the program's name
    // without it). SetProfileKey names the whole key instead.
    void SetRegistryKey(LPCSTR company);
    void SetProfileKey(LPCSTR key);
    LPCSTR GetProfileKey() const noexcept { return m_szProfileKey; }

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    int m_nExitCode = 0;

private:
    char m_szProfileKey[MAX_PATH] = "";

    static bool IsIdleMessage(const MSG& msg) noexcept;
};
