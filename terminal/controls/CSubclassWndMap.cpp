/*
 * Keeps, for each hooked window, the chain of its hooks and the window procedure that was there
 * before. Add installs HookWndProc with a window's first hook, HookWndProc looks up the entry and
 * starts the chain, and ReleaseEntry undoes the installation once the chain is empty. The map and
 * the hooks' own link fields change together in Add and Remove.
 */
#include "CSubclassWndMap.h"
#include "CallbackGuard.h"

#include "CSubclassWnd.h"

CSubclassWndMap& CSubclassWndMap::GetHookMap()
{
    static CSubclassWndMap map;
    return map;
}

BOOL CSubclassWndMap::Add(HWND hwnd, CSubclassWnd* hook)
{
    if (!hwnd || !hook || !::IsWindow(hwnd))
        return FALSE;
    auto it = m_entries.find(hwnd);
    if (it == m_entries.end()) {
        // Only the first hook swaps the procedure; later ones reuse the entry, or HookWndProc
        // would be saved as its own predecessor and call itself endlessly.
        auto previous = (WNDPROC)::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)HookWndProc);
        if (!previous)
            return FALSE;
        it = m_entries.emplace(hwnd, Entry{nullptr, previous}).first;
    }
    // The newest hook goes in front: after adding A and then B, messages reach B, then A, then the
    // previous procedure.
    hook->m_pNext = it->second.first;
    hook->m_pOldWndProc = it->second.previous;
    hook->m_hWnd = hwnd;
    it->second.first = hook;
    return TRUE;
}

void CSubclassWndMap::Remove(CSubclassWnd* hook)
{
    if (!hook || !hook->m_hWnd)
        return;
    HWND hwnd = hook->m_hWnd;
    auto it = m_entries.find(hwnd);
    if (it != m_entries.end()) {
        if (it->second.first == hook) {
            it->second.first = hook->m_pNext;
            if (!it->second.first)
                ReleaseEntry(hwnd);
        } else {
            for (CSubclassWnd* p = it->second.first; p; p = p->m_pNext) {
                if (p->m_pNext == hook) {
                    p->m_pNext = hook->m_pNext;
                    break;
                }
            }
        }
    }
    hook->m_hWnd = nullptr;
    hook->m_pNext = nullptr;
    hook->m_pOldWndProc = nullptr;
}

void CSubclassWndMap::RemoveAll(HWND hwnd)
{
    // Each Remove moves the next hook to the front, so the loop ends when the chain is empty. The
    // hook objects themselves are not deleted.
    while (CSubclassWnd* first = Lookup(hwnd))
        Remove(first);
}

CSubclassWnd* CSubclassWndMap::Lookup(HWND hwnd) const
{
    auto it = m_entries.find(hwnd);
    return it == m_entries.end() ? nullptr : it->second.first;
}

void CSubclassWndMap::ReleaseEntry(HWND hwnd)
{
    auto it = m_entries.find(hwnd);
    if (it == m_entries.end() || it->second.first)
        return;
    // Restoring the old procedure here would cut off that newer subclass, so the entry stays
    // without hooks and HookWndProc passes messages to the previous procedure.
    if (::IsWindow(hwnd) && (WNDPROC)::GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != HookWndProc)
        return;  // a newer subclass sits above: keep forwarding
    if (::IsWindow(hwnd))
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)it->second.previous);
    m_entries.erase(it);
}

// Every message of a hooked window goes to its first hook. WM_NCDESTROY goes
// to no hook: the hooks are taken off first, so none is left pointing at a
// window that is gone, and the previous procedure sees the message last.
LRESULT CALLBACK CSubclassWndMap::HookWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CSubclassWndMap& map = GetHookMap();
    auto it = map.m_entries.find(hwnd);
    if (it == map.m_entries.end())
        return ::DefWindowProcA(hwnd, msg, wp, lp);
    // Copied now because RemoveAll may erase the entry that holds it.
    WNDPROC previous = it->second.previous;
    if (msg == WM_NCDESTROY) {
        map.RemoveAll(hwnd);
        // RemoveAll does nothing for an entry that had already lost its hooks, so the procedure
        // and the entry are also cleared here.
        if ((WNDPROC)::GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == HookWndProc)
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previous);
        map.m_entries.erase(hwnd);
        return ::CallWindowProcA(previous, hwnd, msg, wp, lp);
    }
    CSubclassWnd* first = it->second.first;
    return GuardCallback("subclass procedure", LRESULT(0), [&] {
        if (first)
            return first->WindowProc(msg, wp, lp);
        return ::CallWindowProcA(previous, hwnd, msg, wp, lp);
    });
}
