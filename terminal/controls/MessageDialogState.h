// The state of one ShowMessageDialog call, shared by the layout and the
// dialog. It lives in the call and reaches the dialog through its creation,
// so a message dialog opened while another one is shown (from a timer or
// another thread) leaves the first one's state alone.
#pragma once

#include <windows.h>

// Which check box the dialog shows.
enum class MessageCheckBox { None, DontDisplay, DontDisplay2 };

struct MessageDialogState {
    unsigned helpContext = 0;
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;          // the message font (owned by the call)
    unsigned iconId = 0;           // a program icon in place of the system icon
    HICON icon = nullptr;          // the icon shown, or null (shared icons, not destroyed)
    bool hasIconArea = false;      // an icon item is laid out (maybe empty)
    MessageCheckBox checkBox = MessageCheckBox::None;
    bool hasCancel = false;        // a Cancel button is present
    bool okOnly = false;           // button set 0 (MB_OK): Esc and the close box give 1
    int defaultIndex = 1;          // 1-based among the push buttons, Help included
    int defaultId = IDOK;          // the control that gets the focus
    int pushButtons = 0;
};
