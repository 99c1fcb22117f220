// CSubclassWndMap: the one map of the program from a hooked window to the
// first hook of its chain. The first hook on a window replaces the window's
// procedure by HookWndProc; the last one leaving puts the previous procedure
// back. A window's entry goes at WM_NCDESTROY, after which no hook refers to
// the window; a hook that dies first takes itself out. When another procedure
// was installed above HookWndProc meanwhile, the window keeps HookWndProc in
// its chain (forwarding to the previous procedure) instead of cutting the
// newer one off. Used on the window thread only.
#pragma once

#include <windows.h>

#include <map>

class CSubclassWnd;

class CSubclassWndMap {
public:
    // The program's map, made on first use.
    static CSubclassWndMap& GetHookMap();

    // Puts hook in front of hwnd's chain; FALSE when the window cannot be
    // subclassed (the hook stays unhooked).
    BOOL Add(HWND hwnd, CSubclassWnd* hook);
    // Takes hook out of its window's chain.
    void Remove(CSubclassWnd* hook);
    // Takes every hook off hwnd.
    void RemoveAll(HWND hwnd);
    // The first hook of hwnd, or NULL.
    CSubclassWnd* Lookup(HWND hwnd) const;
    // Whether the map holds an entry for hwnd (with or without hooks).
    bool HasEntry(HWND hwnd) const { return m_entries.count(hwnd) != 0; }

private:
    struct Entry {
        CSubclassWnd* first = nullptr;
        WNDPROC previous = nullptr;  // the window's procedure before HookWndProc
    };

    CSubclassWndMap() = default;
    static LRESULT CALLBACK HookWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Drops the entry, putting the previous procedure back when HookWndProc
    // is still the window's own; otherwise the entry stays as a plain
    // pass-through until the window is destroyed.
    void ReleaseEntry(HWND hwnd);

    std::map<HWND, Entry> m_entries;
};
