#include "ApplicationLog.h"

#include "RegistryKey.h"
#include "ScopeGuard.h"
#include "TextUtils.h"

#include <cstdio>
#include <cstring>

namespace {

// The source's key below the event log's own; false for a missing or empty
// name, or one too long for the path.
bool SourceKeyPath(const char* sourceName, char (&keyPath)[512])
{
    if (sourceName == nullptr || sourceName[0] == '\0')
        return false;
    int n = std::snprintf(keyPath, sizeof(keyPath), "%s%s", kEventSourceKeyBase, sourceName);
    return n >= 0 && static_cast<size_t>(n) < sizeof(keyPath);
}

}  // namespace

const ApplicationLog::EventApi ApplicationLog::kSystemEventApi = {
    RegisterEventSourceA,
    ReportEventA,
    DeregisterEventSource,
};

ApplicationLog::ApplicationLog() : m_api(kSystemEventApi)
{
    InitializeCriticalSection(&m_lock);
}

ApplicationLog::~ApplicationLog()
{
    Close();
    DeleteCriticalSection(&m_lock);
}

// Tests replace the system's event calls here; the product never does.
void ApplicationLog::SetEventApi(const EventApi& api)
{
    CriticalSectionLock guard(m_lock);
    m_api = api;
}

// Registers the event source on this computer. An open object is closed
// first, so it never holds two handles. False when the source cannot be
// registered; the object then stays closed.
bool ApplicationLog::Open(const char* sourceName, DWORD eventId)
{
    CriticalSectionLock guard(m_lock);
    Close();
    if (sourceName == nullptr)
        return false;
    HANDLE source = m_api.registerSource(nullptr, sourceName);
    if (source == nullptr)
        return false;
    m_source = source;
    CopyText(m_sourceName, sizeof(m_sourceName), sourceName);
    m_eventId = eventId;
    return true;
}

// Forgets the name and the event id and deregisters the source when it is
// open.
void ApplicationLog::Close()
{
    CriticalSectionLock guard(m_lock);
    m_sourceName[0] = '\0';
    m_eventId = 0;
    if (m_source != nullptr)
        m_api.deregisterSource(m_source);
    m_source = nullptr;
}

bool ApplicationLog::IsOpen() const
{
    return m_source != nullptr;
}

bool ApplicationLog::Report(WORD eventType, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    bool reported = ReportV(eventType, format, args);
    va_end(args);
    return reported;
}

// Formats the text (cut at 4,095 characters) and reports it as the entry's
// only insertion string: the message file's single message shows it
// unchanged, and a text that holds "%1" or "%s" is never read as a format by
// the log. False when the log is not open or the report fails.
bool ApplicationLog::ReportV(WORD eventType, const char* format, va_list args)
{
    CriticalSectionLock guard(m_lock);
    if (m_source == nullptr || format == nullptr)
        return false;
    int n = std::vsnprintf(m_text, sizeof(m_text), format, args);
    if (n < 0)
        m_text[0] = '\0';
    m_text[sizeof(m_text) - 1] = '\0';
    LPCSTR strings[1] = {m_text};
    return m_api.report(m_source, eventType, 0, m_eventId, nullptr, 1, 0, strings, nullptr) !=
           FALSE;
}

// Creates (or opens) the source's key and writes "EventMessageFile" (the file
// holding the message table; this program's own full path when none is
// given) and "TypesSupported" 7 (error, warning, information). Returns 0 or
// the registry or system error code of the first step that failed.
LONG ApplicationLog::AddEventSource(const char* sourceName, const char* messageFile)
{
    char keyPath[512];
    if (!SourceKeyPath(sourceName, keyPath))
        return ERROR_INVALID_PARAMETER;

    RegistryKey key;
    LONG rc = key.Create(HKEY_LOCAL_MACHINE, keyPath, KEY_SET_VALUE);
    if (rc != ERROR_SUCCESS)
        return rc;

    char path[kTextSize];
    if (messageFile == nullptr) {
        DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
        DWORD error = GetLastError();
        if (length == 0 || length >= sizeof(path))
            return length == 0 ? static_cast<LONG>(error) : ERROR_INSUFFICIENT_BUFFER;
    } else {
        CopyText(path, sizeof(path), messageFile);
    }

    rc = RegSetValueExA(key.Get(), "EventMessageFile", 0, REG_EXPAND_SZ,
                        reinterpret_cast<const BYTE*>(path),
                        static_cast<DWORD>(std::strlen(path) + 1));
    if (rc != ERROR_SUCCESS)
        return rc;
    return key.SetDword("TypesSupported",
                        EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE);
}

// Deletes the source's key. Returns 0 or the registry error code.
LONG ApplicationLog::DelEventSource(const char* sourceName)
{
    char keyPath[512];
    if (!SourceKeyPath(sourceName, keyPath))
        return ERROR_INVALID_PARAMETER;
    return RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath);
}
