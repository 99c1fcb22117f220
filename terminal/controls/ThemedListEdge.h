// The edge of the dialogs' lists under a visual style: where the style draws
// the list views' headers (as the main window finds it), a list trades the
// static edge of its template for the sunken client edge the style draws.
#pragma once

#include "CWnd.h"

// Whether the visual style draws the list views' headers.
bool ListsAreThemed(HWND window);

// Gives the list the client edge in place of the static edge and redraws its
// frame.
void UseThemedListEdge(CWnd& list);
