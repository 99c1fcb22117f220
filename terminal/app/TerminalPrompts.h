// The one seam through which the Terminal's schedule commands beep, report an
// error and ask for a confirmation. The product shows real boxes; a test
// replaces it to read the texts and give answers.
#pragma once

#include <windows.h>

#include <string>

class TerminalPrompts {
public:
    virtual ~TerminalPrompts() = default;

    // MessageBeep(-1).
    virtual void Beep();
    // A message box with the error caption and the error icon.
    virtual void ShowError(HWND owner, const std::string& text);
    // The kit's message dialog (ShowMessageDialog): its button id, plus the
    // check box's flag when it was ticked; -1 when it could not be shown.
    virtual int AskMessageDialog(HWND owner, const std::string& text, const char* caption,
                                 unsigned style);
    // A plain message box; MessageBox's result.
    virtual int ShowMessage(HWND owner, const std::string& text, const char* caption, UINT style);
    // The one-line input box with a caption, a prompt and the system icon of
    // iconId (0: none): IDOK with the answer, trimmed and not empty, in
    // answer (which comes in as the proposed text); anything else when the
    // user cancelled. The box belongs to the task editing, whose prompts
    // (TaskDialogPrompts) show it; these prompts alone answer Cancel.
    virtual INT_PTR AskText(HWND owner, const std::string& prompt, const char* caption, int iconId,
                            std::string& answer);

    // The captions loaded at start.
    void SetCaptions(const char* error, const char* warning);
    const char* GetErrorCaption() const { return m_errorCaption.c_str(); }
    const char* GetWarningCaption() const { return m_warningCaption.c_str(); }

private:
    std::string m_errorCaption = "Error";
    std::string m_warningCaption = "Warning";
};
