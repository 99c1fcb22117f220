// The main window's web commands: the maker's web site (also the main
// toolbar's "Web site" button), the product's page, the second home page and
// a support mail. Each opens its address through the program launcher; a page
// that cannot be opened is not reported.
#include "CMainFrame.h"

#include "ProductAddresses.h"
#include "ProgramLauncher.h"

namespace {

// The subject line of the support mail.
constexpr char kSupportMailSubject[] = "Zub Scheduler support";

}  // namespace

void CMainFrame::OnWebSite()
{
    OpenWebAddress(kMakerWebSite);
}

void CMainFrame::OnWebProductPage()
{
    OpenWebAddress(kProductPage);
}

void CMainFrame::OnWebHomePage()
{
    OpenWebAddress(kHomePage);
}

void CMainFrame::OnSupportMail()
{
    OpenWebAddress(SupportMailLink(kSupportMailSubject));
}

void CMainFrame::OpenWebAddress(const std::string& address)
{
    (void)CurrentProgramLauncher().Open(address, m_hWnd);
}
