// The look the task editing's pickers give their lists and trees: the edge a
// visual style wants (ThemedListEdge), the selection style and the small
// images.
#pragma once

#include "CImageList.h"
#include "CListCtrl.h"

#include <windows.h>

// A picker's list: the client edge where lists are themed, full-row
// selection and, with one-touch, single-click activation and hot tracking.
// True when the lists are themed.
bool PreparePickerList(HWND dialog, CListCtrl& list, bool oneTouch);

// Creates images of size x size pixels from a bitmap resource holding count
// of them, the pixels of mask colour transparent. The image list keeps its
// own copy, so the bitmap is freed at once.
void LoadPickerImages(CImageList& images, UINT bitmapId, int size, COLORREF mask, int count);
