/*
 * Registers tools with the tool tip control through a TTTOOLINFOA, in which window and id together
 * name the tool.
 */
#include "CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(HWND owner, DWORD style)
{
    // Width is right minus left, so equal CW_USEDEFAULT values give 0; the control sizes itself
    // when shown.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | style,
                    RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, owner, 0);
}

BOOL CToolTipCtrl::AddTool(HWND tool, LPCSTR text) const
{
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    // The control watches the tool's mouse messages itself, so RelayEvent is not needed.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = ::GetParent(tool);
    ti.uId = (UINT_PTR)tool;
    ti.lpszText = const_cast<LPSTR>(text);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(HWND window, UINT_PTR id, const RECT& rect, LPCSTR text) const
{
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = window;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = const_cast<LPSTR>(text);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(HWND tool, LPCSTR text) const
{
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;
    // Parent and handle must match those given to AddTool to find the tool.
    ti.hwnd = ::GetParent(tool);
    ti.uId = (UINT_PTR)tool;
    ti.lpszText = const_cast<LPSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}
