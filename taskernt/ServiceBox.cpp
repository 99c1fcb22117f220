#include "ServiceBox.h"

#include <atomic>
#include <memory>
#include <string>

namespace {

// One box and its answer, shared by the showing thread and the waiting one;
// whichever lets go last frees it.
struct CBoxJob {
    ServiceBoxProc box;
    std::string text;
    std::string caption;
    UINT type;
    std::atomic<int> result{0};
    std::atomic<int> owners{2};

    void Release()
    {
        if (--owners == 0)
            delete this;
    }
};

DWORD WINAPI BoxThread(LPVOID parameter)
{
    CBoxJob* job = static_cast<CBoxJob*>(parameter);
    try {
        job->result = job->box(nullptr, job->text.c_str(), job->caption.c_str(), job->type);
    } catch (...) {
    }
    job->Release();
    return 0;
}

}  // namespace

// The minute tick shows its boxes holding the scheduler lock; waiting here
// instead of inside the box lets a stop or a pause release the tick (and the
// lock) at once while the box stays up for the user.
int ShowReleasableBox(ServiceBoxProc box, const char* text, const char* caption, UINT type,
                      HANDLE release)
{
    if (box == nullptr)
        box = &MessageBoxA;
    CBoxJob* job = nullptr;
    try {
        job = new CBoxJob;
        job->box = box;
        job->text = text != nullptr ? text : "";
        job->caption = caption != nullptr ? caption : "";
        job->type = type;
    } catch (...) {
        delete job;
        return 0;
    }
    HANDLE thread = CreateThread(nullptr, 0, BoxThread, job, 0, nullptr);
    if (thread == nullptr) {
        delete job;
        return 0;
    }
    HANDLE handles[2] = {thread, release};
    DWORD count = release != nullptr ? 2 : 1;
    DWORD waited = WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    CloseHandle(thread);
    int result = waited == WAIT_OBJECT_0 ? job->result.load() : 0;
    job->Release();
    return result;
}
