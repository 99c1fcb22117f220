// The log file: an ANSI text file to which the sender thread appends one line
// per executed or failed task, each ended by CR LF.
#pragma once

#include <windows.h>

class ExecutionLog {
public:
    static constexpr int kOpenAttempts = 3;
    static constexpr DWORD kRetryPauseMs = 1000;

    ExecutionLog() = default;
    ExecutionLog(const ExecutionLog&) = delete;
    ExecutionLog& operator=(const ExecutionLog&) = delete;
    virtual ~ExecutionLog();

    // Opens (creating when missing) the file for appending, letting others
    // read it meanwhile. Up to three attempts a second apart; each first
    // clears a read-only mark. False when no attempt succeeded.
    [[nodiscard]] bool Open(const char* path);
    [[nodiscard]] bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
    // The system error code of the last failed attempt to open.
    [[nodiscard]] DWORD OpenError() const { return m_openError; }

    // Appends the line and CR LF; every CR and LF inside the line becomes a
    // blank, so one entry is always one line. False when the file is not open
    // or the write failed.
    bool WriteLine(const char* line);

    void Close();

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    DWORD m_openError = 0;
};
