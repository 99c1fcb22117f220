#include "TerminalProgram.h"

#include "ModuleInstance.h"
#include "MsgSvr.h"
#include "TerminalRes.h"
#include "TextUtils.h"

#include <new>

namespace {

char g_errorCaption[128] = "Error";
char g_warningCaption[128] = "Warning";
char g_queryCaption[128] = "Query";
char g_programPath[kProgramPathSize] = "";

void LoadCaption(UINT id, char* caption, int size)
{
    char text[128];
    if (::LoadStringA(GetModuleInstance(), id, text, sizeof(text)) > 0)
        CopyText(caption, (size_t)size, text);
}

}  // namespace

void LoadMessageCaptions()
{
    LoadCaption(IDS_ERROR_CAPTION, g_errorCaption, sizeof(g_errorCaption));
    LoadCaption(IDS_WARNING_CAPTION, g_warningCaption, sizeof(g_warningCaption));
    LoadCaption(IDS_QUERY_CAPTION, g_queryCaption, sizeof(g_queryCaption));
}

const char* ErrorCaption() { return g_errorCaption; }
const char* WarningCaption() { return g_warningCaption; }
const char* QueryCaption() { return g_queryCaption; }

void TakeProgramPath()
{
    DWORD length = ::GetModuleFileNameA(nullptr, g_programPath, sizeof(g_programPath));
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
            return nullptr;
        }
    }();
    return server;
}
