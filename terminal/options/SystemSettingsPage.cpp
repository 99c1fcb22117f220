/*
 * Shows the confirmation bytes as a check list and three settings as check boxes, and stores the
 * two groups at different times. Link supplies the pointers the page works on, OnInitDialog fills
 * the controls from them, and OnSetActive brings the list up to date whenever the page is shown. A
 * click on a check box goes straight into the settings copy, while the list's ticks stay in the
 * control until OnApply. m_shownMask is the list state last matched with the bytes; comparing the
 * list with it tells the user's changes from those made elsewhere.
 */
#include "SystemSettingsPage.h"

#include "ModuleInstance.h"
#include "OptionsRes.h"
#include "SchedulePageRes.h"
#include "TaskDialogTexts.h"
#include "ThemedListEdge.h"
#include "XOps.h"

namespace {

// One bit for each question: eight of them give (1 << 8) - 1 = 0xFF.
constexpr DWORD kAllConfirmations = (1u << kConfirmCount) - 1;

}  // namespace

Cops4::Cops4() noexcept : XOptionsPage(IDD_OPTIONS_SYSTEM_SETTINGS) {}

void Cops4::Link(XOps* host, TerminalSettings* settings, BYTE* confirm, int xpLook) noexcept
{
    m_pHost = host;
    m_pSettings = settings;
    m_pConfirm = confirm;
    m_bXPLook = xpLook;
}

DWORD Cops4::BytesMask() const
{
    DWORD mask = 0;
    for (int i = 0; i < kConfirmCount; ++i)
        if (m_pConfirm && m_pConfirm[i] != 0)
            mask |= 1u << i;
    return mask;
}

int Cops4::Checked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
}

BOOL Cops4::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    const UINT commands[2] = {IDC_SETTINGS_SELECT_ALL, IDC_SETTINGS_UNSELECT_ALL};
    const UINT tips[2] = {IDS_SCHED_TIP_ALL, IDS_SCHED_TIP_UNSELECT};
    SetUpStrip(m_strip, IDC_SETTINGS_STRIP, m_bXPLook, IDB_MONTH_STRIP, 2, commands, tips);

    m_lstConfirm.SubclassDlgItem(IDC_SETTINGS_CONFIRMATIONS, m_hWnd);
    if (ListsAreThemed(m_hWnd))
        UseThemedListEdge(m_lstConfirm);
    m_lstConfirm.LoadItems(kConfirmCount, IDS_CONFIRM_FIRST_ITEM);
    // The last question is the quote warning's, whose text does not follow
    // the others in the string table.
    m_lstConfirm.SetItemText(kConfirmQuoteCommand, 0,
                             LoadTaskText(IDS_CONFIRM_QUOTE_ITEM).c_str());
    m_lstConfirm.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    RECT client = {};
    m_lstConfirm.GetClientRect(&client);
    // In list view this message sets one width for all columns; the full client width leaves no
    // room for a second column beside the first.
    m_lstConfirm.SendMessage(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right - client.left, 0));
    // The list and this mask must start out equal, or a difference would later count as a switch
    // by the user.
    m_shownMask = BytesMask();
    m_lstConfirm.SetCheckMask(m_shownMask);

    if (m_pSettings) {
        ::CheckDlgButton(m_hWnd, IDC_SETTINGS_ONE_INSTANCE, m_pSettings->OneInst ? 1 : 0);
        ::CheckDlgButton(m_hWnd, IDC_SETTINGS_AUTO_QUOTE, m_pSettings->AutoQuote ? 1 : 0);
        ::CheckDlgButton(m_hWnd, IDC_SETTINGS_RESET_SCHEDULE, m_pSettings->ResetSched ? 1 : 0);
    }
    return TRUE;
}

// While the Options are open a question can be switched off elsewhere (the
// profiles page asks before it deletes); an item the user has not touched
// here shows that.
void Cops4::FollowUnchangedItems()
{
    const DWORD shown = m_lstConfirm.GetCheckMask();
    // Example: the mask is 0xFF and the user unticks item 0, so shown is 0xFE and changed 0x01. If
    // byte 3 was cleared elsewhere, bytes is 0xF7. The mask becomes 0xF7 and the list 0xF6: item 3
    // follows its byte, and item 0 still differs from the mask, so OnApply will store it.
    const DWORD changed = (shown ^ m_shownMask) & kAllConfirmations;
    const DWORD bytes = BytesMask();
    m_shownMask = (m_shownMask & changed) | (bytes & ~changed);
    m_lstConfirm.SetCheckMask((shown & changed) | (bytes & ~changed));
}

BOOL Cops4::OnSetActive()
{
    m_bShown = 1;
    if (m_lstConfirm.m_hWnd)
        FollowUnchangedItems();
    ShowPageInfo(IDS_SETTINGS_PAGE_DESCRIPTION, TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL Cops4::OnCommand(WPARAM wp, LPARAM lp)
{
    // BN_CLICKED is 0, the code a toolbar button also sends, so this test lets the strip's two
    // commands through as well.
    if (HIWORD(wp) == BN_CLICKED && m_hWnd) {
        switch (LOWORD(wp)) {
        case IDC_SETTINGS_SELECT_ALL:
            m_lstConfirm.SetCheckMask(kAllConfirmations);
            return TRUE;
        case IDC_SETTINGS_UNSELECT_ALL:
            m_lstConfirm.SetCheckMask(0);
            return TRUE;
        case IDC_OPTIONS_RESET:
            OnReset();
            return TRUE;
        case IDC_SETTINGS_ONE_INSTANCE:
            // Stored at the click; OnApply does not handle the three check boxes.
            if (m_pSettings)
                m_pSettings->OneInst = Checked(IDC_SETTINGS_ONE_INSTANCE);
            return TRUE;
        case IDC_SETTINGS_AUTO_QUOTE:
            if (m_pSettings)
                m_pSettings->AutoQuote = Checked(IDC_SETTINGS_AUTO_QUOTE);
            return TRUE;
        case IDC_SETTINGS_RESET_SCHEDULE:
            if (m_pSettings)
                m_pSettings->ResetSched = Checked(IDC_SETTINGS_RESET_SCHEDULE);
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCommand(wp, lp);
}

void Cops4::OnReset()
{
    if (!m_hWnd)
        return;
    // Only the control changes here. m_shownMask stays, so items that were off now count as
    // switched and reach their bytes in OnApply.
    m_lstConfirm.SetCheckMask(kAllConfirmations);
    ::CheckDlgButton(m_hWnd, IDC_SETTINGS_ONE_INSTANCE, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SETTINGS_AUTO_QUOTE, BST_CHECKED);
    // CheckDlgButton sends no click, so OnCommand does not run and the two values must be stored
    // here.
    if (m_pSettings) {
        m_pSettings->OneInst = 1;
        m_pSettings->AutoQuote = 1;
    }
}

// The bytes reach the registry with the Options' OK, which writes them with
// the other settings.
BOOL Cops4::OnApply()
{
    if (m_bShown && m_hWnd && m_pConfirm) {
        const DWORD checked = m_lstConfirm.GetCheckMask();
        const DWORD changed = (checked ^ m_shownMask) & kAllConfirmations;
        for (int i = 0; i < kConfirmCount; ++i)
            if (changed & (1u << i))
                m_pConfirm[i] = (checked >> i) & 1;
        // The stored items become part of the new comparison state, so a second OnApply without
        // further clicks writes nothing.
        m_shownMask = (m_shownMask & ~changed) | (checked & changed);
    }
    return CPropertyPage::OnApply();
}
