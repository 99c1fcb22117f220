// The one policy for exceptions where Windows calls the program back: window
// and dialog procedures, message hooks and the service's entry points. An
// exception must never unwind through the system's frames. GuardCallback runs
// the callback's body; when the body throws, the process's failure hook is
// told where, and the callback gives its failure answer instead.
#pragma once

// Called with a short name of the callback that caught an exception.
using CallbackFailureHook = void (*)(const char* where);

// Replaces the process's failure hook and returns the previous one; nullptr
// restores the default, which writes one line to the debugger's output.
CallbackFailureHook SetCallbackFailureHook(CallbackFailureHook hook) noexcept;

// Tells the failure hook that the callback `where` caught an exception.
void ReportCallbackFailure(const char* where) noexcept;

// Runs body(); when it throws, reports `where` and returns `failure`.
template <class Result, class Body>
Result GuardCallback(const char* where, Result failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        ReportCallbackFailure(where);
        return failure;
    }
}
