#include "XXPTheme.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kEdit[] = L"EDIT";

TEST(ThemeWrapperTest, WithoutTheLibraryEveryOperationAnswersSafely)
{
    XXPTheme theme("zub-no-such-uxtheme.dll");
    EXPECT_EQ(theme.IsAppThemed(), FALSE);
    EXPECT_EQ(theme.IsThemeActive(), FALSE);
    EXPECT_EQ(theme.OpenThemeData(nullptr, kEdit), 0);
    EXPECT_EQ(theme.IsOpen(), 0);
    EXPECT_EQ(theme.CloseThemeData(), 0);
    RECT rc = {0, 0, 10, 10};
    EXPECT_EQ(theme.DrawThemeBackground(nullptr, 1, 1, &rc, nullptr), E_FAIL);
    // The odd color is a marker: reading it back unchanged shows that a failed call leaves the
    // caller's value alone.
    COLORREF color = RGB(1, 2, 3);
    EXPECT_EQ(theme.GetThemeColor(1, 1, 3803, &color), E_FAIL);
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(theme.GetProc("IsThemeActive"), nullptr);
}

// The real library under the prefix's theme setting, which the harness sets
// before the program starts.
class ThemeStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Negative means the setting is unknown; otherwise 0 or 1 serves directly as the answer
        // expected from OpenThemeData and IsOpen.
        m_expected = ExpectedThemeActive();
        if (m_expected < 0)
            GTEST_SKIP() << "run by the harness, which sets the theme";
        m_edit = ::CreateWindowExA(0, "EDIT", "text", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 120,
                                   30, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_edit);
    }
    void TearDown() override
    {
        if (m_edit)
            ::DestroyWindow(m_edit);
    }
    int m_expected = -1;
    HWND m_edit = nullptr;
};

TEST_F(ThemeStateTest, OpenFollowsThePrefixSetting)
{
    XXPTheme theme;
    EXPECT_EQ(theme.IsThemeActive() ? 1 : 0, m_expected);
    EXPECT_EQ(theme.OpenThemeData(m_edit, kEdit), m_expected);
    EXPECT_EQ(theme.IsOpen(), m_expected) << "the library is loaded either way";
    ASSERT_NE(theme.GetProc("OpenThemeData"), nullptr);

    HDC dc = ::GetDC(m_edit);
    RECT rc = {0, 0, 20, 20};
    HRESULT drawn = theme.DrawThemeBackground(dc, 1 /* EP_EDITTEXT */, 1, &rc, nullptr);
    ::ReleaseDC(m_edit, dc);
    COLORREF color = RGB(1, 2, 3);
    HRESULT colored = theme.GetThemeColor(1, 1, 3803 /* TMT_BORDERCOLOR */, &color);
    if (m_expected) {
        EXPECT_EQ(drawn, S_OK);
        // A theme need not define this color, so other results pass; E_FAIL is what the wrapper
        // answers without an open theme.
        EXPECT_NE(colored, E_FAIL);
    } else {
        EXPECT_EQ(drawn, E_FAIL);
        EXPECT_EQ(colored, E_FAIL);
        EXPECT_EQ(color, RGB(1, 2, 3));
    }
    SaveWindowSnapshot(m_edit, "edit");
    theme.CloseThemeData();
    EXPECT_EQ(theme.IsOpen(), 0);
}

TEST_F(ThemeStateTest, ClosingANeverOpenedThemeCallsNothing)
{
    XXPTheme theme;
    EXPECT_EQ(theme.CloseThemeData(), 0);
    EXPECT_EQ(theme.IsOpen(), 0);
}

// The stand-in library in the system folder shows the calls themselves.
class FakeThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        char exe[MAX_PATH], source[MAX_PATH], target[MAX_PATH];
        ::GetModuleFileNameA(nullptr, exe, sizeof(exe));
        std::string folder(exe);
        folder.resize(folder.find_last_of('\\'));
        snprintf(source, sizeof(source), "%s\\zubfaketheme.dll", folder.c_str());
        UINT n = ::GetSystemDirectoryA(target, sizeof(target));
        // GetSystemDirectoryA returns the length without the terminator, so the name is written
        // over it: for C:\windows\system32 that is offset 19.
        snprintf(target + n, sizeof(target) - n, "\\zubfaketheme.dll");
        // Another test program may have copied it already.
        if (!::CopyFileA(source, target, FALSE)) {
            ASSERT_NE(::GetFileAttributesA(target), INVALID_FILE_ATTRIBUTES) << ::GetLastError();
        }
    }
    static std::string Log()
    {
        // GetModuleHandleA adds no reference, so reading the log does not keep the library loaded
        // and the later unload check stays valid.
        HMODULE module = ::GetModuleHandleA("zubfaketheme.dll");
        if (!module)
            return "<not loaded>";
        auto fn = (const char* (*)())(void*)::GetProcAddress(module, "FakeThemeLog");
        return fn ? fn() : "<no log>";
    }
};

TEST_F(FakeThemeTest, OpeningAgainClosesTheEarlierHandleFirst)
{
    {
        XXPTheme theme("zubfaketheme.dll");
        EXPECT_EQ(theme.OpenThemeData(nullptr, kEdit), 1);
        EXPECT_EQ(theme.OpenThemeData(nullptr, kEdit), 1);
        // The digits are the handles: the second open closes handle 1 before it gets handle 2,
        // though both calls answer 1. Drawing then logs handle, part and state as draw2:3:4.
        EXPECT_EQ(Log(), "open1 close1 open2");
        RECT rc = {0, 0, 5, 5};
        EXPECT_EQ(theme.DrawThemeBackground(nullptr, 3, 4, &rc, nullptr), S_OK);
        EXPECT_EQ(theme.CloseThemeData(), S_OK);
        EXPECT_EQ(Log(), "open1 close1 open2 draw2:3:4 close2");
        EXPECT_EQ(theme.CloseThemeData(), 0) << "nothing left to close";
        EXPECT_EQ(Log(), "open1 close1 open2 draw2:3:4 close2");
    }
    EXPECT_EQ(::GetModuleHandleA("zubfaketheme.dll"), nullptr) << "the library is released";
}

TEST_F(FakeThemeTest, AMissingEntryPointAnswersZeroWithAHandle)
{
    XXPTheme theme("zubfaketheme.dll");
    COLORREF color = RGB(1, 2, 3);
    EXPECT_EQ(theme.GetThemeColor(1, 1, 1, &color), E_FAIL) << "no handle yet";
    ASSERT_EQ(theme.OpenThemeData(nullptr, kEdit), 1);
    EXPECT_EQ(theme.IsOpen(), 1);
    // Zero equals S_OK, so the result alone does not tell that no color was written; a caller must
    // set a default first.
    EXPECT_EQ(theme.GetThemeColor(1, 1, 1, &color), 0);
    EXPECT_EQ(color, RGB(1, 2, 3));
    // The destructor does not close the theme: its user does.
    theme.CloseThemeData();
}

}  // namespace
