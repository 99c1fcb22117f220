// Recorders that stand in for the user executive's message boxes, pop-ups
// and tray icon calls in process.
#pragma once

#include "PopupHost.h"
#include "USRScheduler.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

struct RecordedBox {
    std::string text;
    std::string caption;
    UINT type;
};

// Every box shown through RecordBox; each is answered with the answer given
// to Clear.
class CBoxRecorder {
public:
    static CBoxRecorder& Instance();
    void Clear(int answer = IDOK);
    std::vector<RecordedBox> Boxes();
    static int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

private:
    std::mutex m_mutex;
    std::vector<RecordedBox> m_boxes;
    int m_answer = IDOK;
};

struct RecordedPopup {
    std::string text;
    int style;
};

class CPopupRecorder : public IPopupHost {
public:
    explicit CPopupRecorder(int answer = IDYES) : m_answer(answer) {}
    int ShowPopupMessage(HWND owner, const char* text, int style) override;
    std::vector<RecordedPopup> Popups();
    void SetAnswer(int answer) { m_answer = answer; }

private:
    std::mutex m_mutex;
    std::vector<RecordedPopup> m_popups;
    int m_answer;
};

struct RecordedIconCall {
    DWORD message;
    HWND window;
    UINT id;
    UINT flags;
    UINT callback;
    HICON icon;
    std::string tip;
};

class CNotifyIconRecorder {
public:
    static CNotifyIconRecorder& Instance();
    void Clear();
    std::vector<RecordedIconCall> Calls();
    static BOOL WINAPI RecordCall(DWORD message, PNOTIFYICONDATAA data);

private:
    std::mutex m_mutex;
    std::vector<RecordedIconCall> m_calls;
};
