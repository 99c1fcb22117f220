// Entries in the NT application event log under one event source, and the
// registration of that source.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstddef>

// The event source key of the application log under HKEY_LOCAL_MACHINE; the
// source name follows it.
constexpr const char kEventSourceKeyBase[] =
    "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\";

class ApplicationLog {
public:
    static constexpr size_t kTextSize = 4096;

    // The three system calls the log makes. The product uses the system's;
    // a test replaces them to see what would be written.
    struct EventApi {
        HANDLE(WINAPI* registerSource)(LPCSTR server, LPCSTR source);
        BOOL(WINAPI* report)(HANDLE log, WORD type, WORD category, DWORD eventId, PSID user,
                             WORD stringCount, DWORD dataSize, LPCSTR* strings, LPVOID data);
        BOOL(WINAPI* deregisterSource)(HANDLE log);
    };
    static const EventApi kSystemEventApi;

    ApplicationLog();
    ~ApplicationLog();
    ApplicationLog(const ApplicationLog&) = delete;
    ApplicationLog& operator=(const ApplicationLog&) = delete;

    void SetEventApi(const EventApi& api);

    bool Open(const char* sourceName, DWORD eventId);
    void Close();
    [[nodiscard]] bool IsOpen() const;

    // Formats the text and reports it as the one insertion string of an entry.
    bool Report(WORD eventType, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool ReportV(WORD eventType, const char* format, va_list args);

    [[nodiscard]] static LONG AddEventSource(const char* sourceName,
                                             const char* messageFile = nullptr);
    [[nodiscard]] static LONG DelEventSource(const char* sourceName);

private:
    HANDLE m_source = nullptr;
    char m_sourceName[256] = {};
    DWORD m_eventId = 0;
    char m_text[kTextSize] = {};
    CRITICAL_SECTION m_lock;
    EventApi m_api;
};
