/*
 * Trims, copies, formats and expands text, finds the folder of a command's program and creates
 * directory paths. CopyText is the bounded copy that several of the other functions fall back on.
 * TrimSpaces, GetCommandFolder and CreateDirectoryPath change the text they are given, so it must
 * be writable. Where a buffer size is passed, 0 leaves the output untouched.
 */
#include "TextUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char* CopyText(char* output, size_t outputSize, const char* text)
{
    if (outputSize == 0)
        return output;
    size_t n = std::strlen(text);
    if (n >= outputSize)
        n = outputSize - 1;
    // memmove, because text may lie inside output.
    std::memmove(output, text, n);
    output[n] = '\0';
    return output;
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // real pass.
    va_list measure;
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (n > 0) {
        // vsnprintf also writes a terminator; the extra character makes room for it and is dropped
        // afterwards.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return text;
}

char* TrimSpaces(char* text)
{
    size_t len = std::strlen(text);
    size_t begin = 0;
    while (begin < len && text[begin] == ' ')
        ++begin;
    size_t end = len;
    while (end > begin && text[end - 1] == ' ')
        --end;
    std::memmove(text, text + begin, end - begin);
    text[end - begin] = '\0';
    return text;
}

char* ExtractQuotedPath(const char* commandLine, char* output, size_t outputSize)
{
    const char* open = std::strchr(commandLine, '"');
    if (open == nullptr)
        return CopyText(output, outputSize, commandLine);
    const char* start = open + 1;
    const char* close = std::strchr(start, '"');
    size_t n = close ? static_cast<size_t>(close - start) : std::strlen(start);
    if (outputSize == 0)
        return output;
    if (n >= outputSize)
        n = outputSize - 1;
    std::memcpy(output, start, n);
    output[n] = '\0';
    return output;
}

char* FormatErrorText(char* output, size_t outputSize, DWORD code)
{
    if (outputSize == 0)
        return output;
    // The code prints as signed, so 0x80004005 shows as -2147467259. When the prefix alone fills
    // the buffer, the cut prefix is the result.
    int prefix = std::snprintf(output, outputSize, "(%d) ", static_cast<int>(code));
    if (prefix < 0 || static_cast<size_t>(prefix) >= outputSize)
        return output;
    char* text = output + prefix;
    DWORD room = static_cast<DWORD>(outputSize - static_cast<size_t>(prefix));
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             text, room, nullptr);
    // FormatMessageA fails instead of cutting a long message, so the system allocates the whole
    // text, which must be released with LocalFree.
    if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        // The message is longer than the room left: take what fits.
        char* whole = nullptr;
        n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                               FORMAT_MESSAGE_ALLOCATE_BUFFER,
                           nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<char*>(&whole), 0, nullptr);
        if (n != 0 && whole != nullptr)
            CopyText(text, room, whole);
        if (whole != nullptr)
            LocalFree(whole);
    }
    if (n == 0)
        CopyText(text, room, "???");
    return output;
}

char* GetCommandFolder(char* commandLine, char* output, size_t outputSize)
{
    if (outputSize == 0)
        return output;
    TrimSpaces(commandLine);
    const char* program = commandLine;
    size_t length;
    if (commandLine[0] == '"') {
        program = commandLine + 1;
        const char* close = std::strchr(program, '"');
        // Without a closing quote the length 0 makes both searches below fail, which leads to the
        // Windows folder.
        length = close ? static_cast<size_t>(close - program) : 0;
    } else {
        const char* blank = std::strchr(commandLine, ' ');
        length = blank ? static_cast<size_t>(blank - commandLine) : std::strlen(commandLine);
    }

    // Look for the last backslash, else a colon, inside the program part.
    size_t cut = 0;
    bool found = false;
    // "C:\Tools\run.exe" gives "C:\Tools", without the backslash; "C:run.exe" has none and gives
    // "C:", with the colon kept.
    for (size_t i = length; i > 0; --i) {
        if (program[i - 1] == '\\') {
            cut = i - 1;
            found = true;
            break;
        }
    }
    if (!found) {
        const char* colon = static_cast<const char*>(std::memchr(program, ':', length));
        if (colon != nullptr) {
            cut = static_cast<size_t>(colon - program) + 1;
            found = true;
        }
    }
    if (!found) {
        UINT n = GetWindowsDirectoryA(output, static_cast<UINT>(outputSize));
        // For a buffer that is too small the call returns the size needed, so the result is
        // emptied rather than cut.
        if (n == 0 || n >= outputSize)
            output[0] = '\0';
        return output;
    }
    if (cut >= outputSize)
        cut = outputSize - 1;
    std::memmove(output, program, cut);
    output[cut] = '\0';
    return output;
}

BOOL CreateDirectoryPath(char* path)
{
    TrimSpaces(path);
    BOOL result = FALSE;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (path[i] != '\\' && path[i] != '/')
            continue;
        // A leading separator has no path before it to create.
        if (i == 0)
            continue;
        char saved = path[i];
        // The path is ended here for the call and then restored. "C:\A\B" tries "C:" and "C:\A",
        // but not the last part.
        path[i] = '\0';
        // Failures for a directory or drive that exists are harmless.
        result = CreateDirectoryA(path, nullptr);
        path[i] = saved;
    }
    return result;
}

bool ExpandEnvironmentText(const char* text, char* output, size_t outputSize,
                           ExpandFailure onFailure)
{
    if (outputSize == 0)
        return false;
    const DWORD room = outputSize > MAXDWORD ? MAXDWORD : static_cast<DWORD>(outputSize);
    DWORD n = ExpandEnvironmentStringsA(text, output, room);
    // The count includes the terminator, so n equal to room still fits; a larger n is the size
    // needed. After a failure the output is overwritten, so no partial expansion remains.
    if (n != 0 && n <= room)
        return true;
    if (onFailure == ExpandFailure::KeepText)
        CopyText(output, outputSize, text);
    else
        output[0] = '\0';
    return false;
}
