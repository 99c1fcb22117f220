#include "CWinApp.h"

#include "CWnd.h"
#include "FrameIds.h"
#include "ModuleInstance.h"

#include <cstdio>
#include <cstring>

namespace {

CWinApp* g_app = nullptr;  // the one application object of the program

}  // namespace

CWinApp::CWinApp() noexcept
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* CWinApp::GetApp() noexcept
{
    return g_app;
}

int CWinApp::Main(HINSTANCE instance, LPSTR commandLine, int showCommand)
{
    m_hInstance = instance;
    m_lpCmdLine = commandLine;
    m_nCmdShow = showCommand;
    if (InitInstance())
        m_nExitCode = Run();
    return ExitInstance();
}

// A program without a main window (a wizard run from InitInstance) answers
// FALSE and never enters the loop.
BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

// Messages that do not change what the commands could be: after them no new
// idle update is needed (the caret's blink, paint, mouse moves without a
// position change are all frequent).
bool CWinApp::IsIdleMessage(const MSG& msg) noexcept
{
    static POINT lastPoint = {-1, -1};
    static UINT lastMessage = 0;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        if (lastMessage == msg.message && lastPoint.x == msg.pt.x && lastPoint.y == msg.pt.y)
            return false;
        lastPoint = msg.pt;
        lastMessage = msg.message;
        return true;
    }
    return msg.message != WM_PAINT && msg.message != 0x0118 /* caret blink */;
}

int CWinApp::Run()
{
    MSG msg = {};
    LONG idleCount = 0;
    bool idle = true;
    for (;;) {
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
            return (int)msg.wParam;
        if (got == -1)
            return -1;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (IsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count == 0 && m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->UpdateCommandStates();
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCSTR company)
{
    char title[128] = "";
    if (::LoadStringA(GetModuleInstance(), IDS_APP_TITLE, title, sizeof(title)) <= 0) {
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(GetModuleInstance(), path, sizeof(path));
        const char* name = strrchr(path, '\\');
        snprintf(title, sizeof(title), "%s", name ? name + 1 : path);
        if (char* dot = strrchr(title, '.'))
            *dot = '\0';
    }
    snprintf(m_szProfileKey, sizeof(m_szProfileKey), "Software\\%s\\%s", company ? company : "",
             title);
}

void CWinApp::SetProfileKey(LPCSTR key)
{
    snprintf(m_szProfileKey, sizeof(m_szProfileKey), "%s", key ? key : "");
}
