#include "MessageBoxPopup.h"

CMessageBoxPopup::CMessageBoxPopup(MessageBoxProc box) : m_box(box != nullptr ? box : &MessageBoxA)
{
}

// A message (the text of a message task) is a plain information box that
// always stays on top, without an owner; the result is 1 as for the dialog it
// replaces. A question is a service-notification box (it reaches the
// interactive desktop from the service's own) with Yes and No, on top while
// "TopMost" is on; anything but an explicit Yes counts as No, so a box that
// could not be shown never consents.
int CMessageBoxPopup::ShowPopupMessage(HWND, const char* text, int style)
{
    if (text == nullptr)
        text = "";
    if (style != kPopupQuestion) {
        m_box(nullptr, text, kCaption, MB_TOPMOST | MB_ICONINFORMATION);
        return 1;
    }
    UINT type = MB_SERVICE_NOTIFICATION | MB_ICONINFORMATION | MB_YESNO;
    if (m_topMost)
        type |= MB_TOPMOST;
    return m_box(nullptr, text, kCaption, type) == IDYES ? IDYES : IDNO;
}
