#include "ExecutionLog.h"

#include <string>

#include "Clock.h"

ExecutionLog::~ExecutionLog()
{
    Close();
}

bool ExecutionLog::Open(const char* path)
{
    Close();
    m_openError = 0;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        // A read-only log is made writable again.
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER zero{};
            SetFilePointerEx(file, zero, nullptr, FILE_END);
            m_file = file;
            return true;
        }
        m_openError = GetLastError();
        // Another program may hold the file for a moment: wait and try again.
        if (attempt < kOpenAttempts)
            CurrentClock().Sleep(kRetryPauseMs);
    }
    return false;
}

bool ExecutionLog::WriteLine(const char* line)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return false;
    std::string text(line != nullptr ? line : "");
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    text += "\r\n";
    // A failing write is told to the caller, which keeps the line.
    DWORD written = 0;
    return WriteFile(m_file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

void ExecutionLog::Close()
{
    if (m_file != INVALID_HANDLE_VALUE) {
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
}
