/*
 * Passes the prompts on to Windows message boxes or the kit's dialog, using captions that
 * SetCaptions can replace. A derived class overrides the virtual methods to ask in another way.
 */
#include "TerminalPrompts.h"

#include "MessageDialog.h"

void TerminalPrompts::Beep()
{
    MessageBeep(0xFFFFFFFF);
}

void TerminalPrompts::ShowError(HWND owner, const std::string& text)
{
    MessageBoxA(owner, text.c_str(), m_errorCaption.c_str(), MB_OK | MB_ICONERROR);
}

int TerminalPrompts::AskMessageDialog(HWND owner, const std::string& text, const char* caption,
                                      unsigned style)
{
    return ShowMessageDialog(owner, text.c_str(), caption, style);
}

int TerminalPrompts::ShowMessage(HWND owner, const std::string& text, const char* caption,
                                 UINT style)
{
    return MessageBoxA(owner, text.c_str(), caption, style);
}

INT_PTR TerminalPrompts::AskText(HWND, const std::string&, const char*, int, std::string&)
{
    // The answer stays untouched; TaskTransfer::AskNewName takes this result as a cancel and skips
    // the task.
    return IDCANCEL;
}

void TerminalPrompts::SetCaptions(const char* error, const char* warning)
{
    // A std::string must not be assigned from a null pointer, hence the English word.
    m_errorCaption = error != nullptr ? error : "Error";
    m_warningCaption = warning != nullptr ? warning : "Warning";
}
