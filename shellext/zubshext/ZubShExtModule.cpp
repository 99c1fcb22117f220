/*
 * Keeps the module's lock count, changed and read only by interlocked calls.
 */
#include "ZubShExtModule.h"

namespace {
LONG g_locks = 0;
}

void ZubShExtLock()
{
    ::InterlockedIncrement(&g_locks);
}

void ZubShExtUnlock()
{
    ::InterlockedDecrement(&g_locks);
}

LONG ZubShExtLockCount()
{
    // Swapping 0 for 0 changes nothing but returns the current count atomically.
    return ::InterlockedCompareExchange(&g_locks, 0, 0);
}
