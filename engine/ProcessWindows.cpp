#include "ProcessWindows.h"

namespace {

struct CloseRequest {
    DWORD processId;
    int posted;
};

// Posts WM_CLOSE to one top-level window when the process owns it. Posting,
// not sending: a hung program must not block the caller.
BOOL CALLBACK PostCloseToProcessWindow(HWND window, LPARAM param)
{
    auto* request = reinterpret_cast<CloseRequest*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == request->processId && PostMessageA(window, WM_CLOSE, 0, 0))
        ++request->posted;
    return TRUE;
}

}  // namespace

// Asks every top-level window of the process to close, the way a user closing
// them would; the program may still save its work or refuse.
int CloseProcessWindows(DWORD processId)
{
    CloseRequest request{processId, 0};
    if (processId != 0)
        EnumWindows(PostCloseToProcessWindow, reinterpret_cast<LPARAM>(&request));
    return request.posted;
}
