#include "ExecutiveWindow.h"
#include "CallbackGuard.h"

#include "USRScheduler.h"
#include "ZubMessages.h"

namespace {

constexpr const char kExecutiveMenuName[] = "ZubMenu";

XUSRScheduler* SchedulerOf(HWND window)
{
    return reinterpret_cast<XUSRScheduler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The message the shell broadcasts when it creates the taskbar; never 0 here,
// so a failed registration matches no message.
UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message != 0 ? message : static_cast<UINT>(-1);
}

void HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* scheduler = static_cast<XUSRScheduler*>(create->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(scheduler));
        if (scheduler != nullptr)
            scheduler->SetWindow(window);
        return;
    }
    XUSRScheduler* scheduler = SchedulerOf(window);
    switch (message) {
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
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    case WM_COMMAND:
        if (scheduler != nullptr)
            scheduler->OnTrayCommand(LOWORD(wParam));
        break;
    case WM_EXITMENULOOP:
        SetForegroundWindow(window);
        break;
    case WM_ZUB_TRAYICON:
        if (scheduler != nullptr)
            scheduler->OnTrayNotify(static_cast<UINT>(lParam));
        break;
    case WM_ZUB_ACTIVATE:
        // The System Schedule is paused and resumed through its settings only.
        if (scheduler != nullptr && scheduler->GetSystemMode() == kUserSchedule) {
            if (wParam != 0)
                scheduler->Deactivate();
            else
                scheduler->Activate();
        }
        break;
    case WM_ZUB_STOP:
        // Both executives' windows get every stop; each obeys its own mode.
        if (scheduler != nullptr && wParam == static_cast<WPARAM>(scheduler->GetSystemMode())) {
            scheduler->Exit();
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        break;
    case WM_ZUB_RELOAD:
        if (scheduler != nullptr)
            scheduler->NotifyReload();
        break;
    default:
        if (message == TaskbarCreatedMessage() && scheduler != nullptr)
            scheduler->OnTaskbarCreated();
        break;
    }
}

}  // namespace

int RegisterExecutiveClass(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ExecutiveWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = kExecutiveMenuName;
    wc.lpszClassName = kZubWindowClass;
    return RegisterClassA(&wc) != 0 ? 1 : 0;
}

HWND CreateHiddenWindow(HINSTANCE instance, XUSRScheduler* scheduler)
{
    HWND window = CreateWindowA(kZubWindowClass, kZubWindowTitle,
                                WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                nullptr, nullptr, instance, scheduler);
    if (window != nullptr)
        ShowWindow(window, SW_HIDE);
    return window;
}

// No exception leaves the procedure: one that ends a handler ends the
// message loop, and the program reports it.
LRESULT CALLBACK ExecutiveWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = GuardCallback("executive window", false, [&] {
        HandleMessage(window, message, wParam, lParam);
        return true;
    });
    if (!handled)
        PostQuitMessage(kExceptionQuitCode);
    return DefWindowProcA(window, message, wParam, lParam);
}
