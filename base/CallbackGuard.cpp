/*
 * Keeps one process-wide failure hook in an atomic pointer that is never null, so a thread can
 * swap it while another reports.
 */
#include "CallbackGuard.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace {

void WriteDebugLine(const char* where)
{
    std::string line = "Zub Scheduler: exception caught in ";
    line += where ? where : "a callback";
    line += "\n";
    ::OutputDebugStringA(line.c_str());
}

std::atomic<CallbackFailureHook> g_hook{&WriteDebugLine};

}  // namespace

CallbackFailureHook SetCallbackFailureHook(CallbackFailureHook hook) noexcept
{
    // The first call returns the default writer, not null.
    return g_hook.exchange(hook ? hook : &WriteDebugLine);
}

void ReportCallbackFailure(const char* where) noexcept
{
    try {
        g_hook.load()(where);
    } catch (...) {
        // A hook that throws is not allowed to undo the guard.
    }
}
