// XXPTheme: the visual-styles library bound at run time, so that no program
// imports it. Every operation answers sensibly when the library, one of its
// functions or an open theme is missing: callers test the results, never the
// Windows version.
#pragma once

#include <windows.h>
#include <uxtheme.h>

class XXPTheme {
public:
    XXPTheme() noexcept;
    // The library file in the system folder to bind instead of "uxtheme.dll"
    // (a missing library can be tried this way).
    explicit XXPTheme(const char* libraryName) noexcept;
    XXPTheme(const XXPTheme&) = delete;
    XXPTheme& operator=(const XXPTheme&) = delete;
    virtual ~XXPTheme();

    FARPROC GetProc(const char* name);
    int OpenThemeData(HWND hwnd, LPCWSTR classList);
    HRESULT CloseThemeData();
    int IsOpen() const noexcept;
    BOOL IsAppThemed();
    BOOL IsThemeActive();
    HRESULT DrawThemeBackground(HDC dc, int partId, int stateId, const RECT* rect, const RECT* clip);
    HRESULT GetThemeColor(int partId, int stateId, int propId, COLORREF* color);

private:
    using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
    using IsThemeActiveFn = BOOL(WINAPI*)();
    using IsAppThemedFn = BOOL(WINAPI*)();
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    using GetThemeColorFn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);

    template <typename Fn>
    Fn Lookup(Fn& slot, const char* name)
    {
        if (!slot)
            slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProc(name)));
        return slot;
    }

    int m_bOpen = 0;
    HTHEME m_hTheme = nullptr;
    HMODULE m_hLibrary = nullptr;
    OpenThemeDataFn m_pfnOpenThemeData = nullptr;
    CloseThemeDataFn m_pfnCloseThemeData = nullptr;
    IsThemeActiveFn m_pfnIsThemeActive = nullptr;
    IsAppThemedFn m_pfnIsAppThemed = nullptr;
    DrawThemeBackgroundFn m_pfnDrawThemeBackground = nullptr;
    GetThemeColorFn m_pfnGetThemeColor = nullptr;
    const char* m_pszLibraryName;
};
