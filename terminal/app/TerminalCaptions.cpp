/*
 * Fills one shared record with the message-box captions, either when LoadTerminalCaptions is
 * called or at the first GetTerminalCaptions. The English initial texts stay wherever a string
 * fails to load.
 */
#include "TerminalCaptions.h"

#include "ModuleInstance.h"
#include "TerminalDialogsRes.h"

#include <windows.h>

namespace {

TerminalCaptions g_captions = {"Error", "Warning", "Query"};
bool g_loaded = false;

// A string that cannot be loaded keeps its English text.
void LoadCaption(UINT id, char (&text)[128])
{
    // Loading into a local buffer first keeps a failed load from touching the fallback text.
    char loaded[128] = "";
    if (::LoadStringA(GetModuleInstance(), id, loaded, sizeof(loaded)) > 0)
        ::lstrcpynA(text, loaded, sizeof(text));
}

}  // namespace

void LoadTerminalCaptions()
{
    LoadCaption(IDS_CAPTION_ERROR, g_captions.error);
    LoadCaption(IDS_CAPTION_WARNING, g_captions.warning);
    LoadCaption(IDS_CAPTION_QUERY, g_captions.query);
    g_loaded = true;
}

const TerminalCaptions& GetTerminalCaptions()
{
    if (!g_loaded)
        LoadTerminalCaptions();
    return g_captions;
}
