#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs,
                       const std::function<bool(MSG&)>& preTranslate)
{
    DWORD start = ::GetTickCount();
    MSG msg;
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return done();
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (preTranslate && preTranslate(msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

void PumpMessagesFor(DWORD ms)
{
    PumpMessagesUntil([] { return false; }, ms);
}

namespace {
TimedSteps* g_steps = nullptr;  // the steps whose timer is running
}

TimedSteps::TimedSteps(std::vector<std::function<bool()>> steps, UINT intervalMs)
    : m_steps(std::move(steps))
{
    g_steps = this;
    m_timer = ::SetTimer(nullptr, 0, intervalMs, OnTimer);
}

TimedSteps::~TimedSteps()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    if (g_steps == this)
        g_steps = nullptr;
}

void CALLBACK TimedSteps::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    TimedSteps* self = g_steps;
    // A step may run a nested loop (a snapshot waits for its file): no other
    // step starts meanwhile.
    if (!self || self->Finished() || self->m_running)
        return;
    self->m_running = true;
    if (self->m_steps[self->m_next]())
        ++self->m_next;
    self->m_running = false;
}

MemoryDialogTemplate::MemoryDialogTemplate(DWORD style, short cx, short cy, const char* caption)
{
    style |= DS_SETFONT;
    AddWord(LOWORD(style));
    AddWord(HIWORD(style));
    AddWord(0);  // extended style
    AddWord(0);
    AddWord(0);  // item count, filled in by Get
    AddWord(0);  // x, y
    AddWord(0);
    AddWord((WORD)cx);
    AddWord((WORD)cy);
    AddWord(0);  // no menu
    AddWord(0);  // default class
    AddText(caption);
    AddWord(8);
    AddText("MS Shell Dlg");
}

void MemoryDialogTemplate::AddWord(WORD w)
{
    m_data.push_back(w);
}

void MemoryDialogTemplate::AddText(const char* text)
{
    for (const char* p = text; *p; ++p)
        m_data.push_back((WORD)(unsigned char)*p);
    m_data.push_back(0);
}

// Items start on a DWORD boundary.
void MemoryDialogTemplate::Align()
{
    if (m_data.size() % 2)
        m_data.push_back(0);
}

void MemoryDialogTemplate::AddItem(DWORD style, short x, short y, short cx, short cy, WORD id,
                                   WORD classAtom, const char* text)
{
    Align();
    style |= WS_CHILD | WS_VISIBLE;
    AddWord(LOWORD(style));
    AddWord(HIWORD(style));
    AddWord(0);
    AddWord(0);
    AddWord((WORD)x);
    AddWord((WORD)y);
    AddWord((WORD)cx);
    AddWord((WORD)cy);
    AddWord(id);
    AddWord(0xFFFF);
    AddWord(classAtom);
    AddText(text);
    AddWord(0);  // no creation data
    ++m_count;
}

const DLGTEMPLATE* MemoryDialogTemplate::Get()
{
    m_data[4] = m_count;
    return reinterpret_cast<const DLGTEMPLATE*>(m_data.data());
}

int ExpectedThemeActive()
{
    const char* value = std::getenv("ZUB_THEME");
    if (!value || !*value)
        return -1;
    return std::atoi(value) ? 1 : 0;
}

namespace {

// The picture is taken by ImageMagick's import from the X server, started as
// a Unix program through the shell (Wine runs an ELF file given to
// CreateProcess, but its process handle does not wait for it, so the file is
// watched instead). The shell sends import's output away from the test
// runner's pipes. importArgs says what to take: a window or a part of the
// screen.
void TakeSnapshot(const char* importArgs, const char* label)
{
    const char* dir = std::getenv("ZUB_SNAPSHOT_DIR");
    if (!dir || !*dir)
        return;
    ::GdiFlush();
    std::string name = "window";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/' || c == '\\' || c == ' ' || c == '"' || c == '\'')
                c = '_';
    }
    const char* theme = std::getenv("ZUB_THEME");
    char file[MAX_PATH];
    snprintf(file, sizeof(file), "%s/%s-%s%s.png", dir, name.c_str(), label,
             theme ? (std::atoi(theme) ? "-themed" : "-classic") : "");
    char dosFile[MAX_PATH + 2];
    snprintf(dosFile, sizeof(dosFile), "Z:%s", file);
    for (char* p = dosFile; *p; ++p)
        if (*p == '/')
            *p = '\\';
    ::DeleteFileA(dosFile);
    char command[1024];
    snprintf(command, sizeof(command),
             "/bin/sh -c \"exec /usr/bin/import %s '%s' </dev/null >/dev/null 2>&1\"",
             importArgs, file);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The window must live until the picture is written.
    DWORD lastSize = 0;
    for (int i = 0; i < 100; ++i) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (::GetFileAttributesExA(dosFile, GetFileExInfoStandard, &data)) {
            if (data.nFileSizeLow && data.nFileSizeLow == lastSize)
                return;
            lastSize = data.nFileSizeLow;
        }
        PumpMessagesFor(100);
    }
}

}  // namespace

// Wine gives only top-level windows an X window of their own.
void SaveWindowSnapshot(HWND hwnd, const char* label)
{
    if (!hwnd)
        return;
    HWND top = ::GetAncestor(hwnd, GA_ROOT);
    if (!top)
        top = hwnd;
    auto xid = (UINT_PTR)::GetPropA(top, "__wine_x11_whole_window");
    if (!xid)
        return;
    ::UpdateWindow(top);
    char args[64];
    snprintf(args, sizeof(args), "-window 0x%llx", (unsigned long long)xid);
    TakeSnapshot(args, label);
}

// The harness's windows are not managed, so screen and X root coordinates
// are the same.
void SaveScreenSnapshot(const RECT& area, const char* label)
{
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    char args[128];
    snprintf(args, sizeof(args), "-window root -crop %ldx%ld+%ld+%ld +repage",
             area.right - area.left, area.bottom - area.top, area.left, area.top);
    TakeSnapshot(args, label);
}

COLORREF ClientPixel(HWND hwnd, int x, int y)
{
    HDC dc = ::GetDC(hwnd);
    COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return color;
}

int CountClientPixels(HWND hwnd, COLORREF color)
{
    RECT rc;
    ::GetClientRect(hwnd, &rc);
    HDC dc = ::GetDC(hwnd);
    int count = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            if (::GetPixel(dc, x, y) == color)
                ++count;
    ::ReleaseDC(hwnd, dc);
    return count;
}

void SetKnownSysColors(const std::vector<std::pair<int, COLORREF>>& more)
{
    std::vector<int> indexes = {COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                                COLOR_3DLIGHT,    COLOR_3DDKSHADOW, COLOR_HIGHLIGHT,
                                COLOR_GRAYTEXT};
    std::vector<COLORREF> colors = {RGB(212, 208, 200), RGB(128, 128, 128), RGB(250, 250, 250),
                                    RGB(223, 223, 223), RGB(64, 64, 64),    RGB(10, 36, 106),
                                    RGB(100, 100, 100)};
    for (const auto& [index, color] : more) {
        indexes.push_back(index);
        colors.push_back(color);
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (::GetSysColor(indexes[i]) != colors[i]) {
            ::SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colors.data());
            return;
        }
    }
}
