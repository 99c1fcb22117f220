/*
 * Moves a dropped path into an edit field; a failed query leaves its text.
 */
#include "DroppedFile.h"

void TakeDroppedFile(HDROP drop, HWND edit, HWND dialog)
{
    char path[1300] = "";
    if (::DragQueryFileA(drop, 0, path, sizeof(path)) > 0)
        ::SetWindowTextA(edit, path);
    ::DragFinish(drop);
    ::MessageBeep(0xFFFFFFFF);
    ::SetActiveWindow(dialog);
}
