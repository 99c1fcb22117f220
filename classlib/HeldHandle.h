// What the class library's owning wrappers (CGdiObject, CImageList, CMenu) do
// with the handle they keep in a public member, which callers reach by name:
// destroy it, or take a new one in its place. Giving it up is
// std::exchange(member, nullptr).
#pragma once

#include <windows.h>

// Destroys the held handle with DestroyFunction and clears the member; FALSE
// when none was held, else what DestroyFunction returned.
template <auto DestroyFunction, typename THandle>
BOOL DestroyHeld(THandle& held) noexcept
{
    if (!held)
        return FALSE;
    const BOOL ok = DestroyFunction(held);
    held = nullptr;
    return ok;
}

// Takes ownership of handle; the one held before is destroyed first unless it
// is the same. TRUE when a handle is now held.
template <auto DestroyFunction, typename THandle>
BOOL AttachHeld(THandle& held, THandle handle) noexcept
{
    if (held != handle)
        DestroyHeld<DestroyFunction>(held);
    held = handle;
    return handle != nullptr;
}
