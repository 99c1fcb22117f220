// The Terminal's settings store: reads and writes TerminalSettings, the
// confirmation flags and the automatic start of the executives. Every key is
// opened for the call and closed before it returns; nothing here shows a
// registry failure, the results tell the callers.
#pragma once

#include <windows.h>

#include <string>

#include "TerminalSettings.h"

// Where the store reads and writes: the product's keys, service and program
// folder, or scratch ones in tests.
struct SettingsPlaces {
    HKEY userRoot = HKEY_CURRENT_USER;
    HKEY systemRoot = HKEY_LOCAL_MACHINE;
    std::string terminalKey;
    std::string schedulerKey;
    std::string runKey;          // under userRoot
    std::string runServicesKey;  // under systemRoot
    std::string serviceName;
    // Folder of "tasker.exe", with its trailing separator.
    std::string programFolder;
    // The system executive is the NT service (its start type is the system
    // "AutoStart"); otherwise the RunServices value starts it.
    bool windowsNt = true;

    // The product's keys, the service "Zub Scheduler" and this program's folder.
    static SettingsPlaces Product();
};

// Reads the Terminal key and, from both Scheduler keys, the paths, the log
// and mail values and (user key) "AutoStart", "OneInst", "AMPM" and
// "RefreshTime". Always 0.
int ReadAllSettings(TerminalSettings& settings,
                    const SettingsPlaces& places = SettingsPlaces::Product());

// Writes every Terminal value but the confirmation flags and the tips (Font
// values only while CustomFont is 1), and "OneInst" into the user key.
// 0, or the Win32 error code of the first key that could not be created
// (nothing of that key is written) or value that could not be written.
[[nodiscard]] LONG WriteTerminalSettings(const TerminalSettings& settings,
                                         const SettingsPlaces& places = SettingsPlaces::Product());

// Reads every value of the user Scheduler key.
void ReadUserSchedulerSettings(TerminalSettings& settings,
                               const SettingsPlaces& places = SettingsPlaces::Product());

// Writes every value of the user Scheduler key and sets or deletes the Run
// value "ZubScheduler". 0, or the error code of the Run key, or of the
// Scheduler key or a value when those failed.
[[nodiscard]] LONG WriteUserSchedulerSettings(
    const TerminalSettings& settings, const SettingsPlaces& places = SettingsPlaces::Product());

// Reads every value of the system Scheduler key but "OneInst" and, on NT, the
// service's start type. 0, or the error code of the service query (the system
// settings then count as not accessible).
[[nodiscard]] DWORD ReadSystemSchedulerSettings(
    TerminalSettings& settings, const SettingsPlaces& places = SettingsPlaces::Product());

// Writes every value of the system Scheduler key but "OneInst" and the
// service's start type (or the RunServices value). 0; 1011 when the system
// key or the RunServices key cannot be created; the service call's error code
// when it fails; the error code of a value that could not be written.
[[nodiscard]] DWORD WriteSystemSchedulerSettings(
    const TerminalSettings& settings, const SettingsPlaces& places = SettingsPlaces::Product());

// "Confirm": eight bytes, all 1 unless a REG_BINARY of exactly 8 bytes is
// stored. Always 0.
int ReadConfirmFlags(ConfirmFlags& flags, const SettingsPlaces& places = SettingsPlaces::Product());

// Stores the eight bytes. 0 or the registry's error code.
[[nodiscard]] LONG WriteConfirmFlags(const ConfirmFlags& flags,
                                     const SettingsPlaces& places = SettingsPlaces::Product());
