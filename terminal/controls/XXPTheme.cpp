#include "XXPTheme.h"

#include <cstdio>

XXPTheme::XXPTheme() noexcept : m_pszLibraryName("uxtheme.dll") {}

XXPTheme::XXPTheme(const char* libraryName) noexcept : m_pszLibraryName(libraryName) {}

// The library is released; an open theme is not closed here (its user does
// that, see CloseThemeData).
XXPTheme::~XXPTheme()
{
    if (m_hLibrary)
        ::FreeLibrary(m_hLibrary);
}

// Loads the library from the system folder by its full path (never by bare
// name, which would search the program's folder first); while loading fails
// it is tried again at every call. Entry points that are missing give null.
FARPROC XXPTheme::GetProc(const char* name)
{
    if (!m_hLibrary) {
        char path[MAX_PATH];
        UINT length = ::GetSystemDirectoryA(path, sizeof(path));
        if (length == 0 || length >= sizeof(path))
            return nullptr;
        int written = snprintf(path + length, sizeof(path) - length, "\\%s", m_pszLibraryName);
        if (written < 0 || (size_t)written >= sizeof(path) - length)
            return nullptr;
        m_hLibrary = ::LoadLibraryA(path);
        if (!m_hLibrary)
            return nullptr;
    }
    return ::GetProcAddress(m_hLibrary, name);
}

// Opens the theme of a window class list. A handle opened earlier is closed
// first, so opening again never leaks a theme handle.
int XXPTheme::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    OpenThemeDataFn open = Lookup(m_pfnOpenThemeData, "OpenThemeData");
    if (!open) {
        m_bOpen = 0;
        return 0;
    }
    if (m_hTheme)
        CloseThemeData();
    m_hTheme = open(hwnd, classList);
    m_bOpen = m_hTheme ? 1 : 0;
    return m_bOpen;
}

// Closes the stored theme when there is one; the object is closed afterwards
// in every case. Returns the library's result, 0 when nothing was called.
HRESULT XXPTheme::CloseThemeData()
{
    CloseThemeDataFn close = Lookup(m_pfnCloseThemeData, "CloseThemeData");
    HRESULT result = 0;
    if (close && m_hTheme)
        result = close(m_hTheme);
    m_hTheme = nullptr;
    m_bOpen = 0;
    return result;
}

int XXPTheme::IsOpen() const noexcept
{
    return (m_hLibrary && m_hTheme && m_bOpen) ? 1 : 0;
}

BOOL XXPTheme::IsAppThemed()
{
    IsAppThemedFn fn = Lookup(m_pfnIsAppThemed, "IsAppThemed");
    return fn ? fn() : FALSE;
}

BOOL XXPTheme::IsThemeActive()
{
    IsThemeActiveFn fn = Lookup(m_pfnIsThemeActive, "IsThemeActive");
    return fn ? fn() : FALSE;
}

HRESULT XXPTheme::DrawThemeBackground(HDC dc, int partId, int stateId, const RECT* rect,
                                      const RECT* clip)
{
    if (!m_hTheme)
        return E_FAIL;
    DrawThemeBackgroundFn fn = Lookup(m_pfnDrawThemeBackground, "DrawThemeBackground");
    if (!fn)
        return 0;
    return fn(m_hTheme, dc, partId, stateId, rect, clip);
}

// Without a theme the caller's colour stays as it was.
HRESULT XXPTheme::GetThemeColor(int partId, int stateId, int propId, COLORREF* color)
{
    if (!m_hTheme)
        return E_FAIL;
    GetThemeColorFn fn = Lookup(m_pfnGetThemeColor, "GetThemeColor");
    if (!fn)
        return 0;
    return fn(m_hTheme, partId, stateId, propId, color);
}
