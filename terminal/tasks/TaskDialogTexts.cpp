/*
 * Loads string resources and shows refusals, the id overload going through the text one.
 */
#include "TaskDialogTexts.h"

#include "MessageDialog.h"
#include "ModuleInstance.h"
#include "TerminalCaptions.h"

std::string LoadTaskText(UINT id)
{
    // A text is cut at 1023 characters, and a missing id leaves the buffer empty.
    char text[1024] = "";
    ::LoadStringA(GetModuleInstance(), id, text, sizeof(text));
    return text;
}

void RefuseTaskInput(HWND owner, const char* text)
{
    ::MessageBeep(0xFFFFFFFF);
    ShowMessageDialog(owner, text, GetTerminalCaptions().error, MB_OK | MB_ICONERROR | MBX_NOSOUND);
}

void RefuseTaskInput(HWND owner, UINT textId)
{
    RefuseTaskInput(owner, LoadTaskText(textId).c_str());
}
