// CSubclassWnd: a hook on a window this program does not own as an object
// (the frame seen from its menu bar). Every message of the window reaches the
// window's first hook; WindowProc handles what it wants and passes the rest on
// to the next hook of the same window, the last one to the window's previous
// procedure. The hooks of one window form a chain kept by CSubclassWndMap.
#pragma once

#include <windows.h>

class CSubclassWnd {
public:
    CSubclassWnd() noexcept = default;
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;
    // Unhooks when still hooked.
    virtual ~CSubclassWnd();

    // With a window: puts this hook in front of the window's chain (off any
    // window it was on before). With NULL: takes it out of its chain.
    BOOL HookWindow(HWND hwnd);
    BOOL IsHooked() const noexcept { return m_hWnd != nullptr; }
    HWND GetHookedWindow() const noexcept { return m_hWnd; }

    // The message to the rest of the chain: the next hook, or the window's
    // previous procedure.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);

private:
    friend class CSubclassWndMap;

    HWND m_hWnd = nullptr;             // the hooked window
    WNDPROC m_pOldWndProc = nullptr;   // the procedure after the chain
    CSubclassWnd* m_pNext = nullptr;   // the next hook of the same window
};
