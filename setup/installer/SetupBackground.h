// The installer's background: a white window over the whole screen with the
// banner, the product's features and its icon, behind the wizard.
#pragma once

#include <windows.h>

// What the background window paints; the installer fills it before the
// window is created and frees it after the window is gone.
struct SetupBackgroundData {
    HBITMAP banner = nullptr;  // 450 by 90 pixels
    HICON icon = nullptr;
    HFONT titleFont = nullptr;  // "Arial", 18 pixels
    HFONT listFont = nullptr;   // "Arial", 14 pixels
    char featuresTitle[64] = "";
    char features[1024] = "";
};

// The data the background window paints.
SetupBackgroundData& CurrentSetupBackground();

// Registers the class "ZubSCDInstallWnd" (once per program).
ATOM RegisterSetupWindowClass(HINSTANCE instance);
// Creates, shows and updates the visible pop-up "Zub Scheduler Setup" over the
// whole screen. Null when it cannot be created.
HWND CreateSetupBackgroundWindow(HINSTANCE instance);
LRESULT CALLBACK SetupBackgroundWndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
void PaintSetupBackground(HWND window, HDC dc);
