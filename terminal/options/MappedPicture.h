// A picture static whose bitmap's light grey (192, 192, 192) shows in the
// dialog's face colour, in the classic and the themed look alike.
#pragma once

#include <windows.h>

class MappedPicture {
public:
    MappedPicture() = default;
    MappedPicture(const MappedPicture&) = delete;
    MappedPicture& operator=(const MappedPicture&) = delete;
    ~MappedPicture();

    // Loads the bitmap with the face colour and sets it on the static; the
    // static's own bitmap is released.
    void Attach(HWND picture, UINT bitmapId);

private:
    HBITMAP m_hBitmap = nullptr;
};
