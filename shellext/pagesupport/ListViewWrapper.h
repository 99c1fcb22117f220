// ListViewWrapper: thin holder of a list-view window for the property page.
#pragma once

#include <windows.h>
#include <commctrl.h>

class ListViewWrapper {
public:
    explicit ListViewWrapper(HWND listView = nullptr) noexcept : m_hWnd(listView) {}

    HWND Handle() const noexcept { return m_hWnd; }
    int GetItemText(int item, int subItem, char* buffer, int size) const;
    int GetStringWidth(const char* text) const;
    HIMAGELIST SetImageList(int kind, HIMAGELIST list) const;
    // A column whose width is the text's width plus 15 pixels; subItem -1
    // means the column's own index.
    int InsertColumn(const char* text, int index, int subItem, UINT mask, int format) const;
    // Inserts an item, or sets an existing one (set true); the image only
    // when it is not -1. The item's index, or -1 when setting failed.
    int InsertOrSetItem(int index, bool set, const char* text, int image) const;

private:
    HWND m_hWnd;
};
