#include "ServiceTaskHost.h"

#include "MessageTask.h"
#include "TextUtils.h"
#include "resource.h"

#include <cstdio>

namespace {

// The texts of the service's string table, used when a string is missing.
constexpr const char kServiceRunPrompt[] = "It's time to execute:\n%s\n\nRun it ?";
constexpr const char kServiceRunFailure[] = "Unable to execute \"%s\" task:\n%s\n%s";

// True when the format holds exactly `count` conversions, each of them "%s"
// ("%%" aside): a string table edited by hand never reaches snprintf with
// conversions it has no arguments for.
bool HasTextConversions(const char* format, int count)
{
    int found = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        if (p[1] != 's')
            return false;
        ++found;
        ++p;
    }
    return found == count;
}

}  // namespace

CServiceTaskHost::CServiceTaskHost(XMsgSvr& server, ServiceBoxProc box)
    : m_box(box != nullptr ? box : &MessageBoxA),
      m_popups(box != nullptr ? box : &MessageBoxA),
      m_mails(server),
      m_shutdownSender(server, false)
{
}

CServiceTaskHost::~CServiceTaskHost() = default;

void CServiceTaskHost::SetTopMost(int topMost)
{
    m_topMost = topMost != 0 ? 1 : 0;
    m_popups.SetTopMost(topMost);
}

// "Warn": a beep and a service-notification question (it reaches the
// interactive desktop); only Yes runs the task.
bool CServiceTaskHost::ConfirmTaskRun(const char* text)
{
    MessageBeep(MB_ICONASTERISK);
    return m_popups.ShowPopupMessage(nullptr, text, kPopupQuestion) == IDYES;
}

// "RepErr": a beep and a service-notification box with Retry and Cancel; only
// Retry starts the task again.
bool CServiceTaskHost::OfferTaskRetry(const char* text)
{
    MessageBeep(MB_ICONHAND);
    UINT type = MB_SERVICE_NOTIFICATION | MB_ICONHAND | MB_RETRYCANCEL;
    if (m_topMost)
        type |= MB_TOPMOST;
    return m_box(nullptr, text != nullptr ? text : "", kCaption, type) == IDRETRY;
}

// The format of the string table, or the fallback when the string is missing
// or does not hold exactly `conversions` times "%s".
void CServiceTaskHost::LoadFormat(UINT id, const char* fallback, int conversions, char* output,
                                  int outputSize) const
{
    HINSTANCE module = m_module != nullptr ? m_module : GetModuleHandleA(nullptr);
    if (LoadStringA(module, id, output, outputSize) <= 0 ||
        !HasTextConversions(output, conversions))
        CopyText(output, static_cast<size_t>(outputSize), fallback);
}

void CServiceTaskHost::FormatPrompt(const char* /*name*/, const char* command, char* output,
                                    size_t outputSize)
{
    if (outputSize == 0)
        return;
    char format[512];
    LoadFormat(IDS_RUN_PROMPT, kServiceRunPrompt, 1, format, sizeof format);
    std::snprintf(output, outputSize, format, command != nullptr ? command : "");
}

void CServiceTaskHost::FormatFailure(const char* name, const char* command, DWORD code,
                                     char* output, size_t outputSize)
{
    if (outputSize == 0)
        return;
    char format[512];
    LoadFormat(IDS_RUN_FAILURE, kServiceRunFailure, 3, format, sizeof format);
    char error[kTaskBoxTextSize];
    FormatErrorText(error, sizeof error, code);
    std::snprintf(output, outputSize, format, name != nullptr ? name : "",
                  command != nullptr ? command : "", error);
}

// Pop-ups are plain topmost information boxes; mails go to the server's queue.
void CServiceTaskHost::DeliverMessageTask(const char* text, const char* recipients)
{
    ::DeliverMessageTask(m_popups, m_mails, text, nullptr, recipients);
}

// The queue is written out and the sender stopped only when this computer
// itself goes down; the sender starts again when that fails. A log-off does
// not end the service, so it leaves the sender running.
void CServiceTaskHost::RunShutdownTask(const char* keyword, const char* computers)
{
    ::RunShutdownTask(keyword, computers, &m_shutdownSender);
}
