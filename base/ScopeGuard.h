// Guards that undo an action at the end of a scope: leave a critical section,
// put back a device context's selected object, or run any small action.
#pragma once

#include <windows.h>

#include <utility>

// Enters a critical section for the guard's scope and leaves it once.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CRITICAL_SECTION& lock) noexcept : m_lock(lock)
    {
        ::EnterCriticalSection(&m_lock);
    }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;
    ~CriticalSectionLock() { ::LeaveCriticalSection(&m_lock); }

private:
    CRITICAL_SECTION& m_lock;
};

// Puts the previously selected object back into a device context at the end
// of a scope.
class SelectObjectGuard {
public:
    SelectObjectGuard(HDC dc, HGDIOBJ object) noexcept
        : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr) {}
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;
    ~SelectObjectGuard()
    {
        if (m_previous && m_previous != HGDI_ERROR)
            ::SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Runs an action when the scope ends, unless Dismiss was called first. For
// the odd clean-up that no owning type covers; the action must not throw.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }
    void Dismiss() noexcept { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
