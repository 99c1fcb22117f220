// CImageList: an owned common-controls image list.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CImageList {
public:
    CImageList() noexcept = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList();

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const noexcept { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow) noexcept;
    // Adds the images of a bitmap, the pixels of mask colour transparent.
    int Add(HBITMAP bitmap, COLORREF mask) noexcept;
    int Add(HICON icon) noexcept;
    int GetImageCount() const noexcept;
    BOOL Draw(HDC dc, int image, POINT pt, UINT style) const noexcept;
    BOOL Attach(HIMAGELIST list) noexcept;
    HIMAGELIST Detach() noexcept;
    BOOL DeleteImageList() noexcept;
};
