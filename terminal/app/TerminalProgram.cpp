/*
 * Keeps two process-wide values: a path that stays empty until TakeProgramPath runs, and a message
 * server built on first request.
 */
#include "TerminalProgram.h"

#include "MsgSvr.h"
#include "TextUtils.h"

#include <new>

namespace {

char g_programPath[kProgramPathSize] = "";

}  // namespace

void TakeProgramPath()
{
    DWORD length = ::GetModuleFileNameA(nullptr, g_programPath, sizeof(g_programPath));
    // A length equal to the buffer size means a truncated path, so an empty one is kept instead.
    if (length == 0 || length >= sizeof(g_programPath))
        g_programPath[0] = '\0';
}

const char* ProgramPath() { return g_programPath; }

XMsgSvr* TerminalMessageServer()
{
    // Deliberately never deleted (see the header).
    static XMsgSvr* server = [] () -> XMsgSvr* {
        try {
            return new XMsgSvr();
        } catch (...) {
            // The null is kept as well: a failed construction is not tried again.
            return nullptr;
        }
    }();
    return server;
}
