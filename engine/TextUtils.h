// Text helpers shared by the executives, the Terminal and the installer.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

// Removes blanks (the space character only) at both ends, in place. A text of
// blanks becomes empty. Returns the text.
char* TrimSpaces(char* text);

// The characters between the first and the second double quote of a command
// line; the rest of the text when the second quote is missing; the whole text
// when it holds no double quote. The output is bounded by outputSize.
char* ExtractQuotedPath(const char* commandLine, char* output, size_t outputSize);

// "(code) " followed by the system's message text for the code (line end
// included, as the system gives it), or "(code) ???" when the system has no
// text for it. Bounded by outputSize.
char* FormatErrorText(char* output, size_t outputSize, DWORD code);

// The folder of the program a command line names. The command line is
// trimmed in place. The program is the text between leading double quotes
// (empty when the closing quote is missing), else the text up to the first
// blank; its folder is everything before the last backslash, else everything
// up to and including a colon, else the Windows folder.
char* GetCommandFolder(char* commandLine, char* output, size_t outputSize);

// Creates every directory whose path ends before a backslash or slash of the
// text (trimmed in place), so the last component is created only when the text
// ends with a separator. Returns the result of the last CreateDirectoryA call
// (non-zero when it created the directory), 0 when there was none.
BOOL CreateDirectoryPath(char* path);

// The text of a fixed text field of a record: up to its terminator, or the
// whole field when a damaged record has none. Never reads past the field.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Bounded copy that always terminates (when outputSize > 0); returns output.
char* CopyText(char* output, size_t outputSize, const char* text);

// printf into a string as long as the text needs, so a long path in a box or
// an event is never cut; an empty string when the format cannot be applied.
std::string FormatText(const char* format, ...);

// What an environment expansion gives when it fails or does not fit: the text
// unchanged (cut to the buffer), or an empty text.
enum class ExpandFailure {
    KeepText,
    Empty,
};

// Expands the environment variables of text into output (outputSize bytes,
// at least 1). True when the expansion fitted; otherwise output follows the
// rule of onFailure. Returns false for an empty outputSize.
bool ExpandEnvironmentText(const char* text, char* output, size_t outputSize,
                           ExpandFailure onFailure);
