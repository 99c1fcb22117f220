// InstallParams: what the installer's wizard pages collect and the
// installation steps read.
#pragma once

#include <windows.h>

constexpr BYTE kOsFamilyWindows9x = 0;  // Windows 95/98/Me
constexpr BYTE kOsFamilyWindowsNT = 1;  // Windows NT 4/2000/XP and later

struct InstallParams {
    HWND owner = nullptr;          // parent of every message box of the installation
    int systemScheduler = 0;       // 1: the system executive and its settings
    int desktopIcon = 0;           // 1: the desktop shortcut
    int startMenuIcons = 0;        // 1: the Start-menu folder and its shortcuts
    int contextMenuItem = 0;       // 1: register the context-menu extension
    int sharedShellExtension = 0;  // 1: the utilities line's property-page extension
    BYTE osFamily = kOsFamilyWindowsNT;
    char targetFolder[MAX_PATH] = "";
};
