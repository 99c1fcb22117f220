// Owning handle types: one template, and one line of traits per kind of
// handle that names its type, close function and invalid value. Copying is
// deleted, moving hands the handle on. Header-only and usable by every program (the engine
// included): nothing here needs the class library's windows. Guards that undo
// an action at the end of a scope are in ScopeGuard.h.
#pragma once

#include <windows.h>
#include <winsvc.h>

#include <utility>

template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Type handle) noexcept : m_handle(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    [[nodiscard]] Type Get() const noexcept { return m_handle; }
    [[nodiscard]] bool IsValid() const noexcept { return m_handle != Traits::Invalid(); }
    explicit operator bool() const noexcept { return IsValid(); }

    // Gives up ownership without closing; the caller owns the result.
    [[nodiscard]] Type Release() noexcept
    {
        Type handle = m_handle;
        m_handle = Traits::Invalid();
        return handle;
    }

    // Closes the held handle (when valid) and takes the new one.
    void Reset(Type handle = Traits::Invalid()) noexcept
    {
        if (m_handle != Traits::Invalid() && m_handle != handle)
            Traits::Close(m_handle);
        m_handle = handle;
    }

    // For out-parameters: closes the held handle and returns its address.
    [[nodiscard]] Type* Put() noexcept
    {
        Reset();
        return &m_handle;
    }

private:
    Type m_handle = Traits::Invalid();
};

// The value that marks "no handle" for a kind of handle.
enum class HandleInvalid { Null, MinusOne };

// The traits of one kind of handle: its type, the function that closes it and
// its invalid value (NULL unless the kind uses INVALID_HANDLE_VALUE).
template <typename T, auto CloseFunction, HandleInvalid kInvalid = HandleInvalid::Null>
struct HandleTraits {
    using Type = T;
    static Type Invalid() noexcept
    {
        if constexpr (kInvalid == HandleInvalid::MinusOne)
            return INVALID_HANDLE_VALUE;
        else
            return nullptr;
    }
    static void Close(Type h) noexcept { CloseFunction(h); }
};

// Kernel objects that are invalid at NULL (events, mutexes, processes, threads).
using KernelHandleTraits = HandleTraits<HANDLE, ::CloseHandle>;
// Files and other handles whose invalid value is INVALID_HANDLE_VALUE.
using FileHandleTraits = HandleTraits<HANDLE, ::CloseHandle, HandleInvalid::MinusOne>;
using FindHandleTraits = HandleTraits<HANDLE, ::FindClose, HandleInvalid::MinusOne>;
using RegKeyTraits = HandleTraits<HKEY, ::RegCloseKey>;
using ServiceHandleTraits = HandleTraits<SC_HANDLE, ::CloseServiceHandle>;
using ModuleTraits = HandleTraits<HMODULE, ::FreeLibrary>;
template <typename T>
using GdiObjectTraits = HandleTraits<T, ::DeleteObject>;
// Device contexts made with CreateDC or CreateCompatibleDC.
using CreatedDcTraits = HandleTraits<HDC, ::DeleteDC>;
using IconTraits = HandleTraits<HICON, ::DestroyIcon>;

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;
using UniqueRegKey = UniqueHandle<RegKeyTraits>;
using UniqueServiceHandle = UniqueHandle<ServiceHandleTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueGdiObject = UniqueHandle<GdiObjectTraits<HGDIOBJ>>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueCreatedDc = UniqueHandle<CreatedDcTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
