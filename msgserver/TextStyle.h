// How the message server words and dates the texts it composes.
#pragma once

#include <windows.h>

#include "MsgLabels.h"

// The labels of the server's string table, its clock and the locale of its
// schedule, handed together to every text the server composes.
struct TextStyle {
    const XMsgLabels& labels;
    bool ampm = false;                   // false forces the 24-hour clock
    LCID locale = LOCALE_USER_DEFAULT;   // dates and times
};
