// CAboutDlg: the About box, from the Help menu and alone with "/ABOUT". It
// shows the version, the date, links to the home page, the maker's web site
// and support mail, and a Credits button that opens the help's Credits topic.
#pragma once

#include "CBrush.h"
#include "CDialog.h"
#include "CFont.h"
#include "CHLinkCtrl.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(HWND parent = nullptr) noexcept;
    ~CAboutDlg() override;

    // 1: the Credits topic opens in the HTML help; 0: in WinHelp.
    int m_nHelpType = 0;
    // 1: shown alone at start-up ("About Zub Scheduler", no Credits).
    int m_bAboutOnly = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;
    void OnDropFiles(HDROP drop) override;

private:
    CFont m_boldFont;
    CBrush m_bannerBrush;
    CBrush m_stripBrush;
    CHLinkCtrl m_homeLink;
    CHLinkCtrl m_siteLink;
    CHLinkCtrl m_mailLink;
};
