// A 24-bit off-screen picture for drawing tests, filled with a sentinel
// colour first, so that GetPixel reads exactly what was drawn.
#pragma once

#include "CDC.h"

#include <algorithm>

const COLORREF kSentinel = RGB(255, 0, 255);

class Canvas {
public:
    Canvas(int cx = 64, int cy = 64) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_old = ::SelectObject(m_dc, m_bitmap);
        m_dc.FillSolidRect(RECT{0, 0, cx, cy}, kSentinel);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
    }
    CDC& dc() { return m_dc; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    // The bounding box of the pixels of one colour (empty when none).
    RECT BoxOf(COLORREF color)
    {
        RECT box = {m_cx, m_cy, -1, -1};
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                if (At(x, y) == color) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

private:
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    int m_cx, m_cy;
};
