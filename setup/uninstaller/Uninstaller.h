// The uninstaller: one question, then the product is removed from the
// folder the uninstaller runs from (the installation's target folder): the
// running programs closed, the service removed on NT, the context-menu
// extension unregistered, the program files deleted (those in use, the
// uninstaller itself included, and the emptied folder at the next restart),
// the registry data, the Start-menu folder and the desktop link "Zub
// Terminal.lnk". The property-page extension shared by the maker's products
// and the installer's desktop link "Zub Scheduler.lnk" stay.
#pragma once

#include <windows.h>

#include <string>

// UninstallerMain's result when the uninstaller is not the installed
// product's (another folder, or nothing installed): nothing was changed.
constexpr int kUninstallRefused = 2;

// The program's work; 1 when the user declined, kUninstallRefused, else 0.
int UninstallerMain();

// Closes the user executive and the Terminal of this version and, on NT,
// runs "taskernt.exe /u" of the program folder (ending in '\'). 0 on other
// systems; else 0 when the service program started, 1 when it did not.
// removalExit receives its exit code (1 removed, 0 failed).
int CloseProgramsAndRemoveService(const char* programFolder, DWORD* removalExit = nullptr);

// The files deleted from the program folder, in order.
int UninstallFileCount();
const char* UninstallFileName(int index);

// The registry deletions, in order.
void DeleteProductRegistry();
