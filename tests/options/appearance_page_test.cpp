// The Options page "Terminal appearance" in the Options command on scratch
// keys of the test's own: colours and fonts chosen through the system's
// dialogs, the switches, and what the Terminal key holds after OK.
#include "CommonDialogSteps.h"
#include "GuiTestSupport.h"
#include "OptionsCommand.h"
#include "OptionsRes.h"
#include "OptionsTestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "../settingsstore/ScratchPlaces.h"

namespace {

using namespace commondialogs;
using PageStep = std::function<bool(HWND host, HWND page)>;

constexpr int kAppearancePage = 2;
constexpr COLORREF kBackground = RGB(10, 120, 200);
constexpr COLORREF kText = RGB(200, 30, 40);

class AppearancePageTest : public ScratchPlaces {
protected:
    void SetUp() override
    {
        ScratchPlaces::SetUp();
        m_folder = TestScratchFolder("appearance");
        SetText(HKEY_CURRENT_USER, m_places.schedulerKey, "DAT", m_folder + "user.zsf");
        SetDword(HKEY_CURRENT_USER, m_places.schedulerKey, "RefreshTime", 10);
        StoreLook("DefColors", 0);
        StoreLook("UseColors", 0);
    }
    void StoreLook(const char* name, DWORD value)
    {
        SetDword(HKEY_CURRENT_USER, m_places.terminalKey, name, value);
    }

    // Runs the Options command with the appearance page shown; each step
    // gets the dialog and the page. The timed steps go on inside the
    // colour and font dialogs' own loops.
    INT_PTR Run(const std::vector<PageStep>& steps)
    {
        TerminalSettings block;
        ReadAllSettings(block, m_places);
        block.ActiveSched = 0;
        HWND host = nullptr;
        HWND page = nullptr;
        Steps timed = {WaitForDialog("Options", &host), [&] {
                           ::SendMessageA(HostedSheet(host), PSM_SETCURSEL, kAppearancePage, 0);
                           page = ActivePage(HostedSheet(host));
                           return page && ::GetDlgItem(page, IDC_LOOK_SAMPLE);
                       }};
        for (const auto& step : steps)
            timed.push_back([step, &host, &page] { return step(host, page); });
        TimedSteps run(timed);
        BYTE confirm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        OptionsTarget target;
        target.settings = &block;
        target.confirm = confirm;
        INT_PTR result = RunOptionsCommand(target, m_places);
        EXPECT_TRUE(run.Finished());
        m_block = block;
        return result;
    }

    static PageStep Click(int id)
    {
        return [id](HWND, HWND page) {
            PostClick(page, id);
            return true;
        };
    }
    static PageStep Wait(std::function<bool()> step)
    {
        return [step](HWND, HWND) { return step(); };
    }
    static PageStep PressOk()
    {
        return [](HWND host, HWND) {
            PostClick(host, IDOK);
            return true;
        };
    }
    // Selects exactly these rows of the sample list.
    static PageStep SelectRows(std::vector<int> rows)
    {
        return [rows](HWND, HWND page) {
            HWND list = ::GetDlgItem(page, IDC_LOOK_SAMPLE);
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED;
            ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&item);
            item.state = LVIS_SELECTED;
            for (int row : rows)
                ::SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
            return true;
        };
    }

    // A stored value of the Terminal key: a REG_DWORD, or a REG_BINARY of
    // one byte; 0xEEEEEEEE when it is missing or of another type or size.
    DWORD StoredValue(const char* name, DWORD expectedType)
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        const size_t size = expectedType == REG_DWORD ? 4 : 1;
        if (!Query(HKEY_CURRENT_USER, m_places.terminalKey, name, type, data) ||
            type != expectedType || data.size() != size)
            return 0xEEEEEEEE;
        DWORD value = 0;
        std::memcpy(&value, data.data(), size);
        return value;
    }
    DWORD StoredDword(const char* name) { return StoredValue(name, REG_DWORD); }
    // The stored highlight colours; empty unless REG_BINARY of 76 bytes.
    std::vector<COLORREF> StoredHighlights()
    {
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!Query(HKEY_CURRENT_USER, m_places.terminalKey, "ColorHL", type, data) ||
            type != REG_BINARY || data.size() != 76)
            return {};
        std::vector<COLORREF> colors(19);
        std::memcpy(colors.data(), data.data(), 76);
        return colors;
    }

    // The stored highlight colours are those from before but for the
    // entries named.
    void ExpectHighlights(const TerminalSettings& before, const std::map<int, COLORREF>& changed)
    {
        std::vector<COLORREF> colors = StoredHighlights();
        ASSERT_EQ(19u, colors.size());
        for (int i = 0; i < 19; ++i) {
            SCOPED_TRACE(i);
            const auto entry = changed.find(i);
            EXPECT_EQ(entry != changed.end() ? entry->second : before.ColorHL[i], colors[i]);
        }
    }

    std::string m_folder;
    TerminalSettings m_block;
};

// Without highlighting, both colour buttons edit the plain colours of the
// list (row 0), which go to "BkColor", "TextColor" and the first entries of
// "ColorHL"; the font goes to the "Font" values.
TEST_F(AppearancePageTest, ColoursAndFontChosenInTheSystemDialogsAreStoredAfterOk)
{
    TerminalSettings before;
    ReadAllSettings(before, m_places);
    std::string face;
    LOGFONTA sampleFont = {};
    COLORREF sampleText = 0, sampleBack = 0;
    INT_PTR result = Run({
        [](HWND host, HWND) {
            SaveWindowSnapshot(host, "options-appearance");
            return true;
        },
        SelectRows({3}),
        Click(IDC_LOOK_BACKGROUND), Wait(PickColour(kBackground)),
        Click(IDC_LOOK_TEXT_COLOR), Wait(PickColour(kText)),
        Click(IDC_LOOK_FONT), Wait(PickFont(before.Font.lfFaceName, 14, &face)),
        [&](HWND, HWND page) {
            HWND list = ::GetDlgItem(page, IDC_LOOK_SAMPLE);
            if (FindFontDialog())
                return false;
            ::GetObjectA((HFONT)::SendMessageA(list, WM_GETFONT, 0, 0), sizeof(sampleFont),
                         &sampleFont);
            sampleText = (COLORREF)::SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0);
            sampleBack = (COLORREF)::SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0);
            return true;
        },
        PressOk(),
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(face, sampleFont.lfFaceName);
    EXPECT_EQ(kText, sampleText);
    EXPECT_EQ(kBackground, sampleBack);

    EXPECT_EQ(kText, StoredDword("TextColor"));
    EXPECT_EQ(kBackground, StoredDword("BkColor"));
    ExpectHighlights(before, {{0, kBackground}, {10, kText}});

    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "FontFc", type, data));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(face, reinterpret_cast<const char*>(data.data()));
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(DWORD(-::MulDiv(14, dpi, 72)), StoredDword("FontH"));
    EXPECT_EQ(1, m_block.CustomFont);

    // Read back as the Terminal reads at start.
    TerminalSettings after;
    ReadAllSettings(after, m_places);
    EXPECT_EQ(1, after.CustomFont);
    EXPECT_EQ(face, after.Font.lfFaceName);
    EXPECT_EQ(kText, after.TextColor);
    EXPECT_EQ(kBackground, after.BkColor);
}

// Cancel in the colour and in the font dialog changes nothing: the values
// after OK are those from before, and no font of the user's is stored.
TEST_F(AppearancePageTest, CancelInTheColourAndFontDialogsChangesNothing)
{
    TerminalSettings before;
    ReadAllSettings(before, m_places);
    ASSERT_EQ(0, before.CustomFont);
    std::string face;
    INT_PTR result = Run({
        Click(IDC_LOOK_BACKGROUND), Wait(PickColour(kBackground, false)),
        Click(IDC_LOOK_TEXT_COLOR), Wait(PickColour(kText, false)),
        Click(IDC_LOOK_FONT), Wait(PickFont(before.Font.lfFaceName, 14, &face, false)),
        Wait([] { return FindFontDialog() == nullptr; }),
        PressOk(),
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(before.TextColor, StoredDword("TextColor"));
    EXPECT_EQ(before.BkColor, StoredDword("BkColor"));
    ExpectHighlights(before, {});
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(Query(HKEY_CURRENT_USER, m_places.terminalKey, "FontFc", type, data));
    EXPECT_EQ(0, m_block.CustomFont);
}

// With highlighting on, the colour buttons edit the selected rows: the text
// colour only of task rows (with only "Unused list area" selected it shows
// no dialog), the background of any row. Row 0 stays the list's pair.
TEST_F(AppearancePageTest, HighlightingEditsTheSelectedRowsOnly)
{
    StoreLook("UseColors", 1);
    TerminalSettings before;
    ReadAllSettings(before, m_places);
    bool textDialogShown = false;
    INT_PTR result = Run({
        SelectRows({9}),
        Click(IDC_LOOK_TEXT_COLOR),
        Wait([&, ticks = 0]() mutable {
            if (FindColourDialog()) {
                textDialogShown = true;
                PickColour(kText)();
                return true;
            }
            return ++ticks > 40;
        }),
        Click(IDC_LOOK_BACKGROUND), Wait(PickColour(kBackground)),
        SelectRows({2, 6}),
        Click(IDC_LOOK_TEXT_COLOR), Wait(PickColour(kText)),
        [](HWND host, HWND) {
            if (FindColourDialog())
                return false;
            SaveWindowSnapshot(host, "options-appearance-highlighting");
            return true;
        },
        PressOk(),
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_FALSE(textDialogShown);
    ExpectHighlights(before, {{9, kBackground}, {12, kText}, {16, kText}});
    EXPECT_EQ(before.TextColor, StoredDword("TextColor"));
    EXPECT_EQ(before.BkColor, StoredDword("BkColor"));
}

// Without highlighting a selected row does not matter: the text colour is
// row 0's, which is also the list's text colour.
TEST_F(AppearancePageTest, WithoutHighlightingTheColourButtonsEditRowZero)
{
    TerminalSettings before;
    ReadAllSettings(before, m_places);
    INT_PTR result = Run({
        SelectRows({4}),
        Click(IDC_LOOK_TEXT_COLOR), Wait(PickColour(kText)),
        PressOk(),
    });
    ASSERT_EQ(IDOK, result);
    ExpectHighlights(before, {{10, kText}});
    EXPECT_EQ(kText, StoredDword("TextColor"));
}

// The window's own colours and font leave the font, colour and highlighting
// controls nothing to say, and the sample rows lose their highlight colours;
// unchecked, both come back.
TEST_F(AppearancePageTest, DefaultColoursDisableTheColourControls)
{
    std::vector<COLORREF> highlights(19, RGB(255, 255, 255));
    highlights[3] = kBackground;
    SetRaw(HKEY_CURRENT_USER, m_places.terminalKey, "ColorHL", REG_BINARY,
           std::vector<BYTE>((const BYTE*)highlights.data(),
                             (const BYTE*)highlights.data() + 19 * sizeof(COLORREF)));
    StoreLook("UseColors", 1);
    const int controls[] = {IDC_LOOK_USE_COLORS, IDC_LOOK_TEXT_COLOR, IDC_LOOK_BACKGROUND,
                            IDC_LOOK_FONT};
    struct Look {
        std::vector<bool> enabled;
        COLORREF row3 = 0;
    } atStart, whenChecked, whenUnchecked;
    // The state of the four controls and the background of row 3
    // ("Active Message") on the screen.
    auto record = [&](Look* into) {
        return [&controls, into](HWND, HWND page) {
            for (int id : controls)
                into->enabled.push_back(IsEnabled(page, id));
            HWND list = ::GetDlgItem(page, IDC_LOOK_SAMPLE);
            ::InvalidateRect(list, nullptr, TRUE);
            ::UpdateWindow(list);
            RECT label = {LVIR_LABEL, 0, 0, 0};
            ::SendMessageA(list, LVM_GETITEMRECT, 3, (LPARAM)&label);
            into->row3 = ClientPixel(list, label.right - 4, (label.top + label.bottom) / 2);
            return true;
        };
    };
    auto tick = [](HWND, HWND page) {
        ClickBox(page, IDC_LOOK_DEFAULT_COLORS);
        return true;
    };
    INT_PTR result = Run({
        record(&atStart),
        tick,
        record(&whenChecked),
        [](HWND host, HWND) {
            SaveWindowSnapshot(host, "options-appearance-default-colours");
            return true;
        },
        tick,
        record(&whenUnchecked),
        tick,
        PressOk(),
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(std::vector<bool>(4, true), atStart.enabled);
    EXPECT_EQ(std::vector<bool>(4, false), whenChecked.enabled);
    EXPECT_EQ(std::vector<bool>(4, true), whenUnchecked.enabled);
    EXPECT_EQ(kBackground, atStart.row3);
    EXPECT_NE(kBackground, whenChecked.row3);
    EXPECT_EQ(kBackground, whenUnchecked.row3);
    EXPECT_EQ(1u, StoredDword("DefColors"));
}

// Every switch of the page flips its value in the Terminal key, with the
// value's type ("XPLook" is one byte).
TEST_F(AppearancePageTest, EachSwitchIsStoredWithItsValueNameAndType)
{
    const struct {
        int id;
        const char* name;
        DWORD type;
    } switches[] = {
        {IDC_LOOK_DEFAULT_COLORS, "DefColors", REG_DWORD}, {IDC_LOOK_GRID, "Grid", REG_DWORD},
        {IDC_LOOK_ONE_TOUCH, "OneTouch", REG_DWORD},       {IDC_LOOK_USE_COLORS, "UseColors", REG_DWORD},
        {IDC_LOOK_MAIN_LARGE, "MTBS", REG_DWORD},          {IDC_LOOK_LIST_LARGE, "LTBS", REG_DWORD},
        {IDC_LOOK_WATERMARK, "WMark", REG_DWORD},          {IDC_LOOK_XP, "XPLook", REG_BINARY},
    };
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.name);
        // Stored once, so the value before the click is known.
        ASSERT_EQ(IDOK, Run({PressOk()}));
        const DWORD before = StoredValue(sw.name, sw.type);
        ASSERT_LE(before, 1u);
        ASSERT_EQ(IDOK, Run({
                            [&](HWND, HWND page) {
                                ClickBox(page, sw.id);
                                return true;
                            },
                            PressOk(),
                        }));
        EXPECT_EQ(1 - before, StoredValue(sw.name, sw.type));
    }
}

// The three label radios write "TBText" and "RLabs"; "No text labels"
// leaves the side of the labels as it was.
TEST_F(AppearancePageTest, TheLabelRadiosStoreTextAndSide)
{
    const struct {
        DWORD tbText, rLabs;
        int radio;
        DWORD storedText, storedRight;
    } cases[] = {
        {1, 1, IDC_LOOK_NO_LABELS, 0, 1},
        {1, 0, IDC_LOOK_NO_LABELS, 0, 0},
        {1, 1, IDC_LOOK_LABELS_BOTTOM, 1, 0},
        {0, 0, IDC_LOOK_LABELS_RIGHT, 1, 1},
        {0, 1, IDC_LOOK_LABELS_BOTTOM, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "TBText " << c.tbText << " RLabs " << c.rLabs
                                        << " radio " << c.radio);
        StoreLook("TBText", c.tbText);
        StoreLook("RLabs", c.rLabs);
        ASSERT_EQ(IDOK, Run({
                            [&](HWND, HWND page) {
                                ClickBox(page, c.radio);
                                return true;
                            },
                            PressOk(),
                        }));
        EXPECT_EQ(c.storedText, StoredValue("TBText", REG_DWORD));
        EXPECT_EQ(c.storedRight, StoredValue("RLabs", REG_DWORD));
    }
}

}  // namespace
