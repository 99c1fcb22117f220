/*
 * Runs the input box with the caller's text as its starting answer and copies the text back only
 * on IDOK, so a cancel leaves answer unchanged.
 */
#include "TaskDialogPrompts.h"

#include "CQuestBoxDlg.h"

INT_PTR TaskDialogPrompts::AskText(HWND owner, const std::string& prompt, const char* caption,
                                   int iconId, std::string& answer)
{
    CQuestBoxDlg box(owner);
    if (caption != nullptr)
        box.m_strCaption = caption;
    box.m_strPrompt = prompt;
    box.m_strAnswer = answer;
    box.m_nIconId = (UINT)iconId;
    INT_PTR result = box.DoModal();
    if (result == IDOK)
        answer = box.m_strAnswer;
    return result;
}
