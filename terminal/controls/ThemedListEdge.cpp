/*
 * Probes whether a window's header theme is available and swaps a list's edge styles.
 */
#include "ThemedListEdge.h"

#include "XXPTheme.h"

bool ListsAreThemed(HWND window)
{
    XXPTheme theme;
    bool themed = theme.OpenThemeData(window, L"HEADER") && theme.IsAppThemed();
    theme.CloseThemeData();
    return themed;
}

void UseThemedListEdge(CWnd& list)
{
    list.ModifyStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE);
    // Windows caches the frame, so the new edge needs SWP_FRAMECHANGED to show.
    list.SetWindowPos(nullptr, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
