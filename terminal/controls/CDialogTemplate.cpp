/*
 * Lays out a message box in pixels, turns the layout into an in-memory dialog template and runs
 * it. The constructor measures the text, chooses icon, buttons and check box, and collects the
 * items; on the way it records the icon, the default button and other choices in the
 * MessageDialogState that CMessageDialog later receives. DoModal then sizes, fills and shows the
 * template. TemplateSize and Write walk the same items with the same alignment, so a change to one
 * needs the same change in the other.
 */
#include "CDialogTemplate.h"

#include "CMessageDialog.h"

#include <cstring>

namespace {

// Button widths and pitch of the row, in pixels.
constexpr int kButtonWidth = 82;
constexpr int kButtonHeight = 25;
// Pitch less width leaves a gap of 6 pixels between buttons, which is why the row width subtracts
// 6 after the last one.
constexpr int kButtonPitch = 88;

// The id is the command the button sends; the label is the number under which MessageDialogLabels
// gives its text.
struct ButtonSpec {
    int id;
    int label;
};

// The push buttons of the style's button set, left to right (Help not
// included); whether the set has a Cancel button.
std::vector<ButtonSpec> ButtonsOf(unsigned style, bool* hasCancel)
{
    std::vector<ButtonSpec> buttons;
    *hasCancel = false;
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        buttons = {{IDOK, 9001}, {IDCANCEL, 9002}};
        *hasCancel = true;
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{IDABORT, 9005}, {IDRETRY, 9004}, {IDIGNORE, 9003}};
        break;
    // The longest row comes from here: Yes, Yes to all, No, No to all and Cancel make five, and
    // Help can add a sixth.
    case MB_YESNOCANCEL:
    case MB_YESNO:
        buttons.push_back({IDYES, 9007});
        if (style & MBX_YESTOALL)
            buttons.push_back({IDMBX_YESTOALL, 9012});
        buttons.push_back({IDNO, 9008});
        if (style & MBX_NOTOALL)
            buttons.push_back({IDMBX_NOTOALL, 9013});
        if ((style & 0x0F) == MB_YESNOCANCEL) {
            buttons.push_back({IDCANCEL, 9002});
            *hasCancel = true;
        }
        break;
    case MB_RETRYCANCEL:
        buttons = {{IDRETRY, 9004}, {IDCANCEL, 9002}};
        *hasCancel = true;
        break;
    case MBX_CONTINUEABORT:
        buttons = {{IDMBX_CONTINUE, 9009}, {IDABORT, 9005}};
        break;
    // MB_OK and values without a case of their own get a single OK button.
    default:
        buttons = {{IDOK, 9001}};
        break;
    }
    return buttons;
}

// The icon of the style: the program's icon when one is named, else the
// system icon of the four icon values; hasArea tells whether an icon item is
// laid out at all (a program icon that is missing leaves it empty).
HICON LoadDialogIcon(unsigned style, unsigned iconId, HINSTANCE instance, bool* hasArea)
{
    unsigned bits = style & 0xF0;
    *hasArea = false;
    if (bits == 0)
        return nullptr;
    // A named icon needs nonzero icon bits in the style as well, because the test above returns
    // first without them.
    if (iconId != 0) {
        *hasArea = true;
        return ::LoadIconA(instance, MAKEINTRESOURCEA(iconId));
    }
    LPCSTR system = nullptr;
    switch (bits) {
    case MB_ICONHAND: system = IDI_HAND; break;
    case MB_ICONQUESTION: system = IDI_QUESTION; break;
    case MB_ICONEXCLAMATION: system = IDI_EXCLAMATION; break;
    case MB_ICONASTERISK: system = IDI_ASTERISK; break;
    // Other bit patterns lay out no icon, although the constructor still measures the text with
    // the narrower side.
    default: return nullptr;
    }
    *hasArea = true;
    return ::LoadIconA(nullptr, system);
}

}  // namespace

CDialogTemplate::CDialogTemplate(const char* text, unsigned style,
                                 const MessageDialogLabels& labels, MessageDialogState& state)
    : m_state(state)
{
    m_items.reserve(kMaxItems);
    m_baseUnits = ::GetDialogBaseUnits();
    const int cxS = ::GetSystemMetrics(SM_CXSCREEN);
    const int cxI = ::GetSystemMetrics(SM_CXICON);
    const int cyI = ::GetSystemMetrics(SM_CYICON);
    const bool iconBits = (style & 0xF0) != 0;
    if (!text)
        text = "";

    HDC dc = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(dc, state.font ? (HGDIOBJ)state.font
                                                    : ::GetStockObject(DEFAULT_GUI_FONT));
    // On a screen 1920 wide with 32-pixel icons the text wraps at 1060, or at 1012 beside an icon.
    int side = iconBits ? cxS / 2 + 84 - cxI : cxS / 2 + 100;
    RECT extent = {0, 0, side, side};
    std::string shown(text);
    // Cut before measuring, so the box is sized for the same text that the item receives.
    if (shown.size() > DialogItemTemplate::kMaxText)
        shown.resize(DialogItemTemplate::kMaxText);
    ::DrawTextA(dc, shown.c_str(), -1, &extent, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    int w = extent.right - extent.left, h = extent.bottom - extent.top;

    RECT textRect = {16, 16, w + 28, h + 21};
    int width = w + 28;
    RECT iconRect = {0, 0, 0, 0};
    state.icon = LoadDialogIcon(style, state.iconId, state.instance, &state.hasIconArea);
    if (state.hasIconArea) {
        iconRect = {8, 8, cxI + 10, cyI + 10};
        ::OffsetRect(&textRect, cxI + 8, 0);
        // A text 200 wide and 16 high ends at 228 and, moved right by 40 for a 32-pixel icon, at
        // 268; the box is then 276 wide.
        width = textRect.right + 8;
    }

    bool hasCancel = false;
    std::vector<ButtonSpec> buttons = ButtonsOf(style, &hasCancel);
    state.hasCancel = hasCancel;
    state.okOnly = (style & 0x0F) == MB_OK;
    const bool help = (style & MB_HELP) != 0;
    int n = (int)buttons.size() + (help ? 1 : 0);
    // The row starts 8 below the lower of text and icon: with a text bottom of 37 and an icon
    // bottom of 42, y is 50.
    int y = (textRect.bottom > iconRect.bottom ? textRect.bottom : iconRect.bottom) + 8;
    int rowWidth = kButtonPitch * n - 6;
    // Two buttons take 2 * 88 - 6 = 170, so the box is at least 202 wide; in a box of 276 the row
    // starts at 53.
    if (width <= rowWidth + 32)
        width = rowWidth + 32;
    int x0 = (width - rowWidth) / 2;
    int height = y + 35;

    // MB_DEFBUTTON2 is 0x100 and gives 2. A number beyond the row, Help counted, falls back to the
    // first button.
    int d = (int)((style & 0x0F00) >> 8) + 1;
    if (d < 1 || d > 6 || d > n)
        d = 1;
    state.defaultIndex = d;
    // Holds only until AddButton reaches the default button and stores that button's id.
    state.defaultId = IDOK;

    if (state.hasIconArea)
        AddItem(DialogItemTemplate::kStatic, IDC_MBX_ICON, iconRect, "");
    AddItem(DialogItemTemplate::kStatic, IDC_MBX_TEXT, textRect, shown.c_str());
    int index = 0;
    for (const ButtonSpec& b : buttons)
        AddButton(b.id, index++, x0, y, labels.Get(b.label));
    if (help)
        AddButton(IDC_MBX_HELP, index++, x0, y, labels.Get(9006));

    // When both flags are set, MBX_DONTDISPLAY wins.
    if (style & MBX_DONTDISPLAY)
        state.checkBox = MessageCheckBox::DontDisplay;
    else if (style & MBX_DONTDISPLAY2)
        state.checkBox = MessageCheckBox::DontDisplay2;
    if (state.checkBox != MessageCheckBox::None) {
        const char* label =
            labels.Get(state.checkBox == MessageCheckBox::DontDisplay ? 9010 : 9011);
        RECT labelRect = {0, 0, cxS / 3, 16};
        ::DrawTextA(dc, label, -1, &labelRect, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        int lw = labelRect.right - labelRect.left;
        // The extra third of the label's width leaves room for the check mark: a label of 90 ends
        // at 17 + 90 + 30 = 137. The box may widen for it, but the buttons are already placed and
        // do not move.
        RECT boxRect = {17, y + 37, 17 + lw + lw / 3, y + 53};
        AddItem(DialogItemTemplate::kCheckBox, IDC_MBX_DONTDISPLAY, boxRect, label);
        height = y + 61;
        if (width < boxRect.right)
            width = boxRect.right;
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(nullptr, dc);

    // Dialog units are a quarter of the base width and an eighth of the base height. With a base
    // of 8 by 16, 276 by 85 pixels become 138 by 42, the fraction dropped. The fallbacks prevent a
    // division by zero.
    int bx = LOWORD(m_baseUnits), by = HIWORD(m_baseUnits);
    if (bx <= 0) bx = 8;
    if (by <= 0) by = 16;
    m_cx = (short)(width * 4 / bx);
    m_cy = (short)(height * 8 / by);
}

CDialogTemplate::~CDialogTemplate() = default;

void CDialogTemplate::AddButton(int id, int index, int x0, int y, const char* label)
{
    int x = x0 + kButtonPitch * index;
    RECT rect = {x, y, x + kButtonWidth, y + kButtonHeight};
    // Counts from one, like defaultIndex, so the state must arrive with pushButtons at 0 or the
    // wrong button becomes the default.
    ++m_state.pushButtons;
    bool isDefault = m_state.pushButtons == m_state.defaultIndex;
    if (isDefault)
        m_state.defaultId = id;
    AddItem(DialogItemTemplate::kButton, (WORD)id, rect, label, isDefault);
}

void CDialogTemplate::AddItem(WORD kind, WORD id, const RECT& pixels, const char* text,
                              bool defaultButton)
{
    // Items past the limit are dropped without notice; cdit is taken from the vector, so the
    // template stays consistent.
    if (m_items.size() >= kMaxItems)
        return;
    DialogItemTemplate item;
    item.Init(kind, id, pixels, text, m_baseUnits, defaultButton);
    m_items.push_back(std::move(item));
}

namespace {
size_t AlignUp(size_t n)
{
    // Rounds up to a multiple of 4: 13 becomes 16, and 16 stays.
    return (n + 3) & ~(size_t)3;
}
}  // namespace

// Header, menu and class words, title; then each item at a 4-byte boundary.
size_t CDialogTemplate::TemplateSize(const char* caption) const
{
    size_t size = sizeof(DLGTEMPLATE) + 2 * sizeof(WORD) + WideTemplateTextBytes(caption);
    for (const DialogItemTemplate& item : m_items)
        size = AlignUp(size) + item.TemplateSize();
    return size;
}

// The block must hold at least TemplateSize bytes for this same caption, since nothing here checks
// its end.
void CDialogTemplate::Write(BYTE* block, const char* caption, unsigned style) const
{
    DLGTEMPLATE header = {};
    // Without DS_SETFONT the system expects no font fields after the title, so none are counted or
    // written.
    header.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    if (style & MB_SYSTEMMODAL)
        header.style |= DS_SYSMODAL;
    header.cdit = (WORD)m_items.size();
    header.cx = m_cx;
    header.cy = m_cy;
    std::memcpy(block, &header, sizeof(header));
    BYTE* at = block + sizeof(header);
    WORD menuAndClass[2] = {0, 0};
    std::memcpy(at, menuAndClass, sizeof(menuAndClass));
    at += sizeof(menuAndClass);
    at = WriteWideTemplateText(at, caption);
    for (const DialogItemTemplate& item : m_items) {
        // Aligned as an offset from the block's start, so the block itself has to begin on a
        // 4-byte boundary.
        at = block + AlignUp((size_t)(at - block));
        at = item.Write(at);
    }
}

INT_PTR CDialogTemplate::DoModal(const char* caption, unsigned style)
{
    size_t size = TemplateSize(caption);
    // LHND asks for zeroed, movable memory, so the handle must be locked to get a pointer, and the
    // padding between items stays zero.
    HLOCAL memory = ::LocalAlloc(LHND, size);
    BYTE* block = memory ? (BYTE*)::LocalLock(memory) : nullptr;
    if (!block) {
        if (memory)
            ::LocalFree(memory);
        ::MessageBoxA(nullptr, "Memory allocation for dialog template failed.",
                      "Allocation Failure", MB_ICONWARNING);
        // The caller sees a failed allocation as IDCANCEL, even for a box without a Cancel button.
        return IDCANCEL;
    }
    Write(block, caption, style);
    INT_PTR result;
    {
        // The inner scope destroys the dialog, which was given a pointer into the block, before
        // the block is unlocked and freed.
        CMessageDialog dialog((const DLGTEMPLATE*)block, m_state);
        result = dialog.DoModal();
    }
    ::LocalUnlock(memory);
    ::LocalFree(memory);
    return result;
}
