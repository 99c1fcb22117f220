// The installation: closing the product's running programs, copying the
// program files, the first settings, the Run value, the Uninstall key, the
// utilities line's product entry, the shortcuts, the System Schedule's
// settings with the system executive's registration, and the shell
// extensions; and starting the executives when the wizard finishes. Every
// folder root, registry root, box and registration goes through the seams
// of InstallSeams.h.
#pragma once

#include "InstallParams.h"

#include <windows.h>

#include <string>

// Results of InstallProduct.
constexpr int kInstallDone = 0;
constexpr int kInstallStopped = 1;          // version question declined, or a file could not be
                                            // installed (the previous state is restored)
constexpr int kInstallServiceAborted = 2;   // Abort after a failed service or RunServices entry
constexpr int kInstallSettingsAborted = 3;  // Abort after a failed System Scheduler setting

// Carries out the installation (see the .cpp for the steps).
[[nodiscard]] int InstallProduct(const InstallParams& params);

// Starts the user executive from the target folder and, with the System
// Scheduler, the service (NT) or the executive in system mode (9x). 0.
int StartInstalledPrograms(const InstallParams& params);

// Posts WM_CLOSE to the user executive and the Terminals of earlier versions,
// stops the service on NT, and waits 2 seconds.
void CloseRunningPrograms();

// Writes "desktop.ini" (hidden, system) into the target folder (ending in
// '\') unless it exists. True when it was written now.
bool WriteFolderDesktopIni(const char* targetFolder);

// The System Schedule's settings under HKEY_LOCAL_MACHINE: "DAT" is set to
// "System.zsf" in the target folder, with "Active", "AutoStart" 1 and "Warn"
// 0, unless a schedule is registered already. 0 done or kept; 1 the key
// could not be opened; 2 "DAT" could not be written.
[[nodiscard]] int InitSystemSchedulerSettings(const char* targetFolder);

// The RunServices value "ZubScheduler" that runs the user executive in
// system mode on Windows 9x: set (flag 1) or deleted (0). 0 done; 1 the key
// could not be opened; 2 the value could not be written.
[[nodiscard]] int SetRunServicesEntry(const char* targetFolder, int flag);

// Results of RegisterSystemService.
constexpr int kServiceRegistered = 0;
constexpr int kServiceProgramNotStarted = 1;  // "taskernt.exe" could not be started
constexpr int kServiceProgramStillRunning = 2;  // "/r" did not end within the wait
constexpr int kServiceNotRegistered = 3;      // "/r" reported a failure

// Runs "taskernt.exe" of the target folder with "/u" (remove an installed
// service), then "/r" (register the service and its event source), and reads
// their exit codes (1 success, 0 failure). The result is that of "/r": "/u"
// ends with 0 whenever no service was registered, so its code only goes into
// detail ("/u exit code ..., /r exit code ...").
[[nodiscard]] int RegisterSystemService(const char* targetFolder, std::string* detail = nullptr);

// Results of InstallSharedShellExtension.
constexpr int kSharedExtensionDone = 0;
constexpr int kSharedExtensionDeclined = 1;
constexpr int kSharedExtensionNotRegistered = 2;
constexpr int kSharedExtensionNotCopied = 3;  // the installed module stays

// Puts "pagext.dll" of the source folder into the common "NorvaneSoft
// Shared" folder (asking before an older one replaces a newer one) and
// registers it. The new module is copied beside the old one before it
// replaces it (at the next restart when the old one is in use). registration receives RegisterComServer's result.
[[nodiscard]] int InstallSharedShellExtension(const char* sourceFolder, HWND owner,
                                              DWORD* registration = nullptr);

// The files the installation copies for an OS family, in order.
[[nodiscard]] int InstallFileCount(BYTE osFamily);
[[nodiscard]] const char* InstallFileName(int index);
