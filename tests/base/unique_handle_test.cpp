/*
 * Follows raw system handles through their owning wrappers and asks the system itself whether each
 * one is still open. Kernel handles are probed by duplicating them, files by reopening without
 * sharing, registry keys by a query and pens by their object type. A copy of the raw value is kept
 * aside in most cases, because the wrapper no longer holds it once it has closed or passed on the
 * handle.
 */
#include "ScopeGuard.h"
#include "UniqueHandle.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A handle is open while DuplicateHandle of it still works.
bool IsOpen(HANDLE h)
{
    // The system may give a closed handle's value to a new object, so the answer means something
    // only if no handle was created since the close. The duplicate is closed again, or each probe
    // would leak one.
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), h, ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        return false;
    ::CloseHandle(copy);
    return true;
}

TEST(UniqueHandleTest, ClosesOnceAndHandsOwnershipOn)
{
    HANDLE raw = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(raw);
    {
        UniqueKernelHandle first(raw);
        EXPECT_TRUE(first);
        // Each move leaves its source empty, so when the block ends only third has something to
        // close.
        UniqueKernelHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), raw);
        UniqueKernelHandle third;
        third = std::move(second);
        EXPECT_TRUE(IsOpen(raw));
    }
    EXPECT_FALSE(IsOpen(raw)) << "closed when the last owner went";
}

TEST(UniqueHandleTest, ReleaseKeepsTheHandleOpenAndResetClosesIt)
{
    UniqueKernelHandle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE raw = event.Release();
    EXPECT_FALSE(event);
    EXPECT_TRUE(IsOpen(raw));
    // Reset with a handle takes ownership of it again; Reset without one then closes it.
    event.Reset(raw);
    event.Reset();
    EXPECT_FALSE(IsOpen(raw));
}

TEST(UniqueHandleTest, FilesAreInvalidAtInvalidHandleValue)
{
    UniqueFile none;
    EXPECT_EQ(none.Get(), INVALID_HANDLE_VALUE);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so the wrapper's truth test
    // must compare with that value.
    UniqueFile missing(::CreateFileA("C:\\no\\such\\zub-file.txt", GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
    char path[MAX_PATH], folder[MAX_PATH];
    ::GetTempPathA(sizeof(folder), folder);
    ::GetTempFileNameA(folder, "zub", 0, path);
    {
        UniqueFile file(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        // Open without sharing: a second open fails while the first is held.
        UniqueFile again(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(again);
    }
    UniqueFile reopened(::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(reopened) << "the first handle was closed";
    // The file was opened without sharing, so it could not be deleted while this handle is open.
    reopened.Reset();
    ::DeleteFileA(path);
}

TEST(UniqueHandleTest, RegistryKeysAndOutParameters)
{
    UniqueRegKey key;
    // Put gives the API the address it writes the opened key to, and the wrapper owns the key from
    // then on.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.Put()), ERROR_SUCCESS);
    EXPECT_TRUE(key);
    HKEY raw = key.Get();
    DWORD count = 0;
    EXPECT_EQ(::RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    key.Reset();
    EXPECT_NE(::RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "the key was closed";
}

TEST(UniqueHandleTest, GdiObjectsAndSelectionGuards)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ original = ::GetCurrentObject(dc, OBJ_PEN);
    HPEN raw = nullptr;
    {
        UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        raw = pen.Get();
        {
            // The guard's block is the inner one, so the original pen is back in the DC before
            // UniquePen deletes its own. GDI does not delete a pen that is still selected into a
            // DC.
            SelectObjectGuard guard(dc, pen.Get());
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.Get());
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), original);
        EXPECT_EQ(::GetObjectType(raw), (DWORD)OBJ_PEN);
    }
    EXPECT_EQ(::GetObjectType(raw), 0u) << "the pen was deleted";
    ::DeleteDC(dc);
}

}  // namespace
