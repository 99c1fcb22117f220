// A message box that never holds up its caller: shown on a thread of its own,
// one at a time. The minute tick's schedule-file errors use it, so a box the
// user has not answered yet never stops the schedule.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

// MessageBoxA, or a test's stand-in.
using MessageBoxProc = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

class CSingleBox {
public:
    explicit CSingleBox(MessageBoxProc box = &MessageBoxA);
    ~CSingleBox();
    CSingleBox(const CSingleBox&) = delete;
    CSingleBox& operator=(const CSingleBox&) = delete;

    // Shows the box (no owner) on a thread of its own and returns at once.
    // While an earlier box of this object is still up, nothing is shown and
    // the result is false. onAnswer, when given, gets the box's result on the
    // box's thread once it closed; it must not refer to anything that may be
    // gone by then (it copies what it needs). Another box counts as up until
    // onAnswer has returned.
    bool Show(const char* text, const char* caption, UINT type,
              std::function<void(int)> onAnswer = {});

    [[nodiscard]] bool IsShowing() const;
    // Waits until no box of this object is up; true when none is.
    bool WaitClosed(DWORD milliseconds) const;

    // What the object and its box threads share.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    MessageBoxProc m_box;
};
