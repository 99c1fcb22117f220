// The dialog controls on a real dialog, in both looks: the check-box list's
// mask, clicks and keys; the flat header's dividers; the pseudo edit frame
// around its edits and spin; the dialog toolbar's layout, images, looks,
// clicks and tool tips. Everything is read back from the windows and the
// screen.
#include "CCheckLst.h"
#include "CDialog.h"
#include "GuiTestSupport.h"
#include "TestCanvas.h"
#include "HlsColor.h"
#include "XDialogToolBar.h"
#include "XHeaderCtrl.h"
#include "XPseudoEditCtrl.h"
#include "XXPTheme.h"
#include "dialog_controls_test_res.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

enum : WORD {
    IDC_CHECKS = 101,
    IDC_LIST = 102,
    IDC_HOUR = 103,
    IDC_MINUTE = 104,
    IDC_SPIN = 105,
    IDC_COLON = 106,
    IDC_FRAME = 107,
    IDC_STRIP = 108,
    IDC_XPSTRIP = 109,
};

const UINT kCommands[3] = {ID_DLGCTRL_NEW, ID_DLGCTRL_EDIT, ID_DLGCTRL_DELETE};
const UINT kTips[3] = {IDS_DLGCTRL_TIP1, IDS_DLGCTRL_TIP2, IDS_DLGCTRL_TIP3};
// The colours of the three images' squares, left to right.
const COLORREF kImageColors[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

// Pumps messages through the pre-translation of the dialog's controls, as the
// library's message loops do, so that the strip relays the mouse to its tips.
bool PumpTranslatedUntil(HWND root, const std::function<bool()>& done, DWORD timeoutMs)
{
    return PumpMessagesUntil(done, timeoutMs, [root](MSG& msg) {
        return CWnd::WalkPreTranslateTree(root, &msg) != FALSE;
    });
}

// The header decides as the Terminal's windows do: flat unless the header
// class is drawn by a visual style.
bool HeaderIsThemed(HWND header)
{
    XXPTheme theme;
    bool themed = theme.OpenThemeData(header, L"HEADER") && theme.IsAppThemed();
    theme.CloseThemeData();
    return themed;
}

// A dialog with a check-box list, a list whose header goes flat, a time
// frame with two edits and a spin, and two button strips: plain, and in the
// XP look with a frame.
class ControlsHost : public CDialog {
public:
    ControlsHost() : CDialog(MakeTemplate(), nullptr) {}
    CCheckLst checks;
    CWnd list;
    XHeaderCtrl header;
    XPseudoEditCtrl frame;
    CSpinButtonCtrl spin;
    XDialogToolBar strip, xpStrip;
    bool headerThemed = false;
    std::vector<WPARAM> commands;
    int stripResult = -1, xpStripResult = -1;

protected:
    // A common control at a place given in dialog units.
    HWND CreateChild(const char* className, DWORD style, RECT rc, WORD id)
    {
        ::MapDialogRect(m_hWnd, &rc);
        return ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, m_hWnd,
                                 (HMENU)(UINT_PTR)id, ::GetModuleHandleA(nullptr), nullptr);
    }
    BOOL OnInitDialog() override
    {
        HWND first = CreateChild(WC_LISTVIEWA, WS_BORDER | WS_TABSTOP | LVS_REPORT,
                                 RECT{7, 7, 97, 103}, IDC_CHECKS);
        ::SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        CreateChild(WC_LISTVIEWA, WS_BORDER | WS_TABSTOP | LVS_REPORT, RECT{104, 7, 273, 67},
                    IDC_LIST);
        // The spin lies above the frame, as the edits do.
        HWND spinWnd = CreateChild(UPDOWN_CLASSA, UDS_ARROWKEYS, RECT{150, 76, 159, 88}, IDC_SPIN);
        ::SetWindowPos(spinWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        checks.SubclassDlgItem(IDC_CHECKS, m_hWnd);
        list.SubclassDlgItem(IDC_LIST, m_hWnd);
        frame.SubclassDlgItem(IDC_FRAME, m_hWnd);
        spin.SubclassDlgItem(IDC_SPIN, m_hWnd);
        strip.SubclassDlgItem(IDC_STRIP, m_hWnd);
        xpStrip.SubclassDlgItem(IDC_XPSTRIP, m_hWnd);

        checks.LoadItems(7, IDS_DLGCTRL_DAY1);
        checks.SetCheckMask(0x1F);

        const char* titles[] = {"Task", "Next run", "Last run"};
        const int widths[] = {60, 80, 50};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<char*>(titles[i]);
            column.cx = widths[i];
            list.SendMessage(LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)&column);
        }
        HWND headerWnd = (HWND)list.SendMessage(LVM_GETHEADER);
        headerThemed = HeaderIsThemed(headerWnd);
        if (!headerThemed)
            header.SubclassWindow(headerWnd);
        const char* rows[] = {"Backup", "Mail digest", "Shut down"};
        for (int i = 0; i < 3; ++i) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(rows[i]);
            list.SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
        }

        ::SetDlgItemTextA(m_hWnd, IDC_HOUR, "12");
        ::SetDlgItemTextA(m_hWnd, IDC_MINUTE, "45");
        frame.PlaceSpin(&spin);

        // Strips of exact pixel sizes: 22 pixels high, and 24 with a frame.
        RECT rc;
        ::GetWindowRect(strip, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        strip.SetWindowPos(nullptr, rc.left, rc.top, 150, 22, SWP_NOZORDER);
        ::GetWindowRect(xpStrip, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        xpStrip.SetWindowPos(nullptr, rc.left, rc.top, 150, 24, SWP_NOZORDER);
        strip.m_pOwner = this;
        xpStrip.m_pOwner = this;
        xpStrip.m_bXPLook = TRUE;
        xpStrip.m_bBorder = TRUE;
        stripResult = strip.SetButtons(3, IDB_DLGCTRL_STRIP, kCommands, kTips, 16, 15);
        xpStripResult = xpStrip.SetButtons(3, IDB_DLGCTRL_STRIP, kCommands, kTips, 16, 15);
        return TRUE;
    }
    // The ':' between the time edits lies inside the frame: it takes the
    // field's colours, as the time dialogs give it.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override
    {
        if (::GetDlgCtrlID(control) == IDC_COLON) {
            ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            return ::GetSysColorBrush(COLOR_WINDOW);
        }
        return CDialog::OnCtlColor(dc, control, ctlColorMsg);
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        if (lp == 0)
            commands.push_back(wp);
        return TRUE;
    }

private:
    static const DLGTEMPLATE* MakeTemplate()
    {
        static MemoryDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER,
                                      280, 160, "Dialog controls");
        static bool made = false;
        if (!made) {
            made = true;
            // The lists and the spin are made at initialisation. The time
            // edits lie above their frame, which comes after them.
            t.AddItem(ES_CENTER | ES_NUMBER | WS_TABSTOP, 107, 78, 14, 9, IDC_HOUR, kEditClass, "");
            t.AddItem(SS_CENTER, 121, 78, 5, 9, IDC_COLON, kStaticClass, ":");
            t.AddItem(ES_CENTER | ES_NUMBER | WS_TABSTOP, 126, 78, 14, 9, IDC_MINUTE, kEditClass, "");
            t.AddItem(0, 104, 75, 60, 14, IDC_FRAME, kStaticClass, "");
            t.AddItem(SS_LEFT, 104, 100, 100, 14, IDC_STRIP, kStaticClass, "");
            t.AddItem(SS_LEFT, 104, 124, 100, 14, IDC_XPSTRIP, kStaticClass, "");
        }
        return t.Get();
    }
};

class DialogControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::InitCommonControls();
        // The cursor away from where the dialog comes up: no button is hot
        // before a test moves the mouse.
        ::SetCursorPos(0, 0);
        ASSERT_TRUE(host.Create());
        ::ShowWindow(host, SW_SHOW);
        ::SetForegroundWindow(host);
        ::UpdateWindow(host);
        PumpMessagesFor(200);
    }
    void TearDown() override { host.DestroyWindow(); }
    ControlsHost host;
};


// ---- the check-box list --------------------------------------------------

std::string ItemText(const CCheckLst& list, int item)
{
    char text[64];
    list.GetItemText(item, 0, text, sizeof(text));
    return text;
}

// A point on an item's check box, found by the list's own hit test.
POINT CheckBoxPoint(const CCheckLst& list, int item)
{
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    list.SendMessage(LVM_GETITEMRECT, (WPARAM)item, (LPARAM)&bounds);
    for (int x = bounds.left; x < bounds.left + 40; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = POINT{x, (bounds.top + bounds.bottom) / 2};
        if (list.SendMessage(LVM_HITTEST, 0, (LPARAM)&hit) == item &&
            (hit.flags & LVHT_ONITEMSTATEICON))
            return hit.pt;
    }
    return POINT{-1, -1};
}

void Click(HWND hwnd, POINT pt)
{
    // The button-up waits in the queue, for a control that watches for a
    // drag after the button went down.
    ::PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PumpMessagesFor(50);
}

// A key as the message loop delivers it: down, its character, up.
void TypeKey(HWND hwnd, UINT key, UINT ch)
{
    UINT scan = ::MapVirtualKeyA(key, 0);
    ::SendMessageA(hwnd, WM_KEYDOWN, key, MAKELPARAM(1, scan));
    if (ch)
        ::SendMessageA(hwnd, WM_CHAR, ch, MAKELPARAM(1, scan));
    ::SendMessageA(hwnd, WM_KEYUP, key, MAKELPARAM(1, scan | 0xC000));
}

TEST_F(DialogControlsTest, CheckListLoadsItsTextsAsAOneColumnCheckList)
{
    CCheckLst& list = host.checks;
    ASSERT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(ItemText(list, 0), "Monday");
    EXPECT_EQ(ItemText(list, 6), "Sunday");
    LONG_PTR style = ::GetWindowLongPtrA(list, GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(style & LVS_NOCOLUMNHEADER);
    EXPECT_TRUE(style & LVS_SINGLESEL);
    EXPECT_TRUE(list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNWIDTH, 0), 100);
    EXPECT_EQ(list.GetCheckMask(), 0x1Fu);
    SaveWindowSnapshot(host, "dialog-controls");
}

TEST_F(DialogControlsTest, CheckMaskRoundTrips)
{
    CCheckLst& list = host.checks;
    for (DWORD mask : {0x7Fu, 0x00u, 0x55u, 0x2Au, 0x01u, 0x40u}) {
        SCOPED_TRACE(mask);
        list.SetCheckMask(mask);
        EXPECT_EQ(list.GetCheckMask(), mask);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(list.GetCheck(i), (BOOL)((mask >> i) & 1)) << "item " << i;
    }
    // Bits beyond the seven items are not kept.
    list.SetCheckMask(0xFFFFFFFFu);
    EXPECT_EQ(list.GetCheckMask(), 0x7Fu);
    EXPECT_EQ(list.GetCheckMask(), 127u);
    list.SetCheck(2, FALSE);
    EXPECT_EQ(list.GetCheckMask(), 123u);
}

TEST_F(DialogControlsTest, ClickOnTheBoxAndSpaceEachToggleOnce)
{
    CCheckLst& list = host.checks;
    list.SetCheckMask(0x7F);
    POINT box = CheckBoxPoint(list, 2);
    ASSERT_GE(box.x, 0) << "no check box found on item 2";
    Click(list, box);
    EXPECT_EQ(list.GetCheckMask(), 123u) << "a click on the third box unchecks it";
    ::SetFocus(list);
    list.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    TypeKey(list, VK_SPACE, ' ');
    PumpMessagesFor(50);
    EXPECT_EQ(list.GetCheckMask(), 127u) << "Space checks the focused item again";
    TypeKey(list, VK_SPACE, ' ');
    PumpMessagesFor(50);
    EXPECT_EQ(list.GetCheckMask(), 123u) << "and unchecks it, once per press";
    // A lone Space character (no key-down before it) still toggles once.
    list.SendMessage(WM_CHAR, ' ', 1);
    EXPECT_EQ(list.GetCheckMask(), 127u);
    SaveWindowSnapshot(host, "check-list-focused");
}

TEST_F(DialogControlsTest, LettersNeitherToggleNorMoveTheSelection)
{
    CCheckLst& list = host.checks;
    ::SetFocus(list);
    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    DWORD before = list.GetCheckMask();
    for (char c : std::string("SsWmT")) {
        SCOPED_TRACE(c);
        TypeKey(list, (UINT)::toupper((unsigned char)c), (UINT)c);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
        EXPECT_EQ(list.GetCheckMask(), before);
    }
}

// More items than the mask and the text buffers hold are cut to twelve; a
// text longer than 30 characters is cut to 30.
TEST_F(DialogControlsTest, CheckListKeepsToTwelveItemsOfThirtyCharacters)
{
    CCheckLst& list = host.checks;
    EXPECT_EQ(list.LoadItems(20, IDS_DLGCTRL_DAY1), CCheckLst::kMaxItems);
    EXPECT_EQ(list.GetItemCount(), 12);
    EXPECT_EQ(ItemText(list, 11), "May");
    EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNWIDTH, 1), 0) << "still one column";
    list.SetCheckMask(0xFFFFFFFFu);
    EXPECT_EQ(list.GetCheckMask(), 0xFFFu);
    EXPECT_EQ(list.LoadItems(1, IDS_DLGCTRL_LONG), 1);
    EXPECT_EQ(ItemText(list, 0), std::string("Ask before a task is deleted from the schedule", 30));
    EXPECT_EQ(list.LoadItems(-3, IDS_DLGCTRL_DAY1), 0);
    EXPECT_EQ(list.GetCheckMask(), 0u);
}

// ---- the flat header ------------------------------------------------------

// The header with the flat look attached, whatever the theme: the look is the
// same in both.
class FlatHeaderTest : public DialogControlsTest {
protected:
    void SetUp() override
    {
        DialogControlsTest::SetUp();
        if (!host.header.m_hWnd) {
            ASSERT_TRUE(host.header.SubclassWindow((HWND)host.list.SendMessage(LVM_GETHEADER)));
        }
        Repaint();
    }
    void Repaint()
    {
        ::RedrawWindow(host.header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessagesFor(50);
    }
    // Checks an etched divider (shadow, then highlight) at x.
    void ExpectDividerAt(int x)
    {
        SCOPED_TRACE(x);
        const int y = kRow;
        EXPECT_EQ(ClientPixel(host.header, x, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(ClientPixel(host.header, x - 1, y), ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(ClientPixel(host.header, x - 2, y), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(ClientPixel(host.header, x - 3, y), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(ClientPixel(host.header, x + 1, y), ::GetSysColor(COLOR_BTNFACE));
    }
    void ExpectNoDividerAt(int x)
    {
        SCOPED_TRACE(x);
        bool etched = ClientPixel(host.header, x, kRow) == ::GetSysColor(COLOR_BTNHIGHLIGHT) &&
                      ClientPixel(host.header, x - 1, kRow) == ::GetSysColor(COLOR_BTNSHADOW);
        EXPECT_FALSE(etched);
    }
    // A row above the column titles' letters.
    static constexpr int kRow = 3;
};

TEST_F(FlatHeaderTest, DrawsEtchedDividersAndAFlatFrame)
{
    RECT rc;
    ::GetClientRect(host.header, &rc);
    ExpectDividerAt(60);
    ExpectDividerAt(140);
    ExpectDividerAt(190);
    // Highlight on top, shadow at the bottom, the face inside them.
    EXPECT_EQ(ClientPixel(host.header, 30, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ClientPixel(host.header, rc.right - 1, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ClientPixel(host.header, 30, rc.bottom - 1), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ClientPixel(host.header, 30, 1), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ClientPixel(host.header, 30, rc.bottom - 2), ::GetSysColor(COLOR_BTNFACE));
    SaveWindowSnapshot(host.list, "flat-header");
}

TEST_F(FlatHeaderTest, DividersFollowReorderedColumns)
{
    int order[3] = {2, 0, 1};
    ASSERT_TRUE(host.list.SendMessage(LVM_SETCOLUMNORDERARRAY, 3, (LPARAM)order));
    Repaint();
    ExpectDividerAt(50);
    ExpectDividerAt(110);
    ExpectDividerAt(190);
    ExpectNoDividerAt(60);
    ExpectNoDividerAt(140);
    SaveWindowSnapshot(host.list, "flat-header-reordered");
}

TEST_F(FlatHeaderTest, MoreColumnsThanItPaintsAreLeftToTheHeader)
{
    // Twelve columns of 15 pixels: the first ten dividers are repainted.
    for (int i = 0; i < 3; ++i)
        host.list.SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)i, 15);
    for (int i = 3; i < 12; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>("x");
        column.cx = 15;
        host.list.SendMessage(LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)&column);
    }
    ASSERT_EQ(host.header.GetItemCount(), 12);
    Repaint();
    for (int i = 1; i <= XHeaderCtrl::kMaxColumns; ++i)
        ExpectDividerAt(15 * i);
}

// The Terminal's rule: flat in the classic look, the visual style's own
// header when themed.
TEST_F(DialogControlsTest, HeaderGoesFlatOnlyWithoutAVisualStyle)
{
    int theme = ExpectedThemeActive();
    if (theme < 0)
        GTEST_SKIP() << "run by the harness, which sets the theme";
    EXPECT_EQ(host.headerThemed, theme == 1);
    EXPECT_EQ(host.header.m_hWnd != nullptr, theme == 0);
    SaveWindowSnapshot(host.list, "header");
}

// ---- the pseudo edit frame -------------------------------------------------

TEST_F(DialogControlsTest, PseudoEditFrameDrawsAnEditFrameAroundItsControls)
{
    ::RedrawWindow(host, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessagesFor(100);
    RECT rc;
    host.frame.GetClientRect(&rc);
    const int r = rc.right - 1, b = rc.bottom - 1;
    XXPTheme theme;
    bool themed = theme.OpenThemeData(host.frame, L"EDIT") && theme.IsAppThemed() &&
                  theme.IsThemeActive();
    if (ExpectedThemeActive() >= 0) {
        EXPECT_EQ(themed, ExpectedThemeActive() == 1);
    }
    if (themed) {
        COLORREF border = XPseudoEditCtrl::kDefaultBorder;
        COLORREF styled = border;
        if (SUCCEEDED(theme.GetThemeColor(1, 1, 3801, &styled)))
            border = styled;
        for (POINT pt : {POINT{0, 0}, POINT{r, 0}, POINT{0, b}, POINT{r, b}, POINT{r / 2, 0}})
            EXPECT_EQ(ClientPixel(host.frame, pt.x, pt.y), border) << pt.x << "," << pt.y;
        EXPECT_EQ(ClientPixel(host.frame, 1, 1), ::GetSysColor(COLOR_WINDOW));
    } else {
        EXPECT_EQ(ClientPixel(host.frame, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(ClientPixel(host.frame, r, b), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(ClientPixel(host.frame, 1, 1), ::GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(ClientPixel(host.frame, r - 1, b - 1), ::GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(ClientPixel(host.frame, 2, 2), ::GetSysColor(COLOR_WINDOW));
    }
    theme.CloseThemeData();
    // The edits inside stay visible, even when the frame alone paints again:
    // their digits are on the screen.
    ::RedrawWindow(host.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HWND hour = ::GetDlgItem(host, IDC_HOUR);
    RECT edit;
    ::GetClientRect(hour, &edit);
    int ink = 0;
    for (int y = 0; y < edit.bottom; ++y)
        for (int x = 0; x < edit.right; ++x)
            if (ClientPixel(hour, x, y) == ::GetSysColor(COLOR_WINDOWTEXT))
                ++ink;
    EXPECT_GT(ink, 5);
    SaveWindowSnapshot(host, "pseudo-edit");
}

TEST_F(DialogControlsTest, PlaceSpinPutsTheSpinInsideTheFramesRightEdge)
{
    RECT before;
    host.spin.GetWindowRect(&before);
    host.frame.PlaceSpin(nullptr);  // nothing happens
    host.frame.PlaceSpin(&host.spin);
    RECT frame, spin;
    host.frame.GetWindowRect(&frame);
    host.spin.GetWindowRect(&spin);
    EXPECT_EQ(spin.right - spin.left, before.right - before.left) << "the width is kept";
    EXPECT_EQ(spin.right, frame.right - 2);
    EXPECT_EQ(spin.top, frame.top + 2);
    EXPECT_EQ(spin.bottom, frame.bottom - 2);
}

// ---- the dialog toolbar ------------------------------------------------------

// The bounding box of one colour inside a rectangle of a window's client
// area, read from the screen.
RECT BoxOf(HWND hwnd, const RECT& area, COLORREF color)
{
    RECT box = {area.right, area.bottom, -1, -1};
    HDC dc = ::GetDC(hwnd);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (::GetPixel(dc, x, y) == color) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    ::ReleaseDC(hwnd, dc);
    return box;
}

POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The mouse as a person moves it: the cursor goes there, and the strip gets
// the move.
void MouseTo(XDialogToolBar& strip, POINT pt)
{
    POINT screen = pt;
    ::ClientToScreen(strip, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageA(strip, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

void Press(XDialogToolBar& strip, POINT pt)
{
    MouseTo(strip, pt);
    ::SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

void Release(XDialogToolBar& strip, POINT pt)
{
    ::SendMessageA(strip, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

TEST_F(DialogControlsTest, StripLaysOutSquareButtonsFromTheRightWithTheirImages)
{
    XDialogToolBar& strip = host.strip;
    ASSERT_EQ(host.stripResult, 0);
    ASSERT_EQ(strip.GetButtonCount(), 3);
    EXPECT_EQ(strip.GetButtonSize(), 21) << "a 22-pixel strip";
    for (int k = 0; k < 3; ++k) {
        RECT rc = strip.GetButtonRect(k);
        EXPECT_EQ(rc.right, 150 - 21 * k);
        EXPECT_EQ(rc.left, 150 - 21 * (k + 1));
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.bottom, 22);
        // The caller's button i sits at position 2 - i.
        EXPECT_EQ(strip.GetButton(k).commandId, kCommands[2 - k]);
        EXPECT_EQ(strip.GetButton(k).toolTipId, kTips[2 - k]);
    }
    EXPECT_EQ(strip.HitTest(POINT{149, 10}), 0);
    EXPECT_EQ(strip.HitTest(POINT{129, 10}), 0);
    EXPECT_EQ(strip.HitTest(POINT{128, 10}), 1);
    EXPECT_EQ(strip.HitTest(POINT{88, 10}), 2);
    EXPECT_EQ(strip.HitTest(POINT{87, 10}), 2);
    EXPECT_EQ(strip.HitTest(POINT{86, 10}), -1) << "left of the buttons";
    EXPECT_EQ(strip.HitTest(POINT{150, 10}), -1) << "right of the client area";
    // Image i on the i-th button from the left, centred, the magenta gone.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT button = strip.GetButtonRect(2 - i);
        RECT box = BoxOf(strip, button, kImageColors[i]);
        EXPECT_EQ(box.left, button.left + 2 + 3);
        EXPECT_EQ(box.top, 3 + 3);
        EXPECT_EQ(box.right - box.left, 10);
        EXPECT_EQ(box.bottom - box.top, 9);
        for (int other = 0; other < 3; ++other)
            if (other != i) {
                EXPECT_LT(BoxOf(strip, button, kImageColors[other]).right, 0);
            }
        EXPECT_LT(BoxOf(strip, button, RGB(255, 0, 255)).right, 0) << "transparent colour";
    }
    // The framed strip: buttons inside the frame, one pixel in.
    XDialogToolBar& framed = host.xpStrip;
    ASSERT_EQ(host.xpStripResult, 0);
    EXPECT_EQ(framed.GetButtonSize(), 22);
    RECT rc = framed.GetButtonRect(0);
    EXPECT_EQ(rc.right, 149);
    EXPECT_EQ(rc.left, 127);
    EXPECT_EQ(ClientPixel(framed, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ClientPixel(framed, 149, 23), ::GetSysColor(COLOR_BTNSHADOW)) << "XP look";
    SaveWindowSnapshot(host, "dialog-toolbar");
}

TEST_F(DialogControlsTest, SetButtonsRefusesBadCountsAndAMissingBitmap)
{
    XDialogToolBar& strip = host.strip;
    UINT ids[21] = {};
    EXPECT_EQ(strip.SetButtons(21, IDB_DLGCTRL_STRIP, ids, ids, 16, 15), 1);
    EXPECT_EQ(strip.GetButtonCount(), 0);
    EXPECT_EQ(strip.SetButtons(0, IDB_DLGCTRL_STRIP, ids, ids, 16, 15), 1);
    EXPECT_EQ(strip.SetButtons(-1, IDB_DLGCTRL_STRIP, ids, ids, 16, 15), 1);
    EXPECT_EQ(strip.SetButtons(2, 0, kCommands, kTips, 16, 15), 2);
    EXPECT_EQ(strip.GetButtonCount(), 0);
    // The earlier buttons are gone from the screen as well.
    ::UpdateWindow(strip);
    RECT all;
    strip.GetClientRect(&all);
    for (COLORREF color : kImageColors)
        EXPECT_LT(BoxOf(strip, all, color).right, 0);
    // No buttons: clicks run nothing.
    Press(strip, POINT{140, 10});
    Release(strip, POINT{140, 10});
    EXPECT_TRUE(host.commands.empty());
    // Twenty is the most, and a bitmap that does not exist leaves the
    // buttons without images.
    EXPECT_EQ(strip.SetButtons(20, 9999, ids, ids, 16, 15), 0);
    EXPECT_EQ(strip.GetButtonCount(), 20);
    EXPECT_EQ(strip.SetButtons(3, IDB_DLGCTRL_STRIP, kCommands, kTips, 16, 15), 0);
    EXPECT_EQ(strip.GetButtonCount(), 3);
}

TEST_F(DialogControlsTest, HotButtonShowsTheLookOfItsStyle)
{
    // The XP look: the hot fill framed in the highlight colour, the image one
    // pixel up and left.
    XDialogToolBar& xp = host.xpStrip;
    RECT button = xp.GetButtonRect(1);
    RECT normal = BoxOf(xp, button, kImageColors[1]);
    MouseTo(xp, Centre(button));
    EXPECT_EQ(xp.GetHotIndex(), 1);
    EXPECT_EQ(xp.GetButton(1).state, XDialogToolBar::kHot);
    COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(ClientPixel(xp, button.left, button.top), highlight);
    EXPECT_EQ(ClientPixel(xp, button.right - 1, button.bottom - 1), highlight);
    EXPECT_EQ(ClientPixel(xp, button.left + 1, button.top + 1),
              HlsTransform(highlight, 70, -57));
    RECT hot = BoxOf(xp, button, kImageColors[1]);
    EXPECT_EQ(hot.left, normal.left - 1);
    EXPECT_EQ(hot.top, normal.top - 1);
    SaveWindowSnapshot(host, "dialog-toolbar-hot");
    // Pressed: the pressed fill.
    Press(xp, Centre(button));
    EXPECT_EQ(ClientPixel(xp, button.left + 1, button.top + 1),
              HlsTransform(highlight, 50, -50));
    Release(xp, POINT{2, 2});

    // The plain strip: the toolbar style's hot button when themed, else a
    // raised edge.
    XDialogToolBar& plain = host.strip;
    EXPECT_EQ(plain.IsThemed(), ExpectedThemeActive() == 1);
    button = plain.GetButtonRect(0);
    MouseTo(plain, Centre(button));
    EXPECT_EQ(plain.GetButton(0).state, XDialogToolBar::kHot);
    if (!plain.IsThemed()) {
        EXPECT_EQ(ClientPixel(plain, button.left, button.top), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(ClientPixel(plain, button.right - 1, button.bottom - 1),
                  ::GetSysColor(COLOR_BTNSHADOW));
        Press(plain, Centre(button));
        EXPECT_EQ(ClientPixel(plain, button.left, button.top), ::GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(ClientPixel(plain, button.right - 1, button.bottom - 1),
                  ::GetSysColor(COLOR_BTNHIGHLIGHT));
        Release(plain, POINT{2, 2});
    }
    // Moving to the next button moves the hot look with it.
    MouseTo(plain, Centre(plain.GetButtonRect(2)));
    EXPECT_EQ(plain.GetButton(0).state, XDialogToolBar::kNormal);
    EXPECT_EQ(plain.GetButton(2).state, XDialogToolBar::kHot);
    SaveWindowSnapshot(host, "dialog-toolbar-plain-hot");
    // Leaving the strip: nothing hot.
    ::SendMessageA(plain, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(plain.GetButton(2).state, XDialogToolBar::kNormal);
    EXPECT_EQ(plain.GetHotIndex(), -1);
}

TEST_F(DialogControlsTest, OnlyAPressAndReleaseOnOneButtonRunsItsCommand)
{
    XDialogToolBar& strip = host.strip;
    POINT left = Centre(strip.GetButtonRect(2)), middle = Centre(strip.GetButtonRect(1));
    POINT right = Centre(strip.GetButtonRect(0));
    struct Case {
        const char* name;
        POINT down, via, up;
        std::vector<WPARAM> expected;
    } cases[] = {
        {"click on the left button", left, left, left, {ID_DLGCTRL_NEW}},
        {"click on the right button", right, right, right, {ID_DLGCTRL_DELETE}},
        {"press on one, release on another", left, middle, middle, {}},
        {"away and back before the release", middle, right, middle, {ID_DLGCTRL_EDIT}},
        {"press and release on the empty part", POINT{20, 10}, POINT{20, 10}, POINT{20, 10}, {}},
        {"press on the empty part, release on a button", POINT{20, 10}, right, right, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.commands.clear();
        Press(strip, c.down);
        MouseTo(strip, c.via);
        MouseTo(strip, c.up);
        Release(strip, c.up);
        EXPECT_EQ(host.commands, c.expected);
        EXPECT_EQ(strip.GetPressedIndex(), -1);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(strip.GetButton(k).state, XDialogToolBar::kNormal) << k;
    }
    // Leaving the strip with the button down drops the press.
    host.commands.clear();
    Press(strip, left);
    ::SendMessageA(strip, WM_MOUSELEAVE, 0, 0);
    Release(strip, left);
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(DialogControlsTest, HoveringAButtonShowsItsToolTip)
{
    XDialogToolBar& strip = host.strip;
    HWND tip = strip.GetToolTip();
    ASSERT_TRUE(tip);
    // One tool per button, numbered from the right, over its rectangle.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        char text[1024] = "";
        TTTOOLINFOA ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = strip;
        ti.uId = (UINT_PTR)k + 1;
        ASSERT_TRUE(::SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
        RECT rc = strip.GetButtonRect(k);
        EXPECT_TRUE(::EqualRect(&ti.rect, &rc));
        ti.lpszText = text;
        ::SendMessageA(tip, TTM_GETTEXTA, sizeof(text), (LPARAM)&ti);
        const char* expected[] = {"Delete task", "Edit task", "New task"};
        EXPECT_STREQ(text, expected[k]);
    }
    POINT middle = Centre(strip.GetButtonRect(1));
    POINT screen = middle;
    ::ClientToScreen(strip, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageA(strip, WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    bool shown = PumpTranslatedUntil(host, [&] { return ::IsWindowVisible(tip) != FALSE; }, 10000);
    ASSERT_TRUE(shown);
    char text[1024] = "";
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.lpszText = text;
    ASSERT_TRUE(::SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, (LPARAM)&ti));
    EXPECT_EQ(ti.uId, 2u);
    EXPECT_STREQ(text, "Edit task");
    RECT area;
    ::GetWindowRect(host, &area);
    RECT tipRect;
    ::GetWindowRect(tip, &tipRect);
    ::UnionRect(&area, &area, &tipRect);
    SaveScreenSnapshot(area, "dialog-toolbar-tip");
}

// A strip one pixel high has no room for buttons: the mouse hits nothing and
// nothing divides by its zero button size.
TEST_F(DialogControlsTest, OnePixelStripHoldsNoButtonAndSurvivesTheMouse)
{
    XDialogToolBar& strip = host.strip;
    RECT rc;
    ::GetWindowRect(strip, &rc);
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rc), 2);
    strip.SetWindowPos(nullptr, rc.left, rc.top, 150, 1, SWP_NOZORDER);
    EXPECT_EQ(strip.SetButtons(3, IDB_DLGCTRL_STRIP, kCommands, kTips, 16, 15), 0);
    EXPECT_EQ(strip.GetButtonSize(), 0);
    EXPECT_EQ(strip.HitTest(POINT{149, 0}), -1);
    host.commands.clear();
    Press(strip, POINT{149, 0});
    Release(strip, POINT{149, 0});
    ::UpdateWindow(host);
    EXPECT_TRUE(host.commands.empty());
    // With a frame, two pixels are as few.
    host.xpStrip.SetWindowPos(nullptr, 0, 0, 150, 2, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(host.xpStrip.GetButtonSize(), 0);
    EXPECT_EQ(host.xpStrip.HitTest(POINT{140, 1}), -1);
    ::SendMessageA(host.xpStrip, WM_MOUSEMOVE, 0, MAKELPARAM(140, 1));
    ::UpdateWindow(host);
}

// The 3-D frame the controls draw their edges with: top and left lines in the
// first colour, bottom and right lines (with the far corners) in the second.
TEST(ThreeDFrameTest, EachSideHasItsColourAndTheInsideIsLeftAlone)
{
    Canvas canvas(8, 7);
    const COLORREF light = RGB(255, 255, 255), dark = RGB(0, 0, 128);
    canvas.dc().Draw3dRect(RECT{1, 1, 6, 5}, light, dark);
    const char* rows[] = {
        "........",
        ".LLLLD..",
        ".L...D..",
        ".L...D..",
        ".DDDDD..",
        "........",
        "........",
    };
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            COLORREF expected = rows[y][x] == 'L' ? light : rows[y][x] == 'D' ? dark : kSentinel;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    // An empty rectangle draws nothing.
    canvas.dc().Draw3dRect(RECT{3, 3, 3, 6}, light, dark);
    EXPECT_EQ(canvas.At(3, 3), kSentinel);
}

}  // namespace
