// The places and actions of an installation that a test replaces: the folder
// roots the shell and the registry name, the registry roots themselves, the
// boxes shown to the user, COM registration and the programs started. The
// product uses the defaults, which make the real calls.
#pragma once

#include "UniqueHandle.h"

#include <windows.h>

#include <string>

struct InstallSeams {
    // Folders; empty means the real one: the running installer's folder, the
    // Start menu's Programs folder, the desktop folder, and the common files
    // folder named by "CommonFilesDir".
    std::string sourceFolder;
    std::string programsFolder;
    std::string desktopFolder;
    std::string commonFilesFolder;

    // When set, every key of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE is
    // opened under redirectRoot\redirectPath\HKCU or ...\HKLM instead.
    HKEY redirectRoot = nullptr;
    std::string redirectPath;

    // Message boxes (MessageBoxA) and the kit's message dialog.
    int (*messageBox)(HWND owner, const char* text, const char* caption, UINT type) = nullptr;
    int (*messageDialog)(HWND owner, const char* text, const char* caption,
                         unsigned style) = nullptr;
    // COM registration (RegisterComServer).
    DWORD (*registerComServer)(const char* modulePath, int flag) = nullptr;
    // Closing the product's running programs (CloseRunningPrograms).
    void (*closeRunningPrograms)() = nullptr;
    // Starting an installed program (RunProgram) and the system service.
    int (*runProgram)(const char* commandLine, int showState) = nullptr;
    DWORD (*startSystemService)() = nullptr;
};

// The seams in force; a test changes them and puts the previous ones back.
InstallSeams& CurrentInstallSeams();
// The seams of the product.
InstallSeams DefaultInstallSeams();

// Opens (creating when absent) a key of HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE, redirected when the seams say so. The registry's code.
LONG CreateInstallKey(HKEY root, const char* path, REGSAM access, UniqueRegKey& key);
// Deletes a subkey and everything below it; a missing key counts as deleted.
LONG DeleteInstallKeyTree(HKEY root, const char* path);

// The folders of the seams: the source, Programs and desktop folders end in
// '\' (Programs and desktop are empty when the shell cannot name them); the
// common files folder has no trailing '\'.
std::string InstallSourceFolder();
std::string InstallProgramsFolder();
std::string InstallDesktopFolder();
std::string InstallCommonFilesFolder();
