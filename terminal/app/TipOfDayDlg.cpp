#include "TipOfDayDlg.h"

#include "DialogSettings.h"
#include "ModuleInstance.h"
#include "TerminalDialogsRes.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF kBannerTextColor = RGB(0x00, 0x00, 0x80);  // 0x800000

}  // namespace

char* ReadTip(const char* tipsFile, char* text, unsigned& index)
{
    unsigned count = ::GetPrivateProfileIntA("Info", "TIPS", 0, tipsFile);
    if (index >= count)
        index = 0;
    char missing[128] = "";
    ::LoadStringA(GetModuleInstance(), IDS_NO_TIPS_FILE, missing, sizeof(missing));
    char section[32];
    std::snprintf(section, sizeof(section), "TIP%u", index);
    ::GetPrivateProfileStringA(section, "TEXT", missing, text, CTipOfDayDlg::kTextSize,
                               tipsFile);
    for (char* c = text; c[0] != '\0' && c[1] != '\0'; ++c) {
        if (c[0] == '\\' && c[1] == 'n') {
            c[0] = '\n';
            c[1] = '\r';
            ++c;
        }
    }
    return text;
}

CTipOfDayDlg::CTipOfDayDlg(HWND parent) noexcept : CDialog(IDD_TIP_OF_DAY, parent) {}

BOOL CTipOfDayDlg::OnInitDialog()
{
    TipSettings settings = ReadTipSettings();
    m_nTip = settings.nextTip;
    m_bStartUpShow = settings.showAtStart;
    // At start-up with tips turned off the dialog ends here, without the
    // handlers that store the settings.
    if (m_bStartup && m_bStartUpShow == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    m_banner.SubclassDlgItem(IDC_TIP_BANNER, m_hWnd);
    m_banner.SetBkColor(RGB(255, 255, 255))
        .SetFontName("Arial")
        .SetFontSize(14)
        .SetTextColor(kBannerTextColor);

    // The tips file lies beside the program.
    char module[kPathSize] = "";
    ::GetModuleFileNameA(nullptr, module, kPathSize - 1);
    char* slash = std::strrchr(module, '\\');
    if (slash)
        slash[1] = '\0';
    else
        module[0] = '\0';
    std::snprintf(m_szTipsFile, sizeof(m_szTipsFile), "%stips.txt", module);

    ShowNextTip();
    ::CheckDlgButton(m_hWnd, IDC_TIP_AT_STARTUP,
                     m_bStartUpShow == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Shows the tip the index names and moves the index on, so the stored index
// always names the tip after the one on screen.
void CTipOfDayDlg::ShowNextTip()
{
    ReadTip(m_szTipsFile, m_szTip, m_nTip);
    ::SetDlgItemTextA(m_hWnd, IDC_TIP_TEXT, m_szTip);
    ++m_nTip;
}

BOOL CTipOfDayDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_TIP_NEXT && HIWORD(wp) == BN_CLICKED) {
        ShowNextTip();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// The tip and its backdrop on white; everything else as usual.
HBRUSH CTipOfDayDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    int id = ::GetDlgCtrlID(control);
    if (id == IDC_TIP_TEXT || id == IDC_TIP_BACKDROP) {
        ::SetBkColor(dc, RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    return CDialog::OnCtlColor(dc, control, ctlColorMsg);
}

// A key that cannot be written loses the index and the choice silently.
void CTipOfDayDlg::StoreSettings()
{
    m_bStartUpShow = ::IsDlgButtonChecked(m_hWnd, IDC_TIP_AT_STARTUP) == BST_CHECKED ? 1 : 0;
    TipSettings settings;
    settings.nextTip = m_nTip;
    settings.showAtStart = m_bStartUpShow;
    (void)WriteTipSettings(settings);
}

void CTipOfDayDlg::OnOK()
{
    StoreSettings();
    CDialog::OnOK();
}

void CTipOfDayDlg::OnCancel()
{
    StoreSettings();
    CDialog::OnCancel();
}
