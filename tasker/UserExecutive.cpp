/*
 * Runs the user executive on one thread, from command line to exit code. The mode is parsed first
 * because the message server and the scheduler are both built with it; the hidden window must
 * exist before the scheduler starts, and the message loop follows. A caught exception and a quit
 * message carrying the exception code end in the same error box.
 */
#include "UserExecutive.h"

#include "ExecutiveWindow.h"
#include "MsgSvr.h"
#include "PopupDialogs.h"
#include "TextUtils.h"
#include "USRScheduler.h"
#include "resource.h"

#include <cctype>
#include <string>

namespace {

void ReportException(HINSTANCE instance, const XUSRScheduler* scheduler, bool topMost)
{
    MessageBeep(MB_ICONHAND);
    char caption[256];
    // The caption has two fallbacks, so the box can be shown even before a scheduler exists.
    if (scheduler != nullptr)
        CopyText(caption, sizeof(caption), scheduler->GetErrorCaption());
    else if (LoadStringA(instance, IDS_ERROR_CAPTION, caption, sizeof(caption)) <= 0)
        CopyText(caption, sizeof(caption), kExecutiveErrorCaption);
    MessageBoxA(nullptr, "There was an exception.", caption,
                MB_ICONHAND | (topMost ? MB_TOPMOST : 0));
}

}  // namespace

int ParseExecutiveMode(const char* commandLine)
{
    std::string line = commandLine != nullptr ? commandLine : "";
    TrimSpaces(line.data());
    // The trim works on the raw buffer and leaves the string's length alone; without this cut, "
    // /s " would not compare equal to "/S".
    line.resize(std::char_traits<char>::length(line.c_str()));
    for (char& c : line)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line == "/S" ? 1 : 0;
}

// The message server and the scheduler live for the whole process and are
// never destroyed: task, pop-up and mail threads that still run when the
// message loop ends use them until the process ends with them.
int RunUserExecutive(HINSTANCE instance, const char* commandLine)
{
    // Declared outside the try block so that the handler can test it; null there means
    // construction never completed.
    XUSRScheduler* scheduler = nullptr;
    try {
        ResetPopupCascade();

        int mode = ParseExecutiveMode(commandLine);
        auto* server = new XMsgSvr();
        server->SetModule(instance);
        server->SetSystemMode(mode);
        server->LoadLabels(IDS_LABEL_BASE);
        scheduler = new XUSRScheduler(*server, mode, instance);

        if (!RegisterExecutiveClass())
            return 0;
        if (CreateHiddenWindow(scheduler) == nullptr)
            return 0;

        int started = scheduler->Start();
        if (started == XUSRScheduler::kExitedWhileStarting)
            return 0;
        if (started != XUSRScheduler::kStarted)
            return 1;

        MSG msg;
        BOOL got;
        while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
            // GetMessageA returns -1 on failure, which is nonzero and would otherwise keep the
            // loop running.
            if (got == -1)
                break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (got != -1 && msg.wParam == kExceptionQuitCode) {
            ReportException(instance, scheduler, scheduler->Core().GetTopMost() != 0);
            return 1;
        }
        return 0;
    } catch (...) {
        ReportException(instance, scheduler,
                        scheduler == nullptr || scheduler->Core().GetTopMost() != 0);
        return 1;
    }
}
