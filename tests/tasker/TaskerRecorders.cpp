/*
 * Keeps lists of the message boxes, pop-ups and tray icon calls that code under test makes, so
 * that a test can read them back instead of a user seeing them. Calls append under a mutex, and
 * the getters return copies, so a test may go through a list while other threads still record.
 */
#include "TaskerRecorders.h"

CBoxRecorder& CBoxRecorder::Instance()
{
    static CBoxRecorder recorder;
    return recorder;
}

void CBoxRecorder::Clear(int answer)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_boxes.clear();
    m_answer = answer;
}

std::vector<RecordedBox> CBoxRecorder::Boxes()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_boxes;
}

int WINAPI CBoxRecorder::RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    // A static function has no object of its own, so the shared instance holds the list and the
    // answer.
    CBoxRecorder& self = Instance();
    std::lock_guard<std::mutex> guard(self.m_mutex);
    self.m_boxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", type});
    return self.m_answer;
}

int CPopupRecorder::ShowPopupMessage(HWND, const char* text, int style)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_popups.push_back({text != nullptr ? text : "", style});
    // Styles other than kPopupQuestion get 1, whatever the chosen answer.
    return style == kPopupQuestion ? m_answer : 1;
}

std::vector<RecordedPopup> CPopupRecorder::Popups()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_popups;
}

CNotifyIconRecorder& CNotifyIconRecorder::Instance()
{
    static CNotifyIconRecorder recorder;
    return recorder;
}

void CNotifyIconRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.clear();
}

std::vector<RecordedIconCall> CNotifyIconRecorder::Calls()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_calls;
}

BOOL WINAPI CNotifyIconRecorder::RecordCall(DWORD message, PNOTIFYICONDATAA data)
{
    CNotifyIconRecorder& self = Instance();
    std::lock_guard<std::mutex> guard(self.m_mutex);
    self.m_calls.push_back({message, data->hWnd, data->uID, data->uFlags,
                            data->uCallbackMessage, data->hIcon, data->szTip});
    return TRUE;
}
