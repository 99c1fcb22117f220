#include "CMessageDialog.h"

#include "ControlsShellCalls.h"
#include "MessageDialog.h"

#include <cstdio>
#include <cstring>

CMessageDialog::CMessageDialog(const DLGTEMPLATE* memoryTemplate,
                               const MessageDialogState& state) noexcept
    : CDialog(memoryTemplate, state.owner), m_state(state), m_icon(state.icon)
{
}

// Fonts, the unticked check box, the focus on the default button, the close
// box greyed where Esc does nothing, the icon painter. FALSE keeps the focus
// where it was set.
BOOL CMessageDialog::OnInitDialog()
{
    auto setFont = [this](int id) {
        if (HWND control = GetDlgItem(id))
            ::SendMessageA(control, WM_SETFONT, (WPARAM)m_state.font, FALSE);
    };
    setFont(IDC_MBX_TEXT);
    for (int id = 1; id <= 17; ++id)
        setFont(id);
    setFont(IDC_MBX_HELP);
    setFont(IDC_MBX_DONTDISPLAY);
    ::CheckDlgButton(m_hWnd, IDC_MBX_DONTDISPLAY, BST_UNCHECKED);
    if (HWND target = GetDlgItem(m_state.defaultId))
        ::SetFocus(target);
    if (!m_state.hasCancel && !m_state.okOnly)
        ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    if (m_state.icon)
        m_icon.SubclassDlgItem(IDC_MBX_ICON, m_hWnd);
    return FALSE;
}

BOOL CMessageDialog::OnCommand(WPARAM wp, LPARAM)
{
    int id = LOWORD(wp);
    switch (id) {
    case IDCANCEL:
        // The Cancel button, Esc or the close box; never with the check box.
        if (m_state.hasCancel)
            EndDialog(IDCANCEL);
        else if (m_state.okOnly)
            EndDialog(IDOK);
        return TRUE;
    case IDCLOSE:
    case IDC_MBX_DONTDISPLAY:
        return TRUE;
    case IDC_MBX_HELP:
        OpenHelp();
        return TRUE;
    default:
        break;
    }
    if (HIWORD(wp) != BN_CLICKED)
        return FALSE;
    INT_PTR result = id;
    if (::IsDlgButtonChecked(m_hWnd, IDC_MBX_DONTDISPLAY) == BST_CHECKED) {
        if (m_state.checkBox == MessageCheckBox::DontDisplay)
            result |= MBX_DONTDISPLAY;
        else if (m_state.checkBox == MessageCheckBox::DontDisplay2)
            result |= MBX_DONTDISPLAY2;
    }
    EndDialog(result);
    return TRUE;
}

// The help file beside the program: its module path with ".hlp" from the
// last "."; a context opens its topic, none the keyword search.
void CMessageDialog::OpenHelp()
{
    char path[MAX_PATH + 8] = "";
    DWORD length = ::GetModuleFileNameA(m_state.instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    char* dot = std::strrchr(path, '.');
    if (!dot)
        return;
    snprintf(dot, sizeof(path) - (size_t)(dot - path), ".hlp");
    const ControlsShellCalls& calls = CurrentControlsShellCalls();
    if (m_state.helpContext != 0)
        calls.WinHelp(m_hWnd, path, HELP_CONTEXT, m_state.helpContext);
    else
        calls.WinHelp(m_hWnd, path, HELP_PARTIALKEY, (ULONG_PTR) "");
}
