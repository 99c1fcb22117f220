/*
 * Builds display strings from values the caller has already gathered. The functions query nothing
 * themselves, so their results depend on the arguments and not on the machine they run on.
 */
#include "SysInfoTexts.h"

#include "TextUtils.h"

std::string FormatOsText(const OSVERSIONINFOA& version)
{
    const char* family =
        version.dwPlatformId == VER_PLATFORM_WIN32_NT ? "NT/2000/XP" : "95/98/Me";
    return FormatText("MS Windows\xAE %s, Version %d.%d, Build %d %s", family,
                      (int)version.dwMajorVersion, (int)version.dwMinorVersion,
                      (int)(version.dwBuildNumber & 0xFFFF), version.szCSDVersion);
}

std::string FormatCpuText(const SYSTEM_INFO& info)
{
    // The architecture word with its reserved word, as one number.
    DWORD architecture = info.dwOemId;
    if (architecture != PROCESSOR_ARCHITECTURE_INTEL &&
        architecture != PROCESSOR_ARCHITECTURE_AMD64)
        return "Unknown";
    if (info.dwProcessorType == PROCESSOR_INTEL_PENTIUM)
        return FormatText("Pentium (%d)", (int)info.dwNumberOfProcessors);
    return FormatText("%d (%d)", (int)info.dwProcessorType, (int)info.dwNumberOfProcessors);
}

std::string FormatRamText(DWORDLONG totalBytes)
{
    // The shift divides by 1,048,576 and drops the fraction before 1 is added: 1023.5 MB gives
    // 1023 + 1, so "1024Mb".
    return FormatText("%dMb", (int)((totalBytes >> 20) + 1));
}

std::string FormatClockText(const SYSTEMTIME& time, const std::string (&months)[12],
                            const std::string (&weekdays)[7])
{
    // Sunday (0) is the seventh name.
    const std::string& weekday = weekdays[(time.wDayOfWeek + 6) % 7];
    // A month outside 1 to 12 takes the first name, which keeps the index inside the array; month
    // 12 gives index 11.
    const std::string& month = months[(time.wMonth >= 1 && time.wMonth <= 12) ? time.wMonth - 1 : 0];
    return FormatText("%02d %s %04d, %s, %02d:%02d:%02d", time.wDay, month.c_str(), time.wYear,
                      weekday.c_str(), time.wHour, time.wMinute, time.wSecond);
}
