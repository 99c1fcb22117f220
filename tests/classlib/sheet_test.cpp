/*
 * Runs real property sheets, wizards and a sheet hosted in a dialog, and checks when their pages
 * store, refuse or reset data. A test builds its pages and sheet as locals, queues lambdas in a
 * TimedSteps object and then enters DoModal, which blocks until a step closes the window. The
 * steps press buttons and note what they find in captured locals, while the pages count the calls
 * they get; the expectations follow once DoModal has returned. Steps that only return a condition
 * stand between an action and the code that relies on its effect.
 */
#include "CDialog.h"
#include "CPropertyPage.h"
#include "CPropertyPageEx.h"
#include "CPropertySheet.h"
#include "CPropertySheetEx.h"
#include "GuiTestSupport.h"
#include "KeyWatchingEdit.h"
#include "classlib_test_res.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Gives at most 255 characters. The buffer starts empty, so a page without a window yields an
// empty string, not garbage.
std::string EditText(HWND page)
{
    char text[256] = "";
    ::GetDlgItemTextA(page, IDC_PAGE_EDIT, text, sizeof(text));
    return text;
}

// The Options pattern: load in OnInitDialog, set a shown flag in OnSetActive,
// store and validate in OnApply only when shown; a refusing page makes itself
// the active page.
class ValuePage : public CPropertyPage {
public:
    ValuePage(UINT id, const char* initial) : CPropertyPage(id), value(initial) {}
    // The stored data: copied into the edit by OnInitDialog and overwritten only when OnApply
    // accepts, so Cancel leaves it as it was.
    std::string value;
    // Stays true after the page is left, so a page the user has visited and turned away from is
    // still validated on OK.
    bool shown = false;
    int applyCalls = 0;
    int refusals = 0;
    int resets = 0;
    int keys = 0;

protected:
    BOOL OnInitDialog() override
    {
        ::SetDlgItemTextA(m_hWnd, IDC_PAGE_EDIT, value.c_str());
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        shown = true;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        // Counted before the shown check, so a test can tell "asked but skipped" from "never
        // asked".
        ++applyCalls;
        // A page that was never shown has no edit to read: EditText would give an empty string and
        // the page would refuse for no reason. TRUE lets the apply go on.
        if (!shown)
            return TRUE;
        std::string text = EditText(m_hWnd);
        if (text.empty()) {
            ++refusals;
            // The refusing page need not be the active one. With page 1 in front and page 0 empty,
            // this brings page 0 forward before FALSE stops the closing.
            GetSheet()->SetActivePage(this);
            return FALSE;
        }
        value = text;
        return TRUE;
    }
    void OnReset() override { ++resets; }
};

// The page needs its window by now, which is why the tests first wait for IsWindow.
void SetPageText(CPropertyPage& page, const char* text)
{
    ::SetDlgItemTextA(page, IDC_PAGE_EDIT, text);
}

TEST(PropertySheetTest, APageThatRefusesOkKeepsTheSheetOpenOnThatPage)
{
    ValuePage first(IDD_PAGE_ONE, "one"), second(IDD_PAGE_TWO, "two"), third(IDD_PAGE_TWO, "three");
    CPropertySheet sheet("Options", nullptr, 0);
    // Drops the Apply button. The flag is read when the sheet is created, so it has to be set
    // before DoModal.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    // Starting values that fail the expectations, so a step that never ran cannot pass unnoticed.
    bool openAfterRefusal = false;
    int activeAfterRefusal = -1;
    TimedSteps steps({
        [&] { return sheet.IsWindow() && first.IsWindow(); },
        [&] {
            // The first page is emptied and then left, so the refusal has to come from a page that
            // is not in front when OK is pressed.
            SetPageText(first, "");
            sheet.SetActivePage(1);
            return true;
        },
        [&] {
            SaveWindowSnapshot(sheet, "second");
            sheet.PressButton(PSBTN_OK);
            return true;
        },
        [&] { return first.refusals == 1; },
        [&] {
            openAfterRefusal = sheet.IsWindow() == TRUE;
            activeAfterRefusal = sheet.GetActiveIndex();
            // Repairs the entry on the page that refused; the second OK then passes the first two
            // pages and ends the modal loop.
            SetPageText(first, "changed");
            sheet.PressButton(PSBTN_OK);
            return true;
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_EQ(first.value, "changed");
    // The second page was shown, so OnApply did store its text, but nobody had edited it.
    EXPECT_EQ(second.value, "two");
    // The third page was never shown: it has no window and kept its data.
    EXPECT_FALSE(third.shown);
    EXPECT_EQ(third.value, "three");
    EXPECT_EQ(third.m_hWnd, nullptr);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

// The sheet opens on the first page and no step turns to the second, so only the first has
// anything to reset.
TEST(PropertySheetTest, CancelGivesIdcancelAndResetsTheShownPages)
{
    ValuePage first(IDD_PAGE_ONE, "one"), second(IDD_PAGE_TWO, "two");
    CPropertySheet sheet("Options");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    TimedSteps steps({
        [&] { return sheet.IsWindow() && first.IsWindow(); },
        [&] {
            SetPageText(first, "discarded");
            sheet.PressButton(PSBTN_CANCEL);
            return true;
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(first.value, "one");
    EXPECT_EQ(first.resets, 1);
    EXPECT_EQ(second.resets, 0) << "never shown, never told";
}

// An edit of a modal sheet's page sees its keys in PreTranslateMessage.
class KeyPage : public ValuePage {
public:
    KeyPage() : ValuePage(IDD_PAGE_ONE, "keys") {}
    KeyWatchingEdit edit;

protected:
    BOOL OnInitDialog() override
    {
        // The edit exists only from here on. The object is a member of the page, so it outlives
        // the control it is attached to.
        edit.SubclassDlgItem(IDC_PAGE_EDIT, m_hWnd);
        return ValuePage::OnInitDialog();
    }
};

// The key is posted, not sent: a sent message goes straight to the window procedure and would
// bypass the message loop, where pre-translation happens.
TEST(PropertySheetTest, ControlsOfAModalSheetArePreTranslated)
{
    KeyPage page;
    CPropertySheet sheet("Keys");
    sheet.AddPage(&page);
    TimedSteps steps({
        [&] { return page.IsWindow() == TRUE; },
        [&] {
            ::PostMessageA(page.edit, WM_KEYDOWN, VK_F2, 1);
            return true;
        },
        [&] {
            sheet.PressButton(PSBTN_CANCEL);
            return true;
        },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.edit.f2, 1);
}

// Wizard pages: Next refuses an empty entry, Finish refuses once.
class NamePage : public CPropertyPageEx {
public:
    NamePage() : CPropertyPageEx(IDD_PAGE_ONE) { m_psp.dwFlags |= PSP_HIDEHEADER; }
    int nextCalls = 0;
    std::string name;

protected:
    BOOL OnSetActive() override
    {
        // The buttons belong to the wizard, not to the page, so they are set again at each
        // activation; otherwise those of the page shown before would remain.
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPageEx::OnSetActive();
    }
    // -1 keeps the wizard on this page and 0 moves on. The empty entry leaves the index at 0, then
    // "Task 1" takes it to 1.
    LRESULT OnWizardNext() override
    {
        ++nextCalls;
        name = EditText(m_hWnd);
        return name.empty() ? -1 : 0;
    }
};

class FinishPage : public CPropertyPageEx {
public:
    FinishPage() : CPropertyPageEx(IDD_PAGE_TWO) { m_psp.dwFlags |= PSP_HIDEHEADER; }
    int finishCalls = 0;
    // The answer to Finish: false keeps the wizard open. The test changes it between two presses.
    bool accept = false;

protected:
    BOOL OnSetActive() override
    {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPageEx::OnSetActive();
    }
    BOOL OnWizardFinish() override
    {
        ++finishCalls;
        return accept;
    }
};

TEST(WizardTest, RefusedNextAndFinishKeepThePageAndAcceptedFinishGivesIdWizFinish)
{
    NamePage first;
    FinishPage second;
    // The cast selects the constructor that takes a number; a bare 0 could also convert to a
    // string pointer.
    CPropertySheetEx wizard((UINT)0, nullptr, 0);
    wizard.m_psh.pszCaption = "New task";
    wizard.SetWizardMode();
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    int pageAfterRefusedNext = -1, pageAfterRefusedFinish = -1;
    bool openAfterRefusedFinish = false;
    int centreOffset = -1;
    TimedSteps steps({
        [&] { return first.IsWindow() == TRUE; },
        [&] {
            SetPageText(first, "");
            wizard.PressButton(PSBTN_NEXT);
            return true;
        },
        [&] { return first.nextCalls == 1; },
        [&] {
            pageAfterRefusedNext = wizard.GetActiveIndex();
            SetPageText(first, "Task 1");
            wizard.PressButton(PSBTN_NEXT);
            return true;
        },
        [&] { return wizard.GetActiveIndex() == 1; },
        [&] {
            RECT rc, area;
            ::GetWindowRect(wizard, &rc);
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
            // Distance between the centres of window and work area, both axes added. A window from
            // 710 to 1210 in an area from 0 to 1920 has both centres at 960 and adds 0. Halving
            // whole numbers can cost a pixel per axis, hence the limit of 2 below.
            centreOffset = std::abs((rc.left + rc.right) / 2 - (area.left + area.right) / 2) +
                           std::abs((rc.top + rc.bottom) / 2 - (area.top + area.bottom) / 2);
            SaveWindowSnapshot(wizard, "finish-page");
            wizard.PressButton(PSBTN_FINISH);
            return true;
        },
        [&] { return second.finishCalls == 1; },
        [&] {
            openAfterRefusedFinish = wizard.IsWindow() == TRUE;
            pageAfterRefusedFinish = wizard.GetActiveIndex();
            second.accept = true;
            wizard.PressButton(PSBTN_FINISH);
            return true;
        },
    });
    // A finished wizard does not return IDOK, so a caller has to compare with ID_WIZFINISH.
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(ID_WIZFINISH, 12325);
    EXPECT_EQ(pageAfterRefusedNext, 0);
    EXPECT_TRUE(openAfterRefusedFinish);
    EXPECT_EQ(pageAfterRefusedFinish, 1);
    EXPECT_EQ(second.finishCalls, 2);
    EXPECT_EQ(first.name, "Task 1");
    // Still -1 if the measuring step never ran.
    EXPECT_GE(centreOffset, 0);
    EXPECT_LE(centreOffset, 2) << "the wizard is centred on the screen";
}

TEST(WizardTest, CancelGivesIdcancel)
{
    NamePage first;
    FinishPage second;
    CPropertySheetEx wizard((UINT)0);
    wizard.m_psh.pszCaption = "New task";
    wizard.SetWizardMode();
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    TimedSteps steps({
        [&] { return first.IsWindow() == TRUE; },
        [&] {
            wizard.PressButton(PSBTN_CANCEL);
            return true;
        },
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

// The host dialog of a sheet: OK asks each page in order and stops at the
// first that refuses.
class HostDialog : public CDialog {
public:
    HostDialog() : CDialog(IDD_SHEET_HOST, nullptr), sheet("") {}
    // Pages have to be added before DoModal, because OnInitDialog creates the sheet's window from
    // them.
    CPropertySheet sheet;
    int okRefused = 0;

protected:
    BOOL OnInitDialog() override
    {
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        if (!sheet.Create(m_hWnd))
            return FALSE;
        // The placeholder's rectangle comes in screen coordinates, but a child window is placed in
        // its parent's client coordinates. Mapping two points converts both corners at once.
        RECT mark;
        ::GetWindowRect(GetDlgItem(IDC_PLACEHOLDER), &mark);
        ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&mark, 2);
        // Moves the sheet 7 pixels up and left of the placeholder: a mark at 20, 30 puts it at 13,
        // 23. The zero size is ignored because of SWP_NOSIZE.
        sheet.SetWindowPos(nullptr, mark.left - 7, mark.top - 7, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return CDialog::OnInitDialog();
    }
    // Calls OnApply on the pages directly instead of pressing a button of the sheet. Pages ahead
    // of the refusing one have already stored their text when the loop stops.
    void OnOK() override
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (!sheet.GetPage(i)->OnApply()) {
                ++okRefused;
                // Leaving without CDialog::OnOK is what keeps the dialog open.
                return;
            }
        }
        sheet.DestroyWindow();
        CDialog::OnOK();
    }
};

// The first OK stops at page 0, so only the second one reaches the third page: its applyCalls ends
// at 1, while that of the first page ends at 2.
TEST(HostedSheetTest, OkStopsAtTheRefusingPageAndNeverTouchesAnUnshownPage)
{
    ValuePage first(IDD_PAGE_ONE, "one"), second(IDD_PAGE_TWO, "two"), third(IDD_PAGE_TWO, "three");
    HostDialog host;
    host.sheet.AddPage(&first);
    host.sheet.AddPage(&second);
    host.sheet.AddPage(&third);
    bool isChild = false, buttonsHidden = false, openAfterRefusal = false;
    int activeAfterRefusal = -1;
    TimedSteps steps({
        [&] { return host.IsWindow() && host.sheet.IsWindow(); },
        [&] {
            // GetParent also returns the owner of a popup window, so the WS_CHILD style is tested
            // as well.
            isChild = ::GetParent(host.sheet) == host.m_hWnd &&
                      (::GetWindowLongPtrA(host.sheet, GWL_STYLE) & WS_CHILD);
            buttonsHidden = !::IsWindowVisible(host.sheet.GetDlgItem(IDOK)) &&
                            !::IsWindowVisible(host.sheet.GetDlgItem(IDCANCEL));
            SetPageText(first, "");
            host.sheet.SetActivePage(1);
            return true;
        },
        [&] {
            // BM_CLICK is sent, so OnOK has finished before this step returns and the next step
            // can read the outcome without a wait in between.
            SaveWindowSnapshot(host, "hosted");
            ::SendMessageA(host.GetDlgItem(IDOK), BM_CLICK, 0, 0);
            return true;
        },
        [&] {
            openAfterRefusal = host.IsWindow() == TRUE;
            activeAfterRefusal = host.sheet.GetActiveIndex();
            SetPageText(first, "fixed");
            ::SendMessageA(host.GetDlgItem(IDOK), BM_CLICK, 0, 0);
            return true;
        },
    });
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_TRUE(isChild);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_EQ(host.okRefused, 1);
    EXPECT_EQ(first.value, "fixed");
    EXPECT_EQ(second.value, "two");
    EXPECT_EQ(third.applyCalls, 1) << "asked, but it was never shown";
    EXPECT_EQ(third.m_hWnd, nullptr);
    EXPECT_EQ(third.value, "three");
    EXPECT_EQ(host.sheet.m_hWnd, nullptr);
}

}  // namespace
