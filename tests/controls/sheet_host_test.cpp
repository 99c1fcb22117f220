// The dialog that holds a property sheet as a child window: where the sheet
// goes, the caption and description lines, page commands, dropped files and
// help reaching the right window, OK asking the pages in order and stopping at
// the first refusal, Cancel asking none. Real windows on the display.
#include "CPropertyPage.h"
#include "CPropertySheet.h"
#include "CSheetHostDlg.h"
#include "DialogDriving.h"
#include "FrameIds.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The edit's id lies outside the 901 to 949 that RecordingPage records, so its notifications stay
// out of the journal; the button's 911 lies inside, so a click leaves an entry.
constexpr WORD IDC_PAGE_EDIT = 100;
constexpr WORD IDC_PAGE_BUTTON = 911;

MemoryDialogTemplate HostTemplate()
{
    MemoryDialogTemplate t(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300,
                           282, "Dialog");
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 300, 32, IDC_SHEETHOST_BANNER, kStaticClass, "");
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 6, 200, 9, IDC_SHEETHOST_CAPTION, kStaticClass,
              "Task properties");
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 18, 17, 220, 9, IDC_SHEETHOST_DESCRIPTION,
              kStaticClass, "What the page holds.");
    t.AddItem(WS_CHILD | SS_LEFT, 14, 50, 272, 150, IDC_SHEETHOST_PLACE, kStaticClass, "");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 136, 262, 50, 14, IDOK,
              kButtonClass, "OK");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 190, 262, 50, 14, IDCANCEL, kButtonClass,
              "Cancel");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 244, 262, 50, 14, IDC_SHEETHOST_HELP,
              kButtonClass, "Help");
    return t;
}

MemoryDialogTemplate PageTemplate(const char* caption)
{
    MemoryDialogTemplate t(DS_SETFONT | WS_CHILD | WS_CAPTION, 272, 150, caption);
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 180, 12,
              IDC_PAGE_EDIT, kEditClass, "");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 9, 50, 14, IDC_PAGE_BUTTON, kButtonClass,
              "Pick");
    return t;
}

// Everything a page is asked, in the order asked, across all pages.
std::vector<std::string> g_journal;

class RecordingPage : public CPropertyPage {
public:
    RecordingPage(const char* pageName, const DLGTEMPLATE* tmpl) : CPropertyPage(tmpl), name(pageName) {}
    std::string name;
    bool accept = true;
    std::string dropped;

protected:
    // The entry is written before the answer is known, so a refusing page appears in the journal
    // too. It then brings itself to the front, which is how the OK test finds index 1 active.
    BOOL OnApply() override
    {
        g_journal.push_back(name + " apply");
        if (!accept)
            GetSheet()->SetActivePage(this);
        return accept;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        // Both bounds are exclusive: 901 and 949 are recorded and end here, 900 and 950 go on to
        // the base class. Only the low word is tested, so the notification code plays no part.
        if (LOWORD(wp) > 900 && LOWORD(wp) < 950) {
            g_journal.push_back(name + " command " + std::to_string(LOWORD(wp)));
            return TRUE;
        }
        return CPropertyPage::OnCommand(wp, lp);
    }
    void OnDropFiles(HDROP drop) override
    {
        // Only the first file of a drop is read. The empty start keeps dropped empty if the query
        // fails. DragFinish frees the drop's memory, so the path must be copied out before it.
        char path[MAX_PATH] = "";
        ::DragQueryFileA(drop, 0, path, sizeof(path));
        ::DragFinish(drop);
        dropped = path;
    }
};

// The main frame's stand-in: records the commands it receives.
std::vector<UINT> g_parentCommands;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND)
        g_parentCommands.push_back(LOWORD(wp));
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}

class SheetHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_journal.clear();
        g_parentCommands.clear();
        // Registration runs before each test and fails from the second one on in the same process,
        // because the class exists by then. Its result is ignored for that reason; creating the
        // window is what must succeed.
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "SheetHostTestParent";
        ::RegisterClassA(&wc);
        m_parent = ::CreateWindowExA(0, "SheetHostTestParent", "Parent", WS_OVERLAPPEDWINDOW, 0, 0,
                                     200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
        m_sheet.AddPage(&m_third);
        m_host.m_pSheet = &m_sheet;
    }
    void TearDown() override { ::DestroyWindow(m_parent); }

    // DoModal blocks, so the tests work through steps run while the dialog is open, and this is
    // the first condition they wait for: until it holds there are no windows to measure or click.
    bool Ready() const { return m_host.IsWindow() && m_first.IsWindow(); }

    // Members are built in declaration order, and the pages and the host take Get() from the
    // templates in their initializers, so the templates must stay above them. Destruction runs
    // backwards, so the templates also outlive their users.
    HWND m_parent = nullptr;
    MemoryDialogTemplate m_hostTemplate = HostTemplate();
    MemoryDialogTemplate m_pageTemplate1 = PageTemplate("General");
    MemoryDialogTemplate m_pageTemplate2 = PageTemplate("Schedule");
    RecordingPage m_first{"first", m_pageTemplate1.Get()};
    RecordingPage m_second{"second", m_pageTemplate2.Get()};
    RecordingPage m_third{"third", m_pageTemplate2.Get()};
    CPropertySheet m_sheet{""};
    CSheetHostDlg m_host{m_hostTemplate.Get(), nullptr};
};

// Measurements are taken inside the steps and compared after DoModal returns, since the windows
// exist only while it runs. The description is changed in one step and its background sampled in
// the next.
TEST_F(SheetHostTest, TheSheetLiesOnTheMarkerAndTheCaptionIsBoldOnWhite)
{
    m_host.m_hWndParent = m_parent;
    bool child = false, controlParent = false;
    POINT sheetAt{}, markAt{};
    LOGFONTA captionFont{}, descriptionFont{};
    COLORREF captionBack = 0, descriptionBack = 0;
    TimedSteps steps({
        [&] { return Ready(); },
        [&] {
            // GetParent also returns the owner of a popup, so the WS_CHILD bit is tested too: only
            // both together prove that the sheet is a child.
            child = ::GetParent(m_sheet) == m_host.m_hWnd &&
                    (::GetWindowLongPtrA(m_sheet, GWL_STYLE) & WS_CHILD) != 0;
            controlParent = (::GetWindowLongPtrA(m_sheet, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
            RECT rc;
            ::GetWindowRect(m_sheet, &rc);
            sheetAt = {rc.left, rc.top};
            ::ScreenToClient(m_host, &sheetAt);
            ::GetWindowRect(m_host.GetDlgItem(IDC_SHEETHOST_PLACE), &rc);
            markAt = {rc.left, rc.top};
            ::ScreenToClient(m_host, &markAt);
            ::GetObjectA((HFONT)::SendDlgItemMessageA(m_host, IDC_SHEETHOST_CAPTION, WM_GETFONT, 0, 0),
                         sizeof(captionFont), &captionFont);
            ::GetObjectA(
                (HFONT)::SendDlgItemMessageA(m_host, IDC_SHEETHOST_DESCRIPTION, WM_GETFONT, 0, 0),
                sizeof(descriptionFont), &descriptionFont);
            m_host.SetDescription("A description that the page wrote.");
            return true;
        },
        [&] {
            ::UpdateWindow(m_host);
            HWND caption = m_host.GetDlgItem(IDC_SHEETHOST_CAPTION);
            RECT rc;
            ::GetClientRect(caption, &rc);
            // The text is left-aligned and shorter than the control, so a pixel near the right
            // edge shows background, not a letter.
            captionBack = ClientPixel(caption, rc.right - 2, rc.bottom - 2);
            HWND description = m_host.GetDlgItem(IDC_SHEETHOST_DESCRIPTION);
            ::GetClientRect(description, &rc);
            descriptionBack = ClientPixel(description, rc.right - 2, 1);
            SaveWindowSnapshot(m_host, "host");
            m_host.PostMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    EXPECT_EQ(m_host.DoModal(), IDCANCEL);
    EXPECT_TRUE(child);
    EXPECT_TRUE(controlParent);
    EXPECT_EQ(sheetAt.x, markAt.x - 7);
    EXPECT_EQ(sheetAt.y, markAt.y - 7);
    EXPECT_EQ(captionFont.lfWeight, FW_BOLD);
    EXPECT_NE(descriptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(captionBack, RGB(255, 255, 255));
    EXPECT_EQ(descriptionBack, RGB(255, 255, 255));
}

// Puts windows into one coordinate system, the host's client area, so their edges can be compared
// directly. The count of 2 makes MapWindowPoints treat the RECT as two corner points.
RECT RectInHost(HWND window, HWND host)
{
    RECT rc{};
    ::GetWindowRect(window, &rc);
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The sheet's hidden button row leaves no empty band: the host's buttons
// stand the dialog's margin under the tab control, the sheet does not reach
// over them, and the dialog keeps its margin under the buttons.
TEST_F(SheetHostTest, TheHostsButtonsStandRightUnderTheSheet)
{
    // These margins start in dialog units and MapDialogRect turns them into pixels for the host's
    // font. The lower 6 follows from the template: height 282, less the buttons' top 262 and
    // height 14.
    RECT tab{}, sheet{}, client{}, margins{0, 7, 0, 6};
    std::vector<RECT> buttons;
    TimedSteps steps({
        [&] { return Ready(); },
        [&] {
            tab = RectInHost((HWND)m_sheet.SendMessage(PSM_GETTABCONTROL), m_host);
            sheet = RectInHost(m_sheet, m_host);
            for (int id : {IDOK, IDCANCEL, IDC_SHEETHOST_HELP})
                buttons.push_back(RectInHost(m_host.GetDlgItem(id), m_host));
            ::GetClientRect(m_host, &client);
            ::MapDialogRect(m_host, &margins);
            m_host.PostMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    EXPECT_EQ(m_host.DoModal(), IDCANCEL);
    // Without this check an empty list, left by a step that never ran, would let the loop below
    // pass without comparing anything.
    ASSERT_EQ(buttons.size(), 3u);
    for (const RECT& button : buttons) {
        EXPECT_EQ(button.top, tab.bottom + margins.top);
        EXPECT_LE(sheet.bottom, button.top);
        // Dialog units are rounded to pixels separately for each value, so this margin may differ
        // by one. The gap above the buttons is compared exactly.
        EXPECT_NEAR(client.bottom - button.bottom, margins.bottom, 1);
    }
    EXPECT_GE(sheet.bottom, tab.bottom);
}

TEST_F(SheetHostTest, PageCommandsDroppedFilesAndHelpReachTheRightWindow)
{
    m_host.m_hWndParent = m_parent;
    TimedSteps steps({
        [&] { return Ready(); },
        [&] {
            // These ids stand on both sides of each end of the range: 901 and 949 must reach the
            // active page, while 900 and 950 leave no entry in the journal or at the parent.
            for (UINT id : {900u, 901u, 949u, 950u})
                m_host.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            // A drop goes to the page that is active when it is handled, so the next step waits
            // for the path before another page is activated.
            DropFile(m_host, "C:\\some folder\\tool.exe");
            return true;
        },
        [&] { return !m_first.dropped.empty(); },
        [&] {
            m_sheet.SetActivePage(1);
            return true;
        },
        [&] { return m_sheet.GetActiveIndex() == 1; },
        [&] {
            // The page's own button, clicked, goes through the host as well.
            ::SendMessageA(m_second.GetDlgItem(IDC_PAGE_BUTTON), BM_CLICK, 0, 0);
            m_host.SendMessage(WM_COMMAND, MAKEWPARAM(920, BN_CLICKED), 0);
            DropFile(m_host, "C:\\other.txt");
            return true;
        },
        [&] { return !m_second.dropped.empty(); },
        [&] {
            ::SendMessageA(m_host.GetDlgItem(IDC_SHEETHOST_HELP), BM_CLICK, 0, 0);
            // WM_HELP is what Windows sends for F1. Sent to the page, it must come out at the
            // parent as ID_HELP, the same command the Help button gives, hence two equal entries.
            HELPINFO info{};
            info.cbSize = sizeof(info);
            info.iContextType = HELPINFO_WINDOW;
            ::SendMessageA(m_second, WM_HELP, 0, (LPARAM)&info);
            m_host.PostMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    EXPECT_EQ(m_host.DoModal(), IDCANCEL);
    std::vector<std::string> expected = {"first command 901", "first command 949",
                                         "second command 911", "second command 920"};
    EXPECT_EQ(g_journal, expected);
    EXPECT_EQ(m_first.dropped, "C:\\some folder\\tool.exe");
    EXPECT_EQ(m_second.dropped, "C:\\other.txt");
    EXPECT_TRUE(m_third.dropped.empty());
    std::vector<UINT> help = {ID_HELP, ID_HELP};
    EXPECT_EQ(g_parentCommands, help) << "the Help button and F1 on a page";
}

TEST_F(SheetHostTest, OkAsksThePagesInOrderAndStopsAtTheFirstRefusal)
{
    // Set before the dialog opens, so the first OK asks the first page, then the second, and stops
    // without reaching the third. The second OK starts again from the first page.
    m_second.accept = false;
    bool openAfterRefusal = false;
    int activeAfterRefusal = -1;
    std::vector<std::string> journalAfterRefusal;
    TimedSteps steps({
        [&] { return Ready(); },
        [&] {
            m_host.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        },
        [&] {
            openAfterRefusal = m_host.IsWindow() && m_sheet.IsWindow();
            activeAfterRefusal = m_sheet.GetActiveIndex();
            journalAfterRefusal = g_journal;
            g_journal.clear();
            m_second.accept = true;
            ::SendMessageA(m_host.GetDlgItem(IDOK), BM_CLICK, 0, 0);
            return true;
        },
    });
    EXPECT_EQ(m_host.DoModal(), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(activeAfterRefusal, 1);
    std::vector<std::string> refused = {"first apply", "second apply"};
    EXPECT_EQ(journalAfterRefusal, refused);
    std::vector<std::string> accepted = {"first apply", "second apply", "third apply"};
    EXPECT_EQ(g_journal, accepted);
    EXPECT_EQ(m_sheet.m_hWnd, nullptr) << "the sheet window is gone";
}

TEST_F(SheetHostTest, CancelAndEscapeAskNoPage)
{
    // Both rounds open the same host and sheet, so this also needs the pair to work again after a
    // DoModal has ended.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        g_journal.clear();
        TimedSteps steps({
            [&] { return Ready(); },
            [&] {
                // Escape is posted, not sent, because the dialog's message loop turns the key into
                // IDCANCEL; sent straight to the edit it would bypass that loop.
                if (escape) {
                    ::SetFocus(m_first.GetDlgItem(IDC_PAGE_EDIT));
                    ::PostMessageA(m_first.GetDlgItem(IDC_PAGE_EDIT), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                } else {
                    ::SendMessageA(m_host.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0);
                }
                return true;
            },
        });
        EXPECT_EQ(m_host.DoModal(), IDCANCEL);
        EXPECT_TRUE(g_journal.empty());
        EXPECT_EQ(m_sheet.m_hWnd, nullptr);
    }
}

}  // namespace
