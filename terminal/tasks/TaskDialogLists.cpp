/*
 * Sets a picker list's edge and extended styles, and cuts a bitmap strip into a masked image list.
 */
#include "TaskDialogLists.h"

#include "ModuleInstance.h"
#include "ThemedListEdge.h"

bool PreparePickerList(HWND dialog, CListCtrl& list, bool oneTouch)
{
    const bool themed = ListsAreThemed(dialog);
    if (themed)
        UseThemedListEdge(list);
    DWORD style = LVS_EX_FULLROWSELECT;
    // Underlining hot items takes effect only together with an activation style such as one-click.
    if (oneTouch)
        style |= LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT;
    list.SetExtendedStyle(style);
    return themed;
}

void LoadPickerImages(CImageList& images, UINT bitmapId, int size, COLORREF mask, int count)
{
    auto bitmap = (HBITMAP)::LoadImageA(GetModuleInstance(), MAKEINTRESOURCEA(bitmapId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // If either step fails the list gets no images, but a loaded bitmap is still deleted below.
    if (images.Create(size, size, ILC_COLOR24 | ILC_MASK, count, 1) && bitmap)
        images.Add(bitmap, mask);
    if (bitmap)
        ::DeleteObject(bitmap);
}
