#include "AppearancePage.h"

#include "ModuleInstance.h"
#include "OptionsRes.h"
#include "TaskListSettings.h"
#include "XOps.h"

#include <commdlg.h>

namespace {

// The sample's rows are the row kinds of the task list, in the order of the
// highlight colours: row r has background entry r and, for the nine task
// rows, text entry kColorAllTasksText + r. The last row, the unused list
// area, has a background only.
constexpr int kRowCount = 10;
constexpr int kLastTaskRow = kRowCount - 2;
constexpr int kSampleColumnWidth = 200;

}  // namespace

COps0::COps0() noexcept : XOptionsPage(IDD_OPTIONS_APPEARANCE) {}

// The rows go with the list's window; the font outlives it as a member.
COps0::~COps0()
{
    if (m_sample.IsWindow())
        m_sample.DeleteAllItems();
}

void COps0::Link(XOps* host, TerminalSettings* settings, int headerThemed,
                 int listThemed) noexcept
{
    m_pHost = host;
    m_pSettings = settings;
    m_headerThemed = headerThemed;
    m_listThemed = listThemed;
}

int COps0::Checked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
}

BOOL COps0::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    TerminalSettings& s = *m_pSettings;

    m_sample.SubclassDlgItem(IDC_LOOK_SAMPLE, m_hWnd);
    char text[64] = "";
    ::LoadStringA(GetModuleInstance(), IDS_LOOK_SAMPLE_COLUMN, text, sizeof(text));
    m_sample.InsertColumn(0, text, LVCFMT_LEFT, kSampleColumnWidth);
    for (int row = 0; row < kRowCount; ++row) {
        text[0] = '\0';
        ::LoadStringA(GetModuleInstance(), IDS_LOOK_ROW_FIRST + row, text, sizeof(text));
        m_sample.InsertItem(row, text);
    }
    m_sample.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    // A header that no visual style draws is painted flat, as in the
    // main window.
    if (m_headerThemed == 0)
        m_sampleHeader.SubclassWindow(m_sample.GetHeaderCtrl());

    m_sample.SetTextBkColor(s.BkColor);
    m_sample.SetTextColor(s.TextColor);
    if (m_sampleFont.CreateFontIndirect(&s.Font))
        m_sample.SetFont(m_sampleFont, TRUE);

    ::CheckDlgButton(m_hWnd, IDC_LOOK_DEFAULT_COLORS, s.DefColors ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_GRID, s.Grid ? BST_CHECKED : BST_UNCHECKED);
    int labels = IDC_LOOK_LABELS_BOTTOM;
    if (s.TBText == 0)
        labels = IDC_LOOK_NO_LABELS;
    else if (s.RLabs != 0)
        labels = IDC_LOOK_LABELS_RIGHT;
    ::CheckRadioButton(m_hWnd, IDC_LOOK_NO_LABELS, IDC_LOOK_LABELS_RIGHT, labels);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_MAIN_LARGE, s.MTBS ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_LIST_LARGE, s.LTBS ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_USE_COLORS, s.UseColors ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_XP, s.XPLook == 1 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_WATERMARK, s.WMark ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_LOOK_ONE_TOUCH, s.OneTouch ? BST_CHECKED : BST_UNCHECKED);

    OnDefaultColors();
    OnGrid();
    return TRUE;
}

BOOL COps0::OnSetActive()
{
    ShowPageInfo(IDS_LOOK_PAGE_DESCRIPTION, FALSE);
    return CPropertyPage::OnSetActive();
}

BOOL COps0::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) != BN_CLICKED || m_pSettings == nullptr)
        return CPropertyPage::OnCommand(wp, lp);
    TerminalSettings& s = *m_pSettings;
    const int id = LOWORD(wp);
    switch (id) {
    case IDC_LOOK_DEFAULT_COLORS: OnDefaultColors(); break;
    case IDC_LOOK_GRID: OnGrid(); break;
    case IDC_LOOK_ONE_TOUCH: OnOneTouch(); break;
    case IDC_LOOK_USE_COLORS:
        s.UseColors = Checked(id);
        m_sample.Invalidate();
        break;
    case IDC_LOOK_TEXT_COLOR: OnTextColor(); break;
    case IDC_LOOK_BACKGROUND: OnBackground(); break;
    case IDC_LOOK_FONT: OnFont(); break;
    case IDC_LOOK_NO_LABELS:
    case IDC_LOOK_LABELS_BOTTOM:
    case IDC_LOOK_LABELS_RIGHT: OnLabels(id); break;
    case IDC_LOOK_MAIN_LARGE: s.MTBS = Checked(id); break;
    case IDC_LOOK_LIST_LARGE: s.LTBS = Checked(id); break;
    case IDC_LOOK_WATERMARK: s.WMark = Checked(id); break;
    case IDC_LOOK_XP: s.XPLook = static_cast<BYTE>(Checked(id)); break;
    default: return CPropertyPage::OnCommand(wp, lp);
    }
    return TRUE;
}

// While the window's own colours and font are wanted, the font, the colours
// and the highlighting have nothing to say.
void COps0::OnDefaultColors()
{
    m_pSettings->DefColors = Checked(IDC_LOOK_DEFAULT_COLORS);
    const BOOL enable = m_pSettings->DefColors == 0;
    for (int id : {IDC_LOOK_USE_COLORS, IDC_LOOK_TEXT_COLOR, IDC_LOOK_BACKGROUND, IDC_LOOK_FONT})
        ::EnableWindow(GetDlgItem(id), enable);
    m_sample.Invalidate();
}

void COps0::OnGrid()
{
    m_pSettings->Grid = Checked(IDC_LOOK_GRID);
    ApplySampleStyles();
    m_sample.Invalidate();
}

void COps0::OnOneTouch()
{
    m_pSettings->OneTouch = Checked(IDC_LOOK_ONE_TOUCH);
    ApplySampleStyles();
}

void COps0::ApplySampleStyles()
{
    m_sample.SetListStyles(m_pSettings->OneTouch != 0 ? 1 : 0, m_pSettings->Grid, m_listThemed);
}

// "No text labels" turns the labels off and leaves their side as it was.
void COps0::OnLabels(int id)
{
    TerminalSettings& s = *m_pSettings;
    if (id == IDC_LOOK_NO_LABELS) {
        s.TBText = 0;
        return;
    }
    s.TBText = 1;
    s.RLabs = id == IDC_LOOK_LABELS_RIGHT ? 1 : 0;
}

int COps0::SelectedRows(int first, int last, int* rows) const
{
    int count = 0;
    for (int row = first; row <= last; ++row) {
        if (m_sample.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            rows[count++] = row;
    }
    return count;
}

// The full colour dialog with sixteen white custom colours, made afresh
// each time.
bool COps0::ChooseColour(COLORREF& color) const
{
    COLORREF custom[16];
    for (COLORREF& c : custom)
        c = RGB(255, 255, 255);
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = color;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorA(&choose))
        return false;
    color = choose.rgbResult;
    return true;
}

// With highlighting, the selected task rows take the colour as their text
// colour (the first of them gives the dialog's start); without it, the
// plain text colour of row 0. Row 0's text colour is the list's.
void COps0::OnTextColor()
{
    TerminalSettings& s = *m_pSettings;
    int rows[kRowCount] = {0};
    int count = 1;
    if (s.UseColors) {
        count = SelectedRows(0, kLastTaskRow, rows);
        if (count == 0)
            return;
    }
    COLORREF color = s.ColorHL[kColorAllTasksText + rows[0]];
    if (!ChooseColour(color))
        return;
    for (int i = 0; i < count; ++i)
        s.ColorHL[kColorAllTasksText + rows[i]] = color;
    s.TextColor = s.ColorHL[kColorAllTasksText];
    m_sample.SetTextColor(s.TextColor);
    m_sample.Invalidate();
}

// The same for the backgrounds, where the unused list area has one too.
void COps0::OnBackground()
{
    TerminalSettings& s = *m_pSettings;
    int rows[kRowCount] = {0};
    int count = 1;
    if (s.UseColors) {
        count = SelectedRows(0, kRowCount - 1, rows);
        if (count == 0)
            return;
    }
    COLORREF color = s.ColorHL[rows[0]];
    if (!ChooseColour(color))
        return;
    for (int i = 0; i < count; ++i)
        s.ColorHL[rows[i]] = color;
    s.BkColor = s.ColorHL[kColorAllTasksBack];
    m_sample.SetTextBkColor(s.BkColor);
    m_sample.Invalidate();
}

// Screen fonts that exist, without vector or vertical ones; the dialog
// starts from the stored font only when the user chose it.
void COps0::OnFont()
{
    TerminalSettings& s = *m_pSettings;
    LOGFONTA font = s.Font;
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = m_hWnd;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_NOVECTORFONTS | CF_NOVERTFONTS | CF_FORCEFONTEXIST;
    if (s.CustomFont == 1)
        choose.Flags |= CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontA(&choose))
        return;
    s.Font = font;
    s.CustomFont = 1;
    CFont chosen;
    if (!chosen.CreateFontIndirect(&s.Font))
        return;
    // The list takes the new font before the old one is deleted.
    m_sample.SetFont(chosen, TRUE);
    m_sampleFont.DeleteObject();
    m_sampleFont.Attach(chosen.Detach());
}

BOOL COps0::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (header && header->idFrom == IDC_LOOK_SAMPLE && header->code == NM_CUSTOMDRAW &&
        m_pSettings) {
        *result = OnSampleCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lp));
        return TRUE;
    }
    return CPropertyPage::OnNotify(wp, lp, result);
}

// Each row in its highlight colours while highlighting is on and the
// window's colours are not wanted.
LRESULT COps0::OnSampleCustomDraw(NMLVCUSTOMDRAW* draw) const
{
    const TerminalSettings& s = *m_pSettings;
    if (s.UseColors == 0)
        return CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        if (s.DefColors == 1)
            return CDRF_DODEFAULT;
        const auto row = static_cast<int>(draw->nmcd.dwItemSpec);
        if (row < 0 || row >= kRowCount)
            return CDRF_DODEFAULT;
        draw->clrTextBk = s.ColorHL[row];
        if (row <= kLastTaskRow)
            draw->clrText = s.ColorHL[kColorAllTasksText + row];
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}
