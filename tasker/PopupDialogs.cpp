#include "PopupDialogs.h"

#include "CDialog.h"

#include "SchedulerBase.h"
#include "ShellUtils.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// How many pop-ups are open at once, as far as the cascade knows. Shared by
// every thread that shows one, without a lock: a pop-up placed at the wrong
// step is the only possible harm.
std::atomic<int> g_cascade{0};

bool IsPanelControl(int id)
{
    return id == IDC_POPUP_TITLE || id == IDC_POPUP_STRIP || id == IDC_POPUP_MESSAGE_TEXT ||
           id == IDC_POPUP_QUESTION_TEXT;
}

// The title line in the dialog's own font, only bold.
HFONT CreateBoldFont(HWND dialog)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA face{};
    if (GetObjectA(font, sizeof(face), &face) == 0)
        return nullptr;
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&face);
}

// One pop-up on the screen: the text, the icon, the cascade and the answer.
class CPopupDialog : public CDialog {
public:
    struct Look {
        const char* text;
        bool question;
        HICON icon;
        bool activate;  // "ActDlg": flash the caption and bring the pop-up forward
        bool topMost;   // system modal: stays above every window
    };

    CPopupDialog(HINSTANCE module, UINT templateId, HWND owner, const Look& look) noexcept
        : CDialog(templateId, owner), m_look(look)
    {
        m_hResourceModule = module;
    }

protected:
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg) override;
    void OnOK() override { Close(IDOK); }
    void OnCancel() override { Close(IDCANCEL); }
    void OnDestroy() override;

private:
    void Close(int command);

    Look m_look;
    HFONT m_boldFont = nullptr;
};

BOOL CPopupDialog::OnInitDialog()
{
    HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE);
    if (systemMenu != nullptr) {
        EnableMenuItem(systemMenu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(systemMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(systemMenu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
    }

    m_boldFont = CreateBoldFont(m_hWnd);
    if (m_boldFont != nullptr)
        SendDlgItemMessageA(m_hWnd, IDC_POPUP_TITLE, WM_SETFONT,
                            reinterpret_cast<WPARAM>(m_boldFont), FALSE);

    SetDlgItemTextA(m_hWnd, m_look.question ? IDC_POPUP_QUESTION_TEXT : IDC_POPUP_MESSAGE_TEXT,
                    m_look.text);
    SendDlgItemMessageA(m_hWnd,
                        m_look.question ? IDC_POPUP_QUESTION_ICON : IDC_POPUP_MESSAGE_ICON,
                        STM_SETICON, reinterpret_cast<WPARAM>(m_look.icon), 0);

    CascadePopup(m_hWnd);
    if (m_look.activate)
        FlashAndActivateWindow(m_hWnd);
    // A system-modal template alone does not keep the dialog above other
    // windows everywhere, so the topmost band is asked for as well.
    if (m_look.topMost)
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(m_hWnd);
    return TRUE;
}

// The panel above the etched line is drawn on the window colour.
HBRUSH CPopupDialog::OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg)
{
    if (ctlColorMsg != WM_CTLCOLORSTATIC || !IsPanelControl(GetDlgCtrlID(control)))
        return CDialog::OnCtlColor(dc, control, ctlColorMsg);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}

// OK ends a message with 1; Yes ends a question with IDYES, and No, Esc or
// the Close box with IDNO. Esc and Close end a message like OK. The pop-up
// leaves the cascade.
void CPopupDialog::Close(int command)
{
    int open = g_cascade.load();
    while (open > 0 && !g_cascade.compare_exchange_weak(open, open - 1)) {
    }
    if (!m_look.question)
        EndDialog(1);
    else
        EndDialog(command == IDOK ? IDYES : IDNO);
}

void CPopupDialog::OnDestroy()
{
    if (m_boldFont != nullptr) {
        SendDlgItemMessageA(m_hWnd, IDC_POPUP_TITLE, WM_SETFONT, 0, FALSE);
        DeleteObject(m_boldFont);
        m_boldFont = nullptr;
    }
    CDialog::OnDestroy();
}

}  // namespace

CUserPopupHost::CUserPopupHost(HINSTANCE module, const XSchedulerBase* scheduler)
    : m_module(module), m_scheduler(scheduler)
{
    m_icon = LoadIconA(module, MAKEINTRESOURCEA(IDI_POPUP));
    if (m_icon == nullptr)
        m_icon = LoadIconA(nullptr, IDI_WINLOGO);
}

// Icons loaded from resources are shared and need no destroying.
CUserPopupHost::~CUserPopupHost() = default;

// Shows the text with long words broken, in the message or question dialog,
// system modal while "TopMost" is on, and waits for the answer.
int CUserPopupHost::ShowPopupMessage(HWND owner, const char* text, int style)
{
    if (text == nullptr)
        text = "";
    size_t length = strlen(text);
    std::vector<char> shown(length + length / kPopupWordBreak + 2);
    BreakLongWords(text, shown.data(), shown.size());

    bool topMost = m_scheduler == nullptr || m_scheduler->GetTopMost() != 0;
    bool question = style == kPopupQuestion;
    int dialogId = question ? (topMost ? IDD_POPUP_QUESTION_TOP : IDD_POPUP_QUESTION)
                            : (topMost ? IDD_POPUP_MESSAGE_TOP : IDD_POPUP_MESSAGE);

    CPopupDialog::Look look{shown.data(), question, m_icon,
                            m_scheduler != nullptr && m_scheduler->GetActDlg() != 0, topMost};
    CPopupDialog dialog(m_module, dialogId, owner, look);
    INT_PTR result = dialog.DoModal();
    if (result <= 0)
        return question ? IDNO : 1;
    return static_cast<int>(result);
}

char* BreakLongWords(const char* text, char* output, size_t outputSize)
{
    if (output == nullptr || outputSize == 0)
        return output;
    size_t out = 0;
    size_t run = 0;
    for (const char* p = text != nullptr ? text : ""; *p != '\0' && out + 1 < outputSize; ++p) {
        output[out++] = *p;
        if (*p == ' ' || *p == '\n') {
            run = 0;
            continue;
        }
        if (++run == kPopupWordBreak && out + 1 < outputSize) {
            output[out++] = '\n';
            run = 0;
        }
    }
    output[out] = '\0';
    return output;
}

// Moves the dialog from its centred place by one step per pop-up already
// open, then counts itself in; after the last step the next one starts in the
// centre again.
void CascadePopup(HWND dialog)
{
    int step = g_cascade.load();
    if (step > 0) {
        RECT rect{};
        if (GetWindowRect(dialog, &rect))
            SetWindowPos(dialog, nullptr, rect.left + step * kPopupCascadeStep,
                         rect.top + step * kPopupCascadeStep, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int next = step + 1;
    if (next > kPopupCascadeLast)
        next = 0;
    g_cascade.store(next);
}

void ResetPopupCascade()
{
    g_cascade.store(0);
}

int GetPopupCascade()
{
    return g_cascade.load();
}
