// Message boxes of the property page, with texts from the resource source.
#pragma once

#include <windows.h>

// -1 when the text or the caption is missing; else MessageBox's result. A
// service-notification box gets no owner.
int ShowMessageBox(const char* text, const char* caption, UINT type, HWND owner);

// Loads the text (a printf format) and the caption from the resource source
// (up to 1,023 characters each), formats the text with the arguments into
// 3,072 characters (cut there) and shows it, owned by the foreground window.
// -1 when no resource source is set.
int ShowResourceMessage(UINT type, UINT captionId, UINT textId, ...);
