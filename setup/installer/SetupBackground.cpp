/*
 * Registers, creates and paints the full-screen window behind the wizard. The class must be
 * registered before the window is created, because creation finds it by name. Painting reads the
 * shared SetupBackgroundData, so that record has to be filled before the first paint, which
 * UpdateWindow forces during creation.
 */
#include "SetupBackground.h"

namespace {

const char kClassName[] = "ZubSCDInstallWnd";
const char kTitle[] = "Zub Scheduler Setup";
// A COLORREF holds blue, green, red from high to low byte, so 0xC05109 is RGB(9, 81, 192), a blue.
constexpr COLORREF kTitleColor = 0xC05109;

}  // namespace

SetupBackgroundData& CurrentSetupBackground()
{
    static SetupBackgroundData data;
    return data;
}

ATOM RegisterSetupWindowClass(HINSTANCE instance)
{
    WNDCLASSA cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = SetupBackgroundWndProc;
    cls.hInstance = instance;
    cls.hIcon = ::LoadIconA(nullptr, IDI_WINLOGO);
    cls.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    cls.hbrBackground = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    cls.lpszClassName = kClassName;
    ATOM atom = ::RegisterClassA(&cls);
    // A class that is already registered counts as success: the lookup gives a nonzero result, so
    // a second call does not look like a failure.
    if (!atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        atom = (ATOM)::GetClassInfoA(instance, kClassName, &cls);
    return atom;
}

HWND CreateSetupBackgroundWindow(HINSTANCE instance)
{
    HWND window = ::CreateWindowExA(0, kClassName, kTitle, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                    ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance,
                                    nullptr);
    if (window) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
    }
    return window;
}

LRESULT CALLBACK SetupBackgroundWndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = ::BeginPaint(window, &paint);
        PaintSetupBackground(window, dc);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcA(window, msg, wp, lp);
    }
}

// White screen; the banner at the top left; the features' title and list
// beside the product's icon.
void PaintSetupBackground(HWND, HDC dc)
{
    const SetupBackgroundData& data = CurrentSetupBackground();
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::FillRect(dc, &screen, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    if (data.banner) {
        HDC memory = ::CreateCompatibleDC(dc);
        // The previous bitmap is kept so that the banner can be deselected before the memory DC is
        // deleted.
        HGDIOBJ old = ::SelectObject(memory, data.banner);
        ::BitBlt(dc, 0, 0, 450, 90, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, kTitleColor);
    // oldFont is the DC's original font, so one restore at the end is enough even after the list
    // font is selected. Without a list font the list is drawn in the title's font.
    HGDIOBJ oldFont = ::SelectObject(dc, data.titleFont ? data.titleFont
                                                        : ::GetStockObject(DEFAULT_GUI_FONT));
    ::TextOutA(dc, 90, 170, data.featuresTitle, lstrlenA(data.featuresTitle));
    ::SetTextColor(dc, RGB(0, 0, 0));
    if (data.listFont)
        ::SelectObject(dc, data.listFont);
    // The text is clipped to this 530 by 280 box and, without DT_WORDBREAK, breaks only at its own
    // newlines.
    RECT list = {110, 200, 640, 480};
    ::DrawTextA(dc, data.features, -1, &list, DT_LEFT | DT_TOP);
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    if (data.icon)
        ::DrawIcon(dc, 52, 164, data.icon);
}
