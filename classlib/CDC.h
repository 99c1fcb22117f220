// CDC: a device context. A context attached as owned (a memory context) is
// deleted by the destructor; a borrowed one is left alone. CPaintDC,
// CClientDC and CWindowDC derive from it.
#pragma once

#include <windows.h>

class CDC {
public:
    CDC() noexcept = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    operator HDC() const noexcept { return m_hDC; }
    HDC GetSafeHdc() const noexcept { return m_hDC; }

    BOOL Attach(HDC dc, bool owned = true) noexcept;
    HDC Detach() noexcept;
    BOOL CreateCompatibleDC(HDC reference) noexcept;
    BOOL DeleteDC() noexcept;

    HGDIOBJ SelectObject(HGDIOBJ object) const noexcept { return ::SelectObject(m_hDC, object); }
    BOOL MoveTo(int x, int y) const noexcept { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) const noexcept { return ::LineTo(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) const noexcept { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const noexcept { return ::GetPixel(m_hDC, x, y); }
    BOOL Rectangle(const RECT& rc) const noexcept { return ::Rectangle(m_hDC, rc.left, rc.top, rc.right, rc.bottom); }
    int FillRect(const RECT& rc, HBRUSH brush) const noexcept { return ::FillRect(m_hDC, &rc, brush); }
    void FillSolidRect(const RECT& rc, COLORREF color) const noexcept;
    int DrawText(LPCSTR text, int length, RECT* rc, UINT format) const noexcept { return ::DrawTextA(m_hDC, text, length, rc, format); }
    COLORREF SetTextColor(COLORREF color) const noexcept { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const noexcept { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) const noexcept { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) const noexcept { return ::SetBkMode(m_hDC, mode); }
    BOOL BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop) const noexcept { return ::BitBlt(m_hDC, x, y, cx, cy, source, sx, sy, rop); }
    int ExcludeClipRect(const RECT& rc) const noexcept { return ::ExcludeClipRect(m_hDC, rc.left, rc.top, rc.right, rc.bottom); }
    int GetClipBox(RECT* rc) const noexcept { return ::GetClipBox(m_hDC, rc); }
    BOOL DrawFrameControl(RECT* rc, UINT type, UINT state) const noexcept { return ::DrawFrameControl(m_hDC, rc, type, state); }
    BOOL DrawEdge(RECT* rc, UINT edge, UINT flags) const noexcept { return ::DrawEdge(m_hDC, rc, edge, flags); }
    // A one-pixel frame: top and left lines in one colour, bottom and right
    // lines in the other (a raised or sunken 3-D edge).
    void Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight) const noexcept;

protected:
    bool m_bOwned = false;
};
