/*
 * Shows message boxes, either from given texts or from string resources that ShowResourceMessage
 * loads, formats and passes to ShowMessageBox.
 */
#include "ResourceMessage.h"

#include "ResourceSource.h"

#include <cstdarg>
#include <cstdio>

int ShowMessageBox(const char* text, const char* caption, UINT type, HWND owner)
{
    if (!text || !caption)
        return -1;
    // MessageBox requires a null owner with this flag.
    if (type & MB_SERVICE_NOTIFICATION)
        owner = nullptr;
    return ::MessageBoxA(owner, text, caption, type);
}

int ShowResourceMessage(UINT type, UINT captionId, UINT textId, ...)
{
    HMODULE source = CurrentResourceSource();
    if (!source)
        return -1;
    // A string that cannot be loaded leaves an empty text, and the box is still shown.
    char format[1024] = "";
    char caption[1024] = "";
    ::LoadStringA(source, textId, format, sizeof(format));
    ::LoadStringA(source, captionId, caption, sizeof(caption));
    char text[3072] = "";
    va_list args;
    va_start(args, textId);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The compiler cannot check a format loaded at run time, so the string in every language must
    // take the same arguments in the same order.
    vsnprintf(text, sizeof(text), format, args);
#pragma GCC diagnostic pop
    va_end(args);
    return ShowMessageBox(text, caption, type, ::GetForegroundWindow());
}
