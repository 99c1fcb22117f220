#include "SingleBox.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

// What the object and its box thread share; whichever lets go last frees it,
// so a box answered after the object is gone touches nothing that is gone.
struct CSingleBox::Shared {
    Shared() : closed(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}
    ~Shared()
    {
        if (closed != nullptr)
            CloseHandle(closed);
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Takes the next box; false while one is up.
    bool Begin()
    {
        std::lock_guard<std::mutex> hold(mutex);
        if (showing)
            return false;
        showing = true;
        if (closed != nullptr)
            ResetEvent(closed);
        return true;
    }
    void End()
    {
        std::lock_guard<std::mutex> hold(mutex);
        showing = false;
        if (closed != nullptr)
            SetEvent(closed);
    }

    std::mutex mutex;
    std::atomic<bool> showing{false};
    HANDLE closed;  // manual reset; set while no box is up
};

namespace {

struct BoxJob {
    std::shared_ptr<CSingleBox::Shared> shared;
    MessageBoxProc box;
    std::string text;
    std::string caption;
    UINT type;
    std::function<void(int)> onAnswer;
};

DWORD WINAPI BoxThread(LPVOID parameter)
{
    BoxJob* job = static_cast<BoxJob*>(parameter);
    try {
        int result = job->box(nullptr, job->text.c_str(), job->caption.c_str(), job->type);
        if (job->onAnswer)
            job->onAnswer(result);
    } catch (...) {
        // Nothing leaves the thread; the box counts as answered.
    }
    job->shared->End();
    delete job;
    return 0;
}

}  // namespace

CSingleBox::CSingleBox(MessageBoxProc box)
    : m_shared(std::make_shared<Shared>()), m_box(box != nullptr ? box : &MessageBoxA)
{
}

CSingleBox::~CSingleBox() = default;

bool CSingleBox::Show(const char* text, const char* caption, UINT type,
                      std::function<void(int)> onAnswer)
{
    if (!m_shared->Begin())
        return false;
    BoxJob* job = nullptr;
    try {
        job = new BoxJob{m_shared, m_box, text != nullptr ? text : "",
                         caption != nullptr ? caption : "", type, std::move(onAnswer)};
    } catch (...) {
        m_shared->End();
        return false;
    }
    HANDLE thread = CreateThread(nullptr, 0, BoxThread, job, 0, nullptr);
    if (thread == nullptr) {
        delete job;
        m_shared->End();
        return false;
    }
    CloseHandle(thread);
    return true;
}

bool CSingleBox::IsShowing() const
{
    return m_shared->showing.load();
}

bool CSingleBox::WaitClosed(DWORD milliseconds) const
{
    if (m_shared->closed == nullptr)
        return !m_shared->showing.load();
    return WaitForSingleObject(m_shared->closed, milliseconds) == WAIT_OBJECT_0;
}
