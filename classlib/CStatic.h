// CStatic: a static control (text, icon or picture).
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON icon) const { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon); }
    HBITMAP SetBitmap(HBITMAP bitmap) const { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
};
