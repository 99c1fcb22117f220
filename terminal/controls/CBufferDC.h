// CBufferDC: an off-screen device context for flicker-free painting. The user
// draws into it with the target's coordinates; the destructor copies the area
// to the target in one BitBlt.
#pragma once

#include "CBitmap.h"
#include "CDC.h"

class CBufferDC : public CDC {
public:
    CBufferDC(HDC target, const RECT* area);
    ~CBufferDC() override;

private:
    HDC m_hTargetDC;    // borrowed, never freed
    CBitmap m_bitmap;   // the buffer
    RECT m_rcArea;      // in the target's logical coordinates
    HGDIOBJ m_hOldBitmap = nullptr;
};
