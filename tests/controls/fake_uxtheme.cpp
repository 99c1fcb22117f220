// A stand-in for the visual-styles library, loaded by the theme wrapper from
// the system folder under another name: it hands out numbered theme handles
// and logs every open and close, so a test can see the wrapper's calls.
#include <windows.h>

#include <cstdio>

namespace {
char g_log[512];
int g_next = 0;

void Log(const char* entry)
{
    size_t used = strlen(g_log);
    snprintf(g_log + used, sizeof(g_log) - used, "%s%s", used ? " " : "", entry);
}
}  // namespace

extern "C" {

__declspec(dllexport) const char* FakeThemeLog()
{
    return g_log;
}

__declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND, LPCWSTR)
{
    char entry[32];
    snprintf(entry, sizeof(entry), "open%d", ++g_next);
    Log(entry);
    return (HANDLE)(INT_PTR)g_next;
}

__declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE theme)
{
    char entry[32];
    snprintf(entry, sizeof(entry), "close%d", (int)(INT_PTR)theme);
    Log(entry);
    return S_OK;
}

__declspec(dllexport) BOOL WINAPI IsThemeActive()
{
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI IsAppThemed()
{
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI DrawThemeBackground(HANDLE theme, HDC, int part, int state,
                                                         const RECT*, const RECT*)
{
    char entry[48];
    snprintf(entry, sizeof(entry), "draw%d:%d:%d", (int)(INT_PTR)theme, part, state);
    Log(entry);
    return S_OK;
}

// GetThemeColor is left out on purpose: a missing entry point.
}
