// The Options page "System settings" in the Options dialog: the eight
// confirmation questions and the three general switches, set with the mouse
// and read back from the registry and the frame's bytes after OK.
#include "OptionsPagesFixture.h"
#include "OptionsRes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

constexpr char kPage[] = "System settings";
using Bytes = std::array<BYTE, 8>;

bool ItemChecked(HWND list, int item)
{
    return ((::SendMessageA(list, LVM_GETITEMSTATE, item, LVIS_STATEIMAGEMASK) >> 12) & 0xF) == 2;
}

DWORD ListMask(HWND page)
{
    HWND list = ::GetDlgItem(page, IDC_SETTINGS_CONFIRMATIONS);
    DWORD mask = 0;
    for (int i = 0; i < 8; ++i)
        if (ItemChecked(list, i))
            mask |= 1u << i;
    return mask;
}

// A click on the item's check box, found by the list's own hit test.
void ClickItemBox(HWND list, int item)
{
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    ::SendMessageA(list, LVM_GETITEMRECT, item, (LPARAM)&bounds);
    for (int x = bounds.left; x < bounds.left + 40; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = POINT{x, (bounds.top + bounds.bottom) / 2};
        if (::SendMessageA(list, LVM_HITTEST, 0, (LPARAM)&hit) == item &&
            (hit.flags & LVHT_ONITEMSTATEICON)) {
            const LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
            ::PostMessageA(list, WM_LBUTTONUP, 0, at);
            ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PumpMessagesFor(30);
            return;
        }
    }
    ADD_FAILURE() << "no check box found for item " << item;
}

// Clicks every item whose check differs from the mask's bit.
void SwitchItemsTo(HWND page, DWORD mask)
{
    HWND list = ::GetDlgItem(page, IDC_SETTINGS_CONFIRMATIONS);
    for (int i = 0; i < 8; ++i)
        if (ItemChecked(list, i) != (((mask >> i) & 1) != 0))
            ClickItemBox(list, i);
}

void SetBox(HWND page, int id, bool on)
{
    if (IsChecked(page, id) != on)
        ClickBox(page, id);
}

Bytes BytesOf(DWORD mask)
{
    Bytes bytes = {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = (mask >> i) & 1;
    return bytes;
}

class SystemSettingsPageTest : public OptionsPagesFixture {
protected:
    void SetConfirm(const Bytes& bytes) { std::memcpy(m_confirm, bytes.data(), 8); }
    Bytes Confirm() const
    {
        Bytes bytes = {};
        std::memcpy(bytes.data(), m_confirm, 8);
        return bytes;
    }
    // The stored "Confirm", or nothing when it is not an 8-byte binary value.
    std::vector<BYTE> StoredConfirm()
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!Query(HKEY_CURRENT_USER, m_places.terminalKey, "Confirm", type, data) ||
            type != REG_BINARY)
            return {};
        return data;
    }
    DWORD StoredDword(const std::string& key, const char* name)
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!Query(HKEY_CURRENT_USER, key, name, type, data) || type != REG_DWORD ||
            data.size() != 4)
            return 0xFFFFFFFF;
        DWORD value = 0;
        std::memcpy(&value, data.data(), 4);
        return value;
    }
    // The three switches as stored before the dialog opens.
    void StoreSwitches(DWORD oneInst, DWORD autoQuote, DWORD resetSched)
    {
        SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "OneInst", oneInst);
        SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "AutoQuote", autoQuote);
        SetDword(HKEY_CURRENT_USER, m_places.terminalKey, "ResetSched", resetSched);
    }
};

// Every question and switch, set with the mouse to a value of its own,
// arrives exactly: in the frame's bytes, in "Confirm", and in the values of
// the Terminal and user keys.
TEST_F(SystemSettingsPageTest, EachSwitchIsStoredExactlyAfterOk)
{
    struct Case {
        Bytes before;
        DWORD wanted;  // bit i: question i on
        bool oneInst, autoQuote, resetSched;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1}, 0x55, false, true, false},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0xAA, true, false, true},
        {{1, 0, 0, 1, 1, 0, 1, 0}, 0xFF, false, false, false},
        {{0, 1, 1, 0, 0, 1, 0, 1}, 0x00, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted mask 0x" << std::hex << c.wanted);
        SetConfirm(c.before);
        StoreSwitches(!c.oneInst, !c.autoQuote, !c.resetSched);
        ReadAllSettings(m_block, m_places);
        DWORD shown = 0xFFFFFFFF;
        std::string description;
        bool resetEnabled = false;
        INT_PTR result = RunOptions({
            [&](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                shown = ListMask(page);
                description = ItemText(host, IDC_OPTIONS_DESCRIPTION);
                resetEnabled = IsEnabled(host, IDC_OPTIONS_RESET);
                SwitchItemsTo(page, c.wanted);
                SetBox(page, IDC_SETTINGS_ONE_INSTANCE, c.oneInst);
                SetBox(page, IDC_SETTINGS_AUTO_QUOTE, c.autoQuote);
                SetBox(page, IDC_SETTINGS_RESET_SCHEDULE, c.resetSched);
                if (c.wanted == 0x55)
                    SaveWindowSnapshot(host, "options-system-settings");
                EXPECT_EQ(c.before, Confirm()) << "the bytes change only with OK";
                return PressOk(host);
            },
        });
        ASSERT_EQ(IDOK, result);
        DWORD before = 0;
        for (int i = 0; i < 8; ++i)
            before |= (c.before[i] ? 1u : 0u) << i;
        EXPECT_EQ(before, shown);
        EXPECT_EQ(LoadResourceText(IDS_SETTINGS_PAGE_DESCRIPTION), description);
        EXPECT_TRUE(resetEnabled);

        const Bytes wanted = BytesOf(c.wanted);
        EXPECT_EQ(wanted, Confirm());
        EXPECT_EQ(std::vector<BYTE>(wanted.begin(), wanted.end()), StoredConfirm());
        EXPECT_EQ(c.oneInst ? 1u : 0u, StoredDword(m_places.schedulerKey, "OneInst"));
        EXPECT_EQ(c.autoQuote ? 1u : 0u, StoredDword(m_places.terminalKey, "AutoQuote"));
        EXPECT_EQ(c.resetSched ? 1u : 0u, StoredDword(m_places.terminalKey, "ResetSched"));
        EXPECT_EQ(c.oneInst ? 1 : 0, m_block.OneInst);
        EXPECT_EQ(c.autoQuote ? 1 : 0, m_block.AutoQuote);
        EXPECT_EQ(c.resetSched ? 1 : 0, m_block.ResetSched);
    }
}

// The strip's buttons switch every question in the list; nothing reaches the
// frame or the registry when the dialog is then cancelled.
TEST_F(SystemSettingsPageTest, CancelKeepsTheQuestionsAndSwitchesAsTheyWere)
{
    const Bytes before = {1, 0, 1, 1, 0, 1, 1, 0};
    SetConfirm(before);
    StoreSwitches(1, 1, 0);
    ReadAllSettings(m_block, m_places);
    const TerminalSettings block = m_block;
    DWORD afterUnselect = 0xFFFFFFFF, afterSelect = 0;
    INT_PTR result = RunOptions({
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            return page && ClickStripButton(::GetDlgItem(page, IDC_SETTINGS_STRIP),
                                            IDC_SETTINGS_UNSELECT_ALL);
        },
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            afterUnselect = ListMask(page);
            return ClickStripButton(::GetDlgItem(page, IDC_SETTINGS_STRIP),
                                    IDC_SETTINGS_SELECT_ALL);
        },
        [&](HWND host) {
            HWND page = ShowPage(host, kPage);
            afterSelect = ListMask(page);
            SwitchItemsTo(page, 0x0F);
            ClickBox(page, IDC_SETTINGS_ONE_INSTANCE);
            ClickBox(page, IDC_SETTINGS_RESET_SCHEDULE);
            return PressCancel(host);
        },
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0u, afterUnselect);
    EXPECT_EQ(0xFFu, afterSelect);
    EXPECT_EQ(before, Confirm());
    EXPECT_TRUE(StoredConfirm().empty());
    EXPECT_EQ(1u, StoredDword(m_places.schedulerKey, "OneInst"));
    EXPECT_EQ(0u, StoredDword(m_places.terminalKey, "ResetSched"));
    EXPECT_EQ(0, std::memcmp(&block, &m_block, sizeof(block)));
}

// "Reset" turns on every question, a single Terminal and automatic quoting,
// and leaves the reset preset as it is, whichever way it was.
TEST_F(SystemSettingsPageTest, ResetTurnsOnTheQuestionsSingleInstanceAndQuoting)
{
    for (DWORD resetSched : {0u, 1u}) {
        SCOPED_TRACE(testing::Message() << "ResetSched " << resetSched);
        SetConfirm({0, 0, 0, 0, 0, 0, 0, 0});
        StoreSwitches(0, 0, resetSched);
        ReadAllSettings(m_block, m_places);
        DWORD shown = 0;
        bool oneInst = false, autoQuote = false, reset = !resetSched;
        INT_PTR result = RunOptions({
            [&](HWND host) {
                if (!ShowPage(host, kPage))
                    return false;
                PostClick(host, IDC_OPTIONS_RESET);
                return true;
            },
            [&](HWND host) {
                HWND page = ShowPage(host, kPage);
                shown = ListMask(page);
                if (shown != 0xFF)
                    return false;
                oneInst = IsChecked(page, IDC_SETTINGS_ONE_INSTANCE);
                autoQuote = IsChecked(page, IDC_SETTINGS_AUTO_QUOTE);
                reset = IsChecked(page, IDC_SETTINGS_RESET_SCHEDULE);
                return PressOk(host);
            },
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_TRUE(oneInst);
        EXPECT_TRUE(autoQuote);
        EXPECT_EQ(resetSched != 0, reset);
        EXPECT_EQ(BytesOf(0xFF), Confirm());
        EXPECT_EQ(std::vector<BYTE>(8, 1), StoredConfirm());
        EXPECT_EQ(1u, StoredDword(m_places.schedulerKey, "OneInst"));
        EXPECT_EQ(1u, StoredDword(m_places.terminalKey, "AutoQuote"));
        EXPECT_EQ(resetSched, StoredDword(m_places.terminalKey, "ResetSched"));
    }
}

// The profiles page's question switched off with its check box while the
// Options are open stays off after OK, whether or not the System settings
// page was shown again afterwards; the question the user switched on the
// page is stored as well.
TEST_F(SystemSettingsPageTest, AQuestionSwitchedOffElsewhereStaysOffAfterOk)
{
    for (bool backToSettings : {false, true}) {
        SCOPED_TRACE(backToSettings ? "settings page shown again" : "settings page left");
        ASSERT_TRUE(WriteWholeFile(m_folder + "zub.pro",
                                   "[INFO]\r\nPROFILES=2\r\n"
                                   "[PROFILE0]\r\nTITLE=First\r\nCMD=a.exe\r\nTYPE=APP\r\n"
                                   "[PROFILE1]\r\nTITLE=Second\r\nCMD=b.exe\r\nTYPE=APP\r\n"));
        SetConfirm({1, 1, 1, 1, 1, 1, 1, 1});
        bool deleteProfileShown = false;
        HostSteps steps = {
            [](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                SwitchItemsTo(page, 0xFE);  // "Delete task" off
                return true;
            },
            [](HWND host) {
                HWND page = ShowPage(host, "Task Profiles");
                if (!page)
                    return false;
                HWND list = ::GetDlgItem(page, IDC_PROFILES_LIST);
                SelectRows(list, {0});
                PostKey(list, VK_DELETE);
                return true;
            },
            AnswerQuestion(IDYES, true),
            WaitClosed("Warning"),
        };
        if (backToSettings) {
            steps.push_back([&](HWND host) {
                HWND page = ShowPage(host, kPage);
                if (!page)
                    return false;
                deleteProfileShown = ItemChecked(::GetDlgItem(page, IDC_SETTINGS_CONFIRMATIONS),
                                                 6);
                return true;
            });
        }
        steps.push_back(PressOk);
        ASSERT_EQ(IDOK, RunOptions(steps));
        EXPECT_FALSE(deleteProfileShown);
        const Bytes wanted = {0, 1, 1, 1, 1, 1, 0, 1};
        EXPECT_EQ(wanted, Confirm());
        EXPECT_EQ(std::vector<BYTE>(wanted.begin(), wanted.end()), StoredConfirm());
        ProfilesList left;
        ASSERT_EQ(0, left.Load());
        ASSERT_EQ(1, left.GetCount());
        char title[512] = "";
        left.GetTitle(0, title);
        EXPECT_STREQ("Second", title);
    }
}

// A page that was never shown changes no question: OK writes the frame's
// bytes as they are.
TEST_F(SystemSettingsPageTest, APageNeverShownChangesNoQuestion)
{
    const Bytes before = {0, 1, 0, 1, 1, 0, 0, 1};
    SetConfirm(before);
    ASSERT_EQ(IDOK, RunOptions({PressOk}));
    EXPECT_EQ(before, Confirm());
    EXPECT_EQ(std::vector<BYTE>(before.begin(), before.end()), StoredConfirm());
}

}  // namespace
