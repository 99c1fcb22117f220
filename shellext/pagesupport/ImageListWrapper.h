// ImageListWrapper: holder of the property page's image list. The list is
// shared with the list view (which does not destroy it) and destroyed here.
#pragma once

#include <windows.h>
#include <commctrl.h>

class ImageListWrapper {
public:
    ImageListWrapper() noexcept = default;
    ~ImageListWrapper();
    ImageListWrapper(const ImageListWrapper&) = delete;
    ImageListWrapper& operator=(const ImageListWrapper&) = delete;

    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    HIMAGELIST Handle() const noexcept { return m_hList; }

private:
    HIMAGELIST m_hList = nullptr;
};
