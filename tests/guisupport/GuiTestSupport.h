// Helpers for GUI tests: pump messages until a condition holds, build dialog
// templates in memory, know which theme the harness runs the test with, and
// save a picture of a window for people to look at.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Dispatches the thread's messages until done() holds or the time is up;
// returns done()'s last answer. A message that preTranslate answers true for
// is taken as handled and not dispatched (a loop's pre-translation).
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000,
                       const std::function<bool(MSG&)>& preTranslate = {});
// Dispatches whatever is queued now (and what that queues), for a while.
void PumpMessagesFor(DWORD ms);

// Runs the steps one after another from a thread timer, one step per tick,
// while a modal loop runs. A step that answers false is tried again at the
// next tick. Destroying the object stops the steps.
class TimedSteps {
public:
    explicit TimedSteps(std::vector<std::function<bool()>> steps, UINT intervalMs = 30);
    ~TimedSteps();
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    bool m_running = false;
    UINT_PTR m_timer = 0;
};

// The atoms of the predefined control classes in a dialog template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template built in memory (DLGTEMPLATE form, "MS Shell Dlg" 8).
class MemoryDialogTemplate {
public:
    MemoryDialogTemplate(DWORD style, short cx, short cy, const char* caption);
    // Adds a control of a predefined class (kButtonClass, kEditClass,
    // kStaticClass).
    void AddItem(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
                 const char* text);
    const DLGTEMPLATE* Get();

private:
    void AddWord(WORD w);
    void AddText(const char* text);
    void Align();
    std::vector<WORD> m_data;
    WORD m_count = 0;
};

// The theme the harness runs this test with: 1 on, 0 off, -1 not said.
int ExpectedThemeActive();

// With ZUB_SNAPSHOT_DIR set, saves the window (frame included) as
// <dir>/<test name>-<label>.bmp, which the harness turns into a PNG. Does
// nothing otherwise; no test depends on it.
void SaveWindowSnapshot(HWND hwnd, const char* label);
// The same for a part of the screen (screen coordinates), to take a window
// with the pop-ups it shows, such as an open menu.
void SaveScreenSnapshot(const RECT& area, const char* label);

// Reads a pixel of a window's client area from the screen.
COLORREF ClientPixel(HWND hwnd, int x, int y);
// How many pixels of a window's client area on the screen have the colour.
int CountClientPixels(HWND hwnd, COLORREF color);

// Sets the classic palette that drawing tests compare pixels with (the
// button face, its shadows and highlights, the selection, grey text) and the
// test's own further colours. Setting them repaints every window of the
// session, so it happens only when one of them differs; they stay set until
// the wineserver ends, so such tests hold the lock "syscolors".
void SetKnownSysColors(const std::vector<std::pair<int, COLORREF>>& more = {});
