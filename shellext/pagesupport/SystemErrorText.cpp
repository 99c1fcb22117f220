/*
 * Asks the system for an error's message, copies it into a string and frees the system's buffer.
 */
#include "SystemErrorText.h"

std::string SystemErrorText(DWORD code)
{
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text, so the pointer's own address is passed
    // and LocalFree must follow.
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                    (LPSTR)&buffer, 0, nullptr);
    std::string text;
    if (length && buffer) {
        text.assign(buffer, length);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
    }
    if (buffer)
        ::LocalFree(buffer);
    return text;
}
