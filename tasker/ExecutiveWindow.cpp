#include "ExecutiveWindow.h"
#include "CallbackGuard.h"

#include "USRScheduler.h"
#include "ZubMessages.h"

#include <memory>

namespace {

constexpr const char kExecutiveMenuName[] = "ZubMenu";

// The message the shell broadcasts when it creates the taskbar; never 0 here,
// so a failed registration matches no message.
UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message != 0 ? message : static_cast<UINT>(-1);
}

}  // namespace

// Every message goes on to the default window procedure after its handling,
// and that result is returned. No exception leaves: one that ends a handler
// ends the message loop, and the program reports it.
LRESULT CExecutiveWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    bool handled = GuardCallback("executive window", false, [&] {
        HandleMessage(msg, wp, lp);
        return true;
    });
    if (!handled)
        PostQuitMessage(kExceptionQuitCode);
    return Default();
}

void CExecutiveWindow::PostNcDestroy()
{
    if (m_deleteWithWindow)
        delete this;
}

void CExecutiveWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // A handler may destroy the window (the exit does), which detaches this
    // object from it: the handlers work with the handle they started with.
    HWND window = m_hWnd;
    XUSRScheduler* scheduler = m_scheduler;
    switch (msg) {
    case WM_NCCREATE:
        if (scheduler != nullptr)
            scheduler->SetWindow(window);
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        break;
    }
    case WM_CLOSE:
        if (scheduler != nullptr)
            scheduler->Exit();
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        if (scheduler != nullptr && scheduler->GetWindow() == window)
            scheduler->SetWindow(nullptr);
        break;
    case WM_COMMAND:
        if (scheduler != nullptr)
            scheduler->OnTrayCommand(LOWORD(wp));
        break;
    case WM_EXITMENULOOP:
        SetForegroundWindow(window);
        break;
    case WM_ZUB_TRAYICON:
        if (scheduler != nullptr)
            scheduler->OnTrayNotify(static_cast<UINT>(lp));
        break;
    case WM_ZUB_ACTIVATE:
        // The System Schedule is paused and resumed through its settings only.
        if (scheduler != nullptr && scheduler->GetSystemMode() == kUserSchedule) {
            if (wp != 0)
                scheduler->Deactivate();
            else
                scheduler->Activate();
        }
        break;
    case WM_ZUB_STOP:
        // Both executives' windows get every stop; each obeys its own mode.
        if (scheduler != nullptr && wp == static_cast<WPARAM>(scheduler->GetSystemMode())) {
            scheduler->Exit();
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        }
        break;
    case WM_ZUB_RELOAD:
        if (scheduler != nullptr)
            scheduler->NotifyReload();
        break;
    default:
        if (msg == TaskbarCreatedMessage() && scheduler != nullptr)
            scheduler->OnTaskbarCreated();
        break;
    }
}

int RegisterExecutiveClass()
{
    WNDCLASSA wc = {};
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = kExecutiveMenuName;
    wc.lpszClassName = kZubWindowClass;
    return CWnd::RegisterNamedClass(wc) != 0 ? 1 : 0;
}

// A window whose creation fails half-way is gone before CreateEx returns:
// until it exists the object belongs here.
HWND CreateHiddenWindow(XUSRScheduler* scheduler)
{
    auto window = std::make_unique<CExecutiveWindow>(scheduler);
    RECT place = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    if (!window->CreateEx(0, kZubWindowClass, kZubWindowTitle,
                          WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, place,
                          nullptr, 0))
        return nullptr;
    window->ShowWindow(SW_HIDE);
    window->DeleteWithWindow();
    return window.release()->m_hWnd;
}
