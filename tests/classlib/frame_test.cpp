/*
 * Builds a complete frame window with two toolbars, a rebar, a dialog bar, a side bar, a status
 * bar and a list view, then checks it from outside through window rectangles, messages and control
 * states. Commands sent by menu, accelerator or button end in the frame's OnCommand, which records
 * their ids; button and menu states come from its OnUpdateCommand, driven by the ids a test sets.
 * The fixture creates and shows a new frame for each test. The last test makes its own frames,
 * because it compares one frame's saved bar state with what the next one loads.
 */
#include "CCmdUI.h"
#include "CControlBar.h"
#include "CDialogBar.h"
#include "CFrameWnd.h"
#include "CReBar.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CWinApp.h"
#include "GuiTestSupport.h"
#include "frame_test_res.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The plain kind of bar: a strip that paints its name, laid out on the left.
class LabelBar : public CControlBar {
public:
    // Left alignment makes the frame lay this bar out as a column beside the pane, below the bars
    // at the top.
    BOOL Create(HWND parent, UINT id)
    {
        return CreateBar(0, RegisterWndClass(0, ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW)), "Label",
                         WS_VISIBLE, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_GRIPPER, parent, id);
    }
    SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // The base class is asked without stretching, so it returns just the room for border and
        // gripper. The 24 by 24 pixels for the letter are added to that.
        SIZE margins = CControlBar::CalcFixedLayout(FALSE, bHorz);
        SIZE size = {margins.cx + 24, margins.cy + 24};
        // A stretched bar asks for far more height than a frame has, and the frame's layout limits
        // it to the space between the top bars and the status bar.
        if (bStretch)
            size.cy = 32767;
        return size;
    }
    void DoPaint(HDC dc) override
    {
        // The base class paints first, since anything it draws afterwards could cover the letter.
        CControlBar::DoPaint(dc);
        RECT rc;
        GetClientRect(&rc);
        ::SetBkMode(dc, TRANSPARENT);
        // The old font is selected back before returning, so the caller gets the DC as it was. The
        // stock font needs no deleting.
        HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::DrawTextA(dc, "B", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, old);
    }
};

// A frame with every kind of bar: the main toolbar on its own, a rebar with
// a second toolbar and a dialog bar as bands, a label bar on the left, the
// status bar and a list view as the pane.
class TestFrame : public CFrameWnd {
public:
    CToolBar m_toolbar;
    CReBar m_rebar;
    CToolBar m_secondBar;
    CDialogBar m_dialogBar;
    LabelBar m_labelBar;
    CStatusBar m_status;
    CWnd m_pane;

    // Command ids in the order they arrived. The tests compare the whole list, so a command
    // delivered twice shows up.
    std::vector<UINT> handled;
    // The ids that OnUpdateCommand greys and checks. A test sets them before the idle update or
    // the opening of a menu, because states change only then.
    UINT disabledId = 0;
    UINT checkedId = 0;
    const char* profile = nullptr;  // bar state saved at close under this name

protected:
    // Creation order matters for the layout: the toolbar made first lies above the rebar.
    // Returning -1 at any failed step makes the creation of the frame fail, and with it LoadFrame
    // in the fixture.
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // IDW_PANE_FIRST marks the window that receives whatever space the bars leave.
        if (!m_pane.CreateEx(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{}, m_hWnd,
                             IDW_PANE_FIRST))
            return -1;
        // The resource is loaded only if the window was created, since || stops at the first
        // failure.
        if (!m_toolbar.CreateEx(m_hWnd, TBSTYLE_FLAT,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                RECT{2, 2, 2, 2}, IDW_TOOLBAR) ||
            !m_toolbar.LoadToolBar(IDR_TEST_FRAME))
            return -1;
        if (!m_rebar.Create(m_hWnd, RBS_BANDBORDERS | RBS_VARHEIGHT,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                            IDW_REBAR))
            return -1;
        if (!m_secondBar.CreateEx(m_hWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                  RECT{}, IDW_TEST_SECOND_TOOLBAR) ||
            !m_secondBar.LoadToolBar(IDR_SECOND_TOOLBAR))
            return -1;
        if (!m_dialogBar.Create(m_hWnd, IDD_TEST_DIALOGBAR, CBRS_ALIGN_TOP, IDW_TEST_DIALOGBAR))
            return -1;
        // Both bars must already exist as windows, because the rebar takes finished bars as its
        // bands. The second toolbar gets the first band and the dialog bar the next.
        if (!m_rebar.AddBar(&m_secondBar) || !m_rebar.AddBar(&m_dialogBar))
            return -1;
        if (!m_labelBar.Create(m_hWnd, IDW_TEST_LABELBAR))
            return -1;
        // Three separators give three panes without command ids. The panes must exist before
        // SetPaneInfo can give panes 1 and 2 their widths of 90 and 110; pane 0 is left to
        // stretch.
        static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        if (!m_status.Create(m_hWnd) || !m_status.SetIndicators(indicators, 3))
            return -1;
        m_status.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 90);
        m_status.SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, 110);
        m_status.SetPaneText(2, "7 tasks");
        return 0;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        UINT id = LOWORD(wp);
        // The high word is 0 for a menu item or a button click and 1 for an accelerator; larger
        // values are other control notifications and go to the base class. Each id numbered from
        // ID_TEST_NEW to ID_TEST_MARK is recorded, so a new id placed in that range counts as
        // handled too.
        if (HIWORD(wp) <= 1 && id >= ID_TEST_NEW && id <= ID_TEST_MARK) {
            handled.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCommand(wp, lp);
    }
    BOOL OnUpdateCommand(CCmdUI* ui) override
    {
        // TRUE means the state has been decided here. An id set as both disabled and checked would
        // only be disabled, because this test comes first. Ids that match neither go to the base
        // class, which looks after the View menu's bar items.
        if (ui->m_nID == disabledId) {
            ui->Enable(FALSE);
            return TRUE;
        }
        if (ui->m_nID == checkedId) {
            ui->SetCheck(1);
            return TRUE;
        }
        return CFrameWnd::OnUpdateCommand(ui);
    }
    void OnClose() override
    {
        // The state must be saved before the base class runs, because closing destroys the frame
        // and its bars.
        if (profile)
            SaveBarState(profile);
        CFrameWnd::OnClose();
    }
};

RECT WindowRectIn(HWND hwnd, HWND parent)
{
    // The rectangle comes in screen coordinates. Mapping it as two points converts both corners
    // into the parent's client coordinates, so windows on different levels can be compared.
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool Overlap(const RECT& a, const RECT& b)
{
    // Rectangles that only share an edge do not intersect: one ending at 28 and one starting at 28
    // count as side by side.
    RECT both;
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

std::string PaneText(HWND status, int pane)
{
    char text[256] = "";
    // SB_GETTEXTA takes no buffer size, so the length is asked first. Up to 255 characters fit
    // with the terminator; a longer text is not read and gives an empty string.
    if (LOWORD(::SendMessageA(status, SB_GETTEXTLENGTHA, pane, 0)) < sizeof(text))
        ::SendMessageA(status, SB_GETTEXTA, pane, (LPARAM)text);
    return text;
}

class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // LoadFrame runs OnCreate, so all bars exist when it returns. The fixed size and the short
        // pumping let layout and painting settle before a test measures anything.
        ASSERT_TRUE(m_frame.LoadFrame(IDR_TEST_FRAME));
        ::SetWindowPos(m_frame, nullptr, 40, 40, 640, 420, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        ::UpdateWindow(m_frame);
        PumpMessagesFor(50);
    }
    void TearDown() override
    {
        // The closing test has destroyed the window already, and m_hWnd is then null.
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
    }

    // Every visible bar and the pane lie inside the client area and none
    // overlaps another; together they cover the client area's height.
    void ExpectTiledLayout()
    {
        RECT client;
        m_frame.GetClientRect(&client);
        // The second toolbar and the dialog bar are not listed: they lie inside the rebar and
        // would always overlap it.
        std::vector<std::pair<const char*, HWND>> parts = {
            {"toolbar", m_frame.m_toolbar}, {"rebar", m_frame.m_rebar},
            {"label bar", m_frame.m_labelBar}, {"status bar", m_frame.m_status},
            {"pane", m_frame.m_pane}};
        std::vector<std::pair<const char*, RECT>> shown;
        for (auto& [name, hwnd] : parts) {
            // A hidden bar keeps its old rectangle, which the others are free to cover.
            if (!::IsWindowVisible(hwnd))
                continue;
            RECT rc = WindowRectIn(hwnd, m_frame);
            SCOPED_TRACE(name);
            EXPECT_GE(rc.left, client.left);
            EXPECT_GE(rc.top, client.top);
            EXPECT_LE(rc.right, client.right);
            EXPECT_LE(rc.bottom, client.bottom);
            EXPECT_GT(rc.bottom - rc.top, 0);
            // Each part is compared with those accepted before it, so each pair is tested once.
            for (auto& [other, orc] : shown)
                EXPECT_FALSE(Overlap(rc, orc)) << "overlaps the " << other;
            shown.emplace_back(name, rc);
        }
        // The pane takes exactly what the bars leave.
        RECT pane = WindowRectIn(m_frame.m_pane, m_frame);
        // The expected pane starts as the whole client area and shrinks with each visible bar.
        // With the toolbar hidden, for example, top is the rebar's lower edge alone; with the
        // status bar hidden, bottom stays at the client height.
        int top = 0, bottom = client.bottom, left = 0;
        if (::IsWindowVisible(m_frame.m_toolbar))
            top = std::max<int>(top, WindowRectIn(m_frame.m_toolbar, m_frame).bottom);
        if (::IsWindowVisible(m_frame.m_rebar))
            top = std::max<int>(top, WindowRectIn(m_frame.m_rebar, m_frame).bottom);
        if (::IsWindowVisible(m_frame.m_status))
            bottom = WindowRectIn(m_frame.m_status, m_frame).top;
        if (::IsWindowVisible(m_frame.m_labelBar))
            left = WindowRectIn(m_frame.m_labelBar, m_frame).right;
        EXPECT_EQ(pane.top, top);
        EXPECT_EQ(pane.bottom, bottom);
        EXPECT_EQ(pane.left, left);
        EXPECT_EQ(pane.right, client.right);
    }

    TestFrame m_frame;
};

TEST_F(FrameTest, LoadsTitleMenuAcceleratorsAndIconFromItsResource)
{
    char title[64] = "";
    m_frame.GetWindowText(title, sizeof(title));
    // The title comes from the frame's resource string, and no document name or other text is
    // appended to it.
    EXPECT_STREQ(title, "Frame test window") << "string 128, nothing added";
    HMENU menu = ::GetMenu(m_frame);
    ASSERT_TRUE(menu);
    EXPECT_EQ(::GetMenuItemCount(menu), 3);
    EXPECT_TRUE(m_frame.m_hAccelTable);
    EXPECT_TRUE(m_frame.SendMessage(WM_GETICON, ICON_BIG));
    EXPECT_TRUE(::GetWindowLongPtrA(m_frame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    SaveWindowSnapshot(m_frame, "frame-with-bars");
}

TEST_F(FrameTest, BarsAndPaneTileTheClientAreaAlsoAfterHidingAndResizing)
{
    {
        SCOPED_TRACE("as created");
        ExpectTiledLayout();
    }
    // The toolbar created first lies above the rebar; the status bar at the
    // bottom; the label bar on the left between them.
    RECT toolbar = WindowRectIn(m_frame.m_toolbar, m_frame);
    RECT rebar = WindowRectIn(m_frame.m_rebar, m_frame);
    EXPECT_EQ(toolbar.top, 0);
    EXPECT_EQ(rebar.top, toolbar.bottom);
    RECT status = WindowRectIn(m_frame.m_status, m_frame);
    RECT client;
    m_frame.GetClientRect(&client);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GE(rebar.bottom - rebar.top, m_frame.m_dialogBar.m_sizeDefault.cy)
        << "the dialog bar's band fits";

    // The command toggles the bar, which was visible, so one message hides it and starts a new
    // layout.
    m_frame.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(::IsWindowVisible(m_frame.m_toolbar));
    ::SetWindowPos(m_frame, nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);
    {
        SCOPED_TRACE("toolbar hidden, frame resized");
        ExpectTiledLayout();
    }
    EXPECT_EQ(WindowRectIn(m_frame.m_rebar, m_frame).top, 0) << "the rebar moved up";

    // This time the bar is hidden by a direct call. The toolbar is still hidden, so the rebar is
    // the only bar left above the pane.
    m_frame.ShowControlBar(&m_frame.m_status, FALSE);
    ::SetWindowPos(m_frame, nullptr, 0, 0, 700, 480, SWP_NOMOVE | SWP_NOZORDER);
    {
        SCOPED_TRACE("status bar hidden too, frame larger");
        ExpectTiledLayout();
    }

    // The dialog bar's band starts a row of its own: the rebar grows and the
    // pane gives way.
    int before = WindowRectIn(m_frame.m_rebar, m_frame).bottom;
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    int index = m_frame.m_rebar.FindBand(m_frame.m_dialogBar);
    m_frame.m_rebar.SendMessage(RB_GETBANDINFOA, index, (LPARAM)&band);
    // The band's present style is read first and the break added to it, because writing RBBS_BREAK
    // alone would clear its other style bits. The rebar then needs a second row and reports its
    // new height, and the frame lays out again.
    band.fStyle |= RBBS_BREAK;
    m_frame.m_rebar.SendMessage(RB_SETBANDINFOA, index, (LPARAM)&band);
    PumpMessagesFor(50);
    EXPECT_GT(WindowRectIn(m_frame.m_rebar, m_frame).bottom, before);
    {
        SCOPED_TRACE("two rows of bands");
        ExpectTiledLayout();
    }
}

TEST_F(FrameTest, ToolbarHasTheButtonsOfTheWindresResource)
{
    CToolBar& bar = m_frame.m_toolbar;
    const UINT expected[] = {ID_TEST_NEW, ID_TEST_OPEN, ID_SEPARATOR, ID_TEST_DELETE,
                             ID_TEST_RUN, ID_SEPARATOR, ID_APP_ABOUT};
    ASSERT_EQ(bar.GetCount(), 7);
    // Counts the images of real buttons only. Separators use none, so the seven entries take
    // images 0 to 4: Delete is entry 3 but has image 2.
    int image = 0;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.GetItemID(i), expected[i]);
        UINT id, style;
        int img;
        bar.GetButtonInfo(i, id, style, img);
        if (expected[i] == ID_SEPARATOR) {
            EXPECT_TRUE(style & TBBS_SEPARATOR);
        } else {
            EXPECT_FALSE(style & TBBS_SEPARATOR);
            EXPECT_EQ(img, image++) << "images in button order";
        }
    }
    // The index counts separators as well, so Run is at 4 although it is the fourth real button.
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_RUN), 4);
    EXPECT_EQ(bar.m_sizeImage.cx, 16);
    EXPECT_EQ(bar.m_sizeImage.cy, 15);
    EXPECT_EQ(bar.SendMessage(TB_GETBITMAPFLAGS) >= 0, true);
    RECT first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    // With images 16 pixels wide this gives 16 + 7 = 23.
    EXPECT_EQ(first.right - first.left, 23) << "image width + 7";
    EXPECT_EQ(second.left, first.right);
    // A resource that is not there loads nothing.
    CToolBar other;
    // The bar's window is created successfully, so the failure that follows can only come from the
    // resource.
    ASSERT_TRUE(other.Create(m_frame, WS_CHILD | CBRS_TOP, 0xE8F0));
    EXPECT_FALSE(other.LoadToolBar(999));
    EXPECT_EQ(other.GetCount(), 0);
}

// One handler for the menu, the accelerator and the toolbar button, in the
// frame's toolbar and in a toolbar inside a rebar band.
TEST_F(FrameTest, CommandFromMenuAcceleratorAndToolbarReachesOneHandler)
{
    m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_NEW, 0), 0);  // as a menu sends it

    // The message is handed straight to the application's pre-translation, so no loop has to run.
    // It names the pane, where the key would arrive with the focus in the list, and the
    // accelerator must still reach the frame.
    MSG key = {m_frame.m_pane.m_hWnd, WM_KEYDOWN, VK_F3, 0x003D0001, 0, {0, 0}};
    CWinApp app;
    app.m_pMainWnd = &m_frame;
    EXPECT_TRUE(app.PreTranslateMessage(&key)) << "F3 is an accelerator";

    RECT rc;
    m_frame.m_toolbar.GetItemRect(m_frame.m_toolbar.CommandToIndex(ID_TEST_NEW), &rc);
    // The middle of the button in the toolbar's own client coordinates. Press and release use the
    // same point, because a toolbar sends its command only if the button is released where it was
    // pressed.
    LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    m_frame.m_toolbar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_frame.m_toolbar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMessagesFor(50);
    // One entry each from the menu message, the accelerator and the click. Fewer would mean a lost
    // command, more a doubled one.
    EXPECT_EQ(m_frame.handled, (std::vector<UINT>{ID_TEST_NEW, ID_TEST_NEW, ID_TEST_NEW}));

    m_frame.m_secondBar.GetItemRect(0, &rc);
    at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    m_frame.m_secondBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_frame.m_secondBar.SendMessage(WM_LBUTTONUP, 0, at);
    PumpMessagesFor(50);
    // The command starts in a toolbar that sits in a rebar band, and it still has to arrive at the
    // frame.
    EXPECT_EQ(m_frame.handled.back(), (UINT)ID_TEST_REFRESH) << "through the rebar";

    // A button of the dialog bar: its command goes to the frame, which leaves
    // it to the dialog manager.
    m_frame.m_dialogBar.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_MARK, BN_CLICKED),
                                    (LPARAM)m_frame.m_dialogBar.GetDlgItem(IDC_DIALOGBAR_BUTTON));
    EXPECT_EQ(m_frame.handled.back(), (UINT)ID_TEST_MARK);
    // The frame belongs to the fixture and outlives the local application object, so the link
    // between them is cut here.
    app.m_pMainWnd = nullptr;
}

TEST_F(FrameTest, UpdateHandlerGreysAndChecksButtonsAndMenuItems)
{
    m_frame.disabledId = ID_TEST_DELETE;
    m_frame.checkedId = ID_TEST_MARK;
    CWinApp app;
    app.m_pMainWnd = &m_frame;
    app.OnIdle(0);  // the idle update of the application's loop
    CToolBar& bar = m_frame.m_toolbar;
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_DELETE));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_OPEN)) << "no handler: unchanged";
    EXPECT_TRUE(m_frame.m_secondBar.SendMessage(TB_ISBUTTONCHECKED, ID_TEST_MARK));

    HMENU file = ::GetSubMenu(::GetMenu(m_frame), 0);
    HMENU view = ::GetSubMenu(::GetMenu(m_frame), 1);
    // Menu items get their states when their popup opens. The message is sent by hand to bring
    // that about without showing a menu; its low word is the popup's position and FALSE says it is
    // not the system menu.
    m_frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)file, MAKELPARAM(0, FALSE));
    m_frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)view, MAKELPARAM(1, FALSE));
    EXPECT_TRUE(::GetMenuState(file, ID_TEST_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(file, ID_TEST_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(view, ID_TEST_MARK, MF_BYCOMMAND) & MF_CHECKED);
    // The test frame has no answer for the two View items, so their check marks come from the base
    // class and follow the bars' visibility.
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);

    // A disabled command runs neither from its accelerator nor from its button.
    MSG key = {m_frame.m_pane.m_hWnd, WM_KEYDOWN, VK_DELETE, 0x01530001, 0, {0, 0}};
    // The return value is ignored on purpose. What counts is that the command is not recorded in
    // handled, whether or not the key was taken.
    app.PreTranslateMessage(&key);
    m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_DELETE, 0), (LPARAM)bar.m_hWnd);
    EXPECT_TRUE(m_frame.handled.empty());

    // Hiding the status bar takes its check mark away at the next opening.
    MSG shiftCtrlS = {m_frame.m_pane.m_hWnd, WM_KEYDOWN, 'S', 0x001F0001, 0, {0, 0}};
    // Accelerators with modifiers read Shift and Ctrl from the thread's key state, not from the
    // message. 0x80 marks a key as held down. The previous state is put back right after the call,
    // or later keys in this program would seem to have both held.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE saved[256];
    memcpy(saved, keys, sizeof(keys));
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    app.PreTranslateMessage(&shiftCtrlS);
    ::SetKeyboardState(saved);
    EXPECT_FALSE(::IsWindowVisible(m_frame.m_status)) << "Shift+Ctrl+S";
    m_frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)view, MAKELPARAM(1, FALSE));
    EXPECT_FALSE(::GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    app.m_pMainWnd = nullptr;
}

TEST_F(FrameTest, FlybyPromptAndToolTipsComeFromTheCommandStrings)
{
    HWND status = m_frame.m_status;
    // Stands in for the first idle time, which fills pane 0 with the ready message.
    m_frame.UpdateCommandStates();
    EXPECT_EQ(PaneText(status, 0), "Ready") << "the idle message from the first idle time on";
    HMENU file = ::GetSubMenu(::GetMenu(m_frame), 0);
    m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_DELETE, MF_STRING), (LPARAM)file);
    EXPECT_EQ(PaneText(status, 0), "Deletes the chosen tasks");
    EXPECT_EQ(PaneText(status, 2), "7 tasks") << "other panes keep their texts";
    // Flags of 0xFFFF together with a null menu are how Windows reports that the menu has closed.
    m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu closed
    EXPECT_EQ(PaneText(status, 0), "Ready");

    // The mouse over a toolbar button, then away from the bar.
    RECT rc;
    m_frame.m_toolbar.GetItemRect(m_frame.m_toolbar.CommandToIndex(ID_TEST_RUN), &rc);
    // Three pixels in from the corner lies inside the button. The mouse messages are sent
    // directly, so the real pointer does not matter.
    m_frame.m_toolbar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(PaneText(status, 0), "Runs the chosen tasks now");
    SaveWindowSnapshot(m_frame, "frame-flyby");
    m_frame.m_toolbar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(PaneText(status, 0), "Ready");

    // The tool tip text, asked in either character set.
    NMTTDISPINFOA ansi = {};
    // The request names the command in idFrom, as a tool tip control does for a toolbar button.
    // The frame answers by setting lpszText in the same structure, so the text is read from there
    // after the call.
    ansi.hdr = {m_frame.m_toolbar.m_hWnd, ID_TEST_RUN, TTN_GETDISPINFOA};
    m_frame.SendMessage(WM_NOTIFY, 0, (LPARAM)&ansi);
    EXPECT_STREQ(ansi.lpszText, "Run");
    NMTTDISPINFOW wide = {};
    wide.hdr = {m_frame.m_toolbar.m_hWnd, ID_APP_ABOUT, TTN_GETDISPINFOW};
    m_frame.SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    EXPECT_STREQ(wide.lpszText, L"About");
}

TEST_F(FrameTest, StatusBarPanesHoldTheirTextsSideBySide)
{
    CStatusBar& bar = m_frame.m_status;
    ASSERT_EQ(bar.GetCount(), 3);
    bar.SetPaneText(1, "second");
    EXPECT_EQ(PaneText(bar, 1), "second");
    char text[8];
    EXPECT_EQ(bar.GetPaneText(1, text, sizeof(text)), 6);
    // Four bytes hold three characters of "7 tasks" and the terminator, and the return value
    // counts the characters copied.
    EXPECT_EQ(bar.GetPaneText(2, text, 4), 3) << "cut to the buffer";
    RECT panes[3];
    for (int i = 0; i < 3; ++i)
        bar.GetItemRect(i, &panes[i]);
    EXPECT_LE(panes[0].right, panes[1].left);
    EXPECT_LE(panes[1].right, panes[2].left);
    RECT client;
    bar.GetClientRect(&client);
    EXPECT_GT(panes[0].right - panes[0].left, 0) << "the first pane stretches";
    // Panes 1 and 2 have fixed widths, so the first pane gets the rest of the bar and is wider
    // than the last one's 110.
    EXPECT_GT(panes[0].right - panes[0].left, panes[2].right - panes[2].left);
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 40);
    bar.GetItemRect(1, &panes[1]);
    // The tolerance of 8 allows for the borders and spacing that the control adds around a pane's
    // text width.
    EXPECT_NEAR(panes[1].right - panes[1].left, 40, 8);
    RECT wider;
    bar.GetItemRect(0, &wider);
    // Pane 1 went from 90 to 40, and the freed width of about 50 goes to the stretching pane.
    EXPECT_GT(wider.right - wider.left, panes[0].right - panes[0].left) << "pane 0 took the rest";
    // An empty list is refused before anything is changed, so the three panes remain.
    EXPECT_FALSE(bar.SetIndicators(nullptr, 0));
    EXPECT_EQ(bar.GetCount(), 3) << "unchanged";
}

TEST_F(FrameTest, CloseDestroysTheMainFrameAndEndsTheLoop)
{
    CWinApp app;
    app.m_pMainWnd = &m_frame;
    MSG msg;
    // A quit message left from an earlier test would satisfy the check below, so the queue is
    // cleared of them first.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    m_frame.SendMessage(WM_COMMAND, ID_APP_EXIT);
    // The window need not be gone when the command returns. Messages are pumped until it is, for
    // at most two seconds.
    PumpMessagesUntil([&] { return m_frame.m_hWnd == nullptr; }, 2000);
    EXPECT_EQ(m_frame.m_hWnd, nullptr);
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The frame removes itself from the application when it goes, so no pointer to a destroyed
    // window stays behind.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// The gallery's picture of the frame with its File menu open.
TEST_F(FrameTest, MenuOpensOverTheFrame)
{
    HMENU file = ::GetSubMenu(::GetMenu(m_frame), 0);
    RECT item;
    // The item's rectangle is in screen coordinates, as TrackPopupMenu expects, so the popup can
    // open right below its menu title.
    ASSERT_TRUE(::GetMenuItemRect(m_frame, ::GetMenu(m_frame), 0, &item));
    bool shown = false;
    // TrackPopupMenu does not return while the menu is open, so the steps are prepared first and
    // run inside its loop. The first step returns false until the popup is visible; "#32768" is
    // the window class of menus. The second closes the menu, which lets the call return.
    TimedSteps steps({[&] {
                          HWND popup = ::FindWindowA("#32768", nullptr);
                          if (!popup || !::IsWindowVisible(popup))
                              return false;
                          shown = true;
                          RECT frame, menu;
                          ::GetWindowRect(m_frame, &frame);
                          ::GetWindowRect(popup, &menu);
                          RECT both;
                          ::UnionRect(&both, &frame, &menu);
                          SaveScreenSnapshot(both, "frame-menu-open");
                          return true;
                      },
                      [&] {
                          ::EndMenu();
                          return true;
                      }},
                     50);
    ::TrackPopupMenu(file, TPM_LEFTALIGN | TPM_TOPALIGN, item.left, item.bottom, 0, m_frame,
                     nullptr);
    EXPECT_TRUE(shown);
}

// Bar visibility survives the frame: saved at close under the profile key,
// read back by a new frame.
TEST(FrameBarStateTest, VisibilityOfEachBarSurvivesCloseAndNewFrame)
{
    // A scratch profile key of this test alone.
    std::string key = "Software\\ZubTest\\FrameBarState-" + std::to_string(::GetCurrentProcessId()) +
                      "-" + std::to_string(::GetTickCount());
    CWinApp app;
    // Bar states are stored under this key, so it is set before the first frame closes. One
    // application object serves both frames and thus both use the same key.
    app.SetProfileKey(key.c_str());
    {
        TestFrame frame;
        frame.profile = "ToolBar";
        ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME));
        frame.ShowWindow(SW_SHOW);
        // One bar directly on the frame and one inside a rebar band are hidden, so both kinds are
        // saved as hidden.
        frame.ShowControlBar(&frame.m_status, FALSE);
        frame.ShowControlBar(&frame.m_secondBar, FALSE);
        frame.SendMessage(WM_CLOSE);
        EXPECT_EQ(frame.m_hWnd, nullptr);
    }
    HKEY summary = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, (key + "\\ToolBar-Summary").c_str(), 0, KEY_READ,
                              &summary),
              ERROR_SUCCESS);
    DWORD bars = 0, size = sizeof(bars);
    ::RegQueryValueExA(summary, "Bars", nullptr, nullptr, (BYTE*)&bars, &size);
    ::RegCloseKey(summary);
    EXPECT_EQ(bars, 6u) << "toolbar, status, rebar, dialog bar, second toolbar, label bar";
    // Going past the six bars also shows that no extra entry was written: numbers 0 to 5 must open
    // and 6 to 9 must not.
    for (DWORD i = 0; i < 10; ++i) {
        HKEY bar = nullptr;
        LONG rc = ::RegOpenKeyExA(HKEY_CURRENT_USER,
                                  (key + "\\ToolBar-Bar" + std::to_string(i)).c_str(), 0, KEY_READ,
                                  &bar);
        EXPECT_EQ(rc == ERROR_SUCCESS, i < bars) << i;
        if (bar)
            ::RegCloseKey(bar);
    }
    {
        TestFrame frame;
        ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME));
        // This frame is never shown, and IsWindowVisible is false for a child of a hidden window.
        // The checks below therefore ask each bar's IsVisible for its own state.
        EXPECT_TRUE(::IsWindowVisible(frame.m_status) || !::IsWindowVisible(frame));
        EXPECT_TRUE(frame.LoadBarState("ToolBar"));
        // The new frame starts with its bars visible, so these two being hidden shows that the
        // saved state was applied.
        EXPECT_FALSE(frame.m_status.IsVisible());
        EXPECT_FALSE(frame.m_secondBar.IsVisible());
        EXPECT_TRUE(frame.m_toolbar.IsVisible());
        EXPECT_TRUE(frame.m_dialogBar.IsVisible());
        int band = frame.m_rebar.FindBand(frame.m_secondBar);
        ASSERT_GE(band, 0);
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE;
        frame.m_rebar.SendMessage(RB_GETBANDINFOA, band, (LPARAM)&info);
        // Without this the rebar would keep an empty band where the hidden toolbar was.
        EXPECT_TRUE(info.fStyle & RBBS_HIDDEN) << "its band is hidden with it";
        EXPECT_FALSE(frame.LoadBarState("Other")) << "nothing saved under that name";
        frame.DestroyWindow();
    }
    // Removes the whole scratch key, and fails if nothing was stored under it.
    EXPECT_EQ(::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()), ERROR_SUCCESS);
}

}  // namespace
