/*
 * Sets up the About box when it opens and then answers its button, colour and drop messages.
 * OnInitDialog makes the version line bold, applies the about-only mode and turns three controls
 * into links, each with its own address and tip. OnCtlColor makes its two brushes on first use and
 * keeps them in members, because Windows goes on painting with a returned brush after the handler
 * has ended. The caller must set m_bAboutOnly before the dialog opens, while m_nHelpType is first
 * read when Credits is clicked.
 */
#include "AboutDlg.h"

#include "HelpTopic.h"
#include "ProductAddresses.h"
#include "TerminalCaptions.h"
#include "TerminalDialogsRes.h"
#include "TerminalText.h"

#include <shellapi.h>

#include <string>

namespace {

// A COLORREF keeps red in its lowest byte, so the hex values read blue, green, red: RGB(0x66,
// 0x66, 0x99) is 0x996666.
constexpr COLORREF kLinkVisitedColor = RGB(0x00, 0x00, 0x80);  // 0x800000
constexpr COLORREF kBannerColor = RGB(0x66, 0x66, 0x99);        // 0x996666
constexpr COLORREF kStripColor = RGB(0x00, 0x00, 0xFF);         // 0xFF0000

}  // namespace

CAboutDlg::CAboutDlg(HWND parent) noexcept : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog()
{
    // The version line in a bold copy of the dialog's font.
    HWND version = GetDlgItem(IDC_ABOUT_VERSION);
    LOGFONTA lf = {};
    HFONT font = (HFONT)::SendMessageA(version, WM_GETFONT, 0, 0);
    // WM_GETFONT gives null for a control that uses the system font; the version line then keeps
    // its normal weight.
    if (font && ::GetObjectA(font, sizeof(lf), &lf)) {
        lf.lfWeight = FW_BOLD;
        if (m_boldFont.CreateFontIndirect(&lf))
            ::SendMessageA(version, WM_SETFONT, (WPARAM)(HFONT)m_boldFont, TRUE);
    }

    if (m_bAboutOnly) {
        SetWindowText(LoadTerminalText(IDS_ABOUT_ZUB).c_str());
        ::EnableWindow(GetDlgItem(IDC_ABOUT_CREDITS), FALSE);
    }

    struct LinkSetup {
        CHLinkCtrl& link;
        UINT id;
        std::string url;
        UINT tipId;
    };
    // The address is a std::string, not a pointer, so the mail link built here stays alive until
    // the loop has passed it on.
    const LinkSetup links[] = {
        {m_homeLink, IDC_ABOUT_HOME_LINK, kProductPage, IDS_HOME_PAGE_TIP},
        {m_siteLink, IDC_ABOUT_SITE_LINK, kMakerWebSite, IDS_WEB_SITE_TIP},
        {m_mailLink, IDC_ABOUT_MAIL_LINK, SupportMailLink("Zub Scheduler 8.20"),
         IDS_SUPPORT_MAIL_TIP},
    };
    for (const LinkSetup& setup : links) {
        setup.link.SubclassDlgItem(setup.id, m_hWnd);
        setup.link.SetURL(setup.url.c_str());
        setup.link.SetToolTipText(LoadTerminalText(setup.tipId).c_str());
        setup.link.SetVisitedColor(kLinkVisitedColor);
    }
    return TRUE;
}

BOOL CAboutDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_ABOUT_CREDITS && HIWORD(wp) == BN_CLICKED) {
        OpenHelpTopic(m_hWnd, m_nHelpType, kHelpCredits);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// The banner on its own colour, the strip white on blue, the two small
// pictures on white; everything else as the dialog paints it.
HBRUSH CAboutDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    switch (::GetDlgCtrlID(control)) {
    case IDC_ABOUT_STRIP:
        if (!m_stripBrush.m_hObject)
            m_stripBrush.CreateSolidBrush(kStripColor);
        ::SetTextColor(dc, RGB(255, 255, 255));
        ::SetBkColor(dc, kStripColor);
        return m_stripBrush;
    case IDC_ABOUT_CALENDAR:
    case IDC_ABOUT_MAIL:
        ::SetBkColor(dc, RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    case IDC_ABOUT_BANNER:
        if (!m_bannerBrush.m_hObject)
            m_bannerBrush.CreateSolidBrush(kBannerColor);
        ::SetBkColor(dc, kBannerColor);
        return m_bannerBrush;
    default:
        return CDialog::OnCtlColor(dc, control, ctlColorMsg);
    }
}

// Files dropped on the box open the small picture box, nothing else.
void CAboutDlg::OnDropFiles(HDROP drop)
{
    ::DragFinish(drop);
    ::MessageBeep(MB_OK);
    ::SetActiveWindow(m_hWnd);
    CDialog picture(IDD_ORIA, m_hWnd);
    picture.DoModal();
}
