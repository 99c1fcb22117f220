// The texts of the System Information rows, built from what the system
// reports. Separate from the dialog, so that each rule can be checked with
// any values.
#pragma once

#include <windows.h>

#include <string>

// "MS Windows® NT/2000/XP, Version 6.1, Build 7601 Service Pack 1": the
// platform family, the version, the low 16 bits of the build number and the
// service-pack text.
std::string FormatOsText(const OSVERSIONINFOA& version);

// "Pentium (n)" for processor type 586, else "type (n)", n being the number
// of processors; "Unknown" for a processor architecture other than Intel x86
// and x64 (the row of a 64-bit build would otherwise always say "Unknown").
std::string FormatCpuText(const SYSTEM_INFO& info);

// The physical memory in megabytes, plus 1, as "%dMb".
std::string FormatRamText(DWORDLONG totalBytes);

// "17 Dec 2026, Th, 13:05:09": the day, the month's name, the year, the
// weekday's name and the time. months holds the twelve names from January,
// weekdays the seven names from Monday.
std::string FormatClockText(const SYSTEMTIME& time, const std::string (&months)[12],
                            const std::string (&weekdays)[7]);
