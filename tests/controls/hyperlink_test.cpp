// The link controls on a real dialog: colours by state, one open per click
// through the shell seam (never a real browser), the capture given back, the
// clipboard, the keyboard menu and the properties sheet.
#include "CDialog.h"
#include "CHLinkCtrl.h"
#include "ControlsKitRes.h"
#include "ControlsShellCalls.h"
#include "DialogDriving.h"
#include "GuiTestSupport.h"
#include "XCommLinkCtrl.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

const char kUrl[] = "http://www.example.com/zub";

// One exactly matching pixel is enough, so the text has to be painted before this is asked.
bool HasColor(HWND hwnd, COLORREF color)
{
    return CountClientPixels(hwnd, color) > 0;
}

// A dialog with two static controls taken over by the link classes. The first link opens its URL
// itself; the second only tells this dialog about the click, which is kept in clicks.
class LinkHost : public CDialog {
public:
    // MakeTemplate has to be static: it runs before the base class and the members exist.
    LinkHost() : CDialog(MakeTemplate(), nullptr) {}
    CHLinkCtrl link;
    XCommLinkCtrl command;
    std::vector<int> clicks;

protected:
    BOOL OnInitDialog() override
    {
        // Subclassing needs the static controls, which exist by the time the dialog is
        // initialised. This link keeps its built-in colours, while the command link gets its own
        // three.
        link.SubclassDlgItem(201, m_hWnd);
        command.SubclassDlgItem(202, m_hWnd);
        link.SetURL(kUrl);
        link.SetToolTipText("Visit the home page");
        command.SetHoverColor(RGB(255, 0, 0));
        command.SetLinkColor(RGB(0, 0, 255));
        command.SetVisitedColor(RGB(0, 0, 128));
        command.SetToolTipText("Open the help topic");
        return TRUE;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        if (LOWORD(wp) == 202 && HIWORD(wp) == STN_CLICKED) {
            clicks.push_back(202);
            return TRUE;
        }
        return CDialog::OnCommand(wp, lp);
    }

private:
    static const DLGTEMPLATE* MakeTemplate()
    {
        static MemoryDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER,
                                      200, 60, "Links");
        // The template is shared by all hosts in the process. Without the flag, each further test
        // would append controls 201 and 202 again.
        static bool made = false;
        if (!made) {
            made = true;
            t.AddItem(SS_LEFT, 10, 10, 120, 10, 201, kStaticClass, "Zub home page");
            t.AddItem(SS_LEFT, 10, 30, 120, 10, 202, kStaticClass, "What does this mean?");
        }
        return t.Get();
    }
};

struct Opened {
    std::vector<std::string> shell;
    std::vector<std::string> shortcut;
    // Failure by default, so that opening falls through to the shell; a test that wants the
    // shortcut object to work sets S_OK after SetUp, which resets this.
    HRESULT shortcutAnswer = E_NOTIMPL;
};
// At file scope because the recording functions are free functions and have no fixture to write
// to.
Opened g_open;

HINSTANCE RecordShell(HWND, const char* verb, const char* file, const char*, const char*, int)
{
    g_open.shell.push_back(std::string(verb) + " " + file);
    // ShellExecute reports success with a value above 32; anything lower would look like an error
    // to the control.
    return (HINSTANCE)42;
}

HRESULT RecordShortcut(HWND, const char* url)
{
    g_open.shortcut.push_back(url);
    return g_open.shortcutAnswer;
}

class LinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_open = Opened();
        // Starts from the current table so that entries not replaced here keep working.
        ControlsShellCalls calls = CurrentControlsShellCalls();
        calls.ShellExecute = RecordShell;
        calls.InvokeInternetShortcut = RecordShortcut;
        // Saved before the dialog is created: if the assertion below fails, TearDown still runs
        // and has the right table to put back.
        m_saved = SetControlsShellCalls(calls);
        ASSERT_TRUE(host.Create());
        ::ShowWindow(host, SW_SHOW);
        ::SetForegroundWindow(host);
        PumpMessagesFor(200);
    }
    void TearDown() override
    {
        // The dialog goes first, so the recording functions stay installed for as long as the
        // links exist.
        host.DestroyWindow();
        SetControlsShellCalls(m_saved);
    }
    // Sends the message straight to the control without moving the real pointer. Coordinates are
    // relative to the control, so (500, 500) lies outside it, and the repaint is forced so that
    // colours can be read at once.
    void Move(HWND control, int x, int y)
    {
        ::SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        ::UpdateWindow(control);
    }
    LinkHost host;
    ControlsShellCalls m_saved{};
};

TEST_F(LinkTest, OneClickOpensOnceGivesTheMouseBackAndLeavesTheVisitedColour)
{
    EXPECT_TRUE(HasColor(host.link, RGB(0, 0, 255))) << "blue at first";
    SaveWindowSnapshot(host, "links");
    Move(host.link, 3, 3);
    EXPECT_EQ(::GetCapture(), host.link.m_hWnd);
    EXPECT_TRUE(HasColor(host.link, RGB(255, 0, 0))) << "red while hovered";
    SaveWindowSnapshot(host, "link-hover");
    ::SendMessageA(host.link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(host.link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpMessagesFor(200);
    EXPECT_NE(::GetCapture(), host.link.m_hWnd) << "the click gives the mouse back";
    // Wine's shortcut object cannot open: the shell does, once.
    EXPECT_EQ(g_open.shortcut, std::vector<std::string>{kUrl});
    EXPECT_EQ(g_open.shell, std::vector<std::string>{std::string("open ") + kUrl});
    // Hovers once more and then leaves, since the visited colour is expected when the mouse is
    // gone, not while it is over the link.
    Move(host.link, 4, 4);
    Move(host.link, 500, 500);
    EXPECT_EQ(host.link.GetState(), CHLinkCtrl::kVisited);
    EXPECT_TRUE(HasColor(host.link, RGB(128, 0, 128))) << "purple after the mouse left";
    EXPECT_FALSE(HasColor(host.link, RGB(255, 0, 0)));
    SaveWindowSnapshot(host, "link-visited");
}

TEST_F(LinkTest, AWorkingShortcutObjectIsTheOnlyOpener)
{
    g_open.shortcutAnswer = S_OK;
    EXPECT_TRUE(host.link.OpenURL());
    EXPECT_EQ(g_open.shortcut.size(), 1u);
    EXPECT_TRUE(g_open.shell.empty());
}

TEST_F(LinkTest, CopyShortcutPutsExactlyTheUrlOnTheClipboard)
{
    ::SendMessageA(host.link, WM_COMMAND, ID_HLINK_COPYSHORTCUT, 0);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The clipboard owns this handle: the text is copied while it is locked, and the handle is
    // unlocked but not freed.
    HANDLE data = ::GetClipboardData(CF_TEXT);
    std::string text = data ? (const char*)::GlobalLock(data) : "";
    if (data)
        ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(text, kUrl);
}

// The keyboard form of the context menu (Shift+F10, the menu key) opens it
// 5 pixels inside the control's top-left corner; the menu's Open opens once.
TEST_F(LinkTest, KeyboardContextMenuOpensAtTheCornerAndItsOpenCommandWorks)
{
    POINT corner = {0, 0};
    ::ClientToScreen(host.link, &corner);
    RECT menuRect = {};
    // A lambda used as a timer callback cannot capture, so it reaches the local rectangle through
    // this static pointer.
    static RECT* s_rect;
    s_rect = &menuRect;
    // The menu runs its own message loop inside the WM_CONTEXTMENU call, so the timer is what acts
    // while it is open. An empty rectangle means the menu has not been seen yet, which keeps the
    // keys from being posted twice. With no window the timer gets a new id, and KillTimer needs
    // that one.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = ::FindWindowA("#32768", nullptr);
        if (menu && ::IsWindowVisible(menu) && s_rect->right == 0) {
            ::GetWindowRect(menu, s_rect);
            SaveWindowSnapshot(menu, "link-menu");
            // Down to the first item, Open, and choose it.
            ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
        }
    });
    ::SendMessageA(host.link, WM_CONTEXTMENU, (WPARAM)host.link.m_hWnd, MAKELPARAM(-1, -1));
    ::KillTimer(nullptr, timer);
    // Lets a menu command that is still queued arrive before the results are checked.
    PumpMessagesFor(100);
    EXPECT_EQ(menuRect.left, corner.x + 5);
    EXPECT_EQ(menuRect.top, corner.y + 5);
    EXPECT_EQ(g_open.shell.size(), 1u);
    EXPECT_EQ(host.link.GetState(), CHLinkCtrl::kVisited);
}

TEST_F(LinkTest, PropertiesShowTextAndUrlReadOnlyOnOneGeneralPage)
{
    std::string text, url, tab;
    // Both start out false, so a sheet that never appears fails the test.
    bool readOnly = false, noApply = false;
    HWND sheet = nullptr;
    // The expectations after the WM_COMMAND use what these steps gather, so the sheet must be read
    // while that command is still being handled. The first step holds until the window is found.
    // The variables captured by reference are declared earlier and so outlive the steps.
    TimedSteps steps({
        [&] { return (sheet = ::FindWindowA("#32770", "Properties")) != nullptr; },
        [&] {
            HWND page = (HWND)::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
            char buffer[256] = "";
            ::GetDlgItemTextA(page, IDC_HLINK_TEXT, buffer, sizeof(buffer));
            text = buffer;
            ::GetDlgItemTextA(page, IDC_HLINK_URL, buffer, sizeof(buffer));
            url = buffer;
            readOnly = (::GetWindowLongPtrA(::GetDlgItem(page, IDC_HLINK_URL), GWL_STYLE) & ES_READONLY) &&
                       (::GetWindowLongPtrA(::GetDlgItem(page, IDC_HLINK_TEXT), GWL_STYLE) & ES_READONLY);
            HWND apply = ::GetDlgItem(sheet, 0x3021);
            // A missing button and a hidden one both count as no Apply.
            noApply = !apply || !::IsWindowVisible(apply);
            HWND tabs = (HWND)::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0);
            tab = TabText(tabs, 0);
            EXPECT_EQ(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
            SaveWindowSnapshot(sheet, "link-properties");
            ::PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    ::SendMessageA(host.link, WM_COMMAND, ID_HLINK_PROPERTIES, 0);
    EXPECT_EQ(text, "Zub home page");
    EXPECT_EQ(url, kUrl);
    EXPECT_EQ(tab, "General");
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(noApply);
}

TEST_F(LinkTest, CommandLinkNotifiesItsOwnerAndShowsVisitedAfterLeaving)
{
    Move(host.command, 3, 3);
    EXPECT_TRUE(HasColor(host.command, RGB(255, 0, 0)));
    // Leaving is tried in two ways: here by a move outside the control, and after the click by
    // WM_MOUSELEAVE.
    Move(host.command, 500, 500);
    EXPECT_TRUE(HasColor(host.command, RGB(0, 0, 255))) << "left without a click: link colour";
    Move(host.command, 3, 3);
    ::SendMessageA(host.command, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(host.command, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_NE(::GetCapture(), host.command.m_hWnd);
    // Exactly one entry: the click reached the dialog's OnCommand and was not reported twice.
    EXPECT_EQ(host.clicks, std::vector<int>{202});
    ::SendMessageA(host.command, WM_MOUSELEAVE, 0, 0);
    ::UpdateWindow(host.command);
    EXPECT_TRUE(HasColor(host.command, RGB(0, 0, 128))) << "navy after the click";
    EXPECT_FALSE(HasColor(host.command, RGB(255, 0, 0)));
}

// Add to Desktop saves an internet shortcut named after the link's text.
TEST_F(LinkTest, AddToDesktopSavesANamedInternetShortcut)
{
    char desktop[MAX_PATH] = "";
    ASSERT_TRUE(::SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOP, TRUE));
    // The file name is the link's text plus the extension. A file left from an earlier run is
    // removed first, or it would pass for a new one.
    std::string file = std::string(desktop) + "\\Zub home page.URL";
    ::DeleteFileA(file.c_str());
    // This writes to the real desktop folder. The results are collected first and checked after
    // the file has been deleted.
    BOOL added = host.link.AddToSpecialFolder(CSIDL_DESKTOP);
    bool exists = ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    // An internet shortcut is an INI file, so the address is read back with the profile functions;
    // the buffer stays empty if the entry is missing.
    char saved[512] = "";
    ::GetPrivateProfileStringA("InternetShortcut", "URL", "", saved, sizeof(saved), file.c_str());
    ::DeleteFileA(file.c_str());
    EXPECT_TRUE(added);
    EXPECT_TRUE(exists);
    EXPECT_STREQ(saved, kUrl);
}

}  // namespace
