// The pop-up of the program that runs the engine: the user executive's dialog
// or the service's message box.
#pragma once

#include <windows.h>

// Styles of a pop-up.
constexpr int kPopupMessage = 0;   // a message with OK; result 1
constexpr int kPopupQuestion = 4;  // a Yes/No question; result IDYES (6) or IDNO (7)

class IPopupHost {
public:
    virtual ~IPopupHost() = default;
    // Shows the text and blocks the calling thread until it is closed. May be
    // called on any thread, by several threads at once.
    virtual int ShowPopupMessage(HWND owner, const char* text, int style) = 0;
};
