/*
 * Moves settings between the registry and one TerminalSettings object: window, colours, columns
 * and font under the Terminal key, both schedules under the Scheduler key of two roots.
 * ReadAllSettings fills the object for a start; the two Scheduler readers fetch a fuller set for
 * one schedule, and their writers store it together with the way the executive is started. A
 * reader that finds no key falls back to defaults, empty paths or what the object already held.
 * Writers go on after a failed value and report an error at the end. SettingsPlaces names the
 * keys, service and folder, so callers decide where all this happens.
 */
#include "SettingsStore.h"

#include <cstring>

#include "RegistryKey.h"
#include "RegistryReader.h"
#include "SchedulerValues.h"
#include "ServiceControl.h"
#include "TerminalValues.h"
#include "TextUtils.h"
#include "ZubMessages.h"

namespace {

using namespace TerminalValues;
namespace Sched = SchedulerValues;

constexpr const char kRunKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char kRunServicesKeyPath[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices";
// The same value name is written and deleted under Run and RunServices; if the two uses differed,
// switching auto start off would leave the old entry behind.
constexpr const char kAutoStartValue[] = "ZubScheduler";
constexpr const char kUserExecutive[] = "tasker.exe";
constexpr const char kConfirmValue[] = "Confirm";
constexpr const char kColorHLValue[] = "ColorHL";
constexpr const char kColOrderValue[] = "ColOrder";
constexpr const char kRBLayoutValue[] = "RBLayout";
constexpr const char kXPLookValue[] = "XPLook";
constexpr const char kTextColorValue[] = "TextColor";
constexpr const char kBkColorValue[] = "BkColor";
// The byte fields of the task list font, in the LOGFONT's order.
constexpr const char* kFontByteNames[8] = {"FontIt", "FontUn", "FontSt", "FontCS",
                                           "FontOP", "FontCP", "FontQ",  "FontPF"};
// Shares its index with kFontByteNames, FontBytes and FontByte. A field moved in one of the four
// must move in all, or a stored byte lands in another font field.
constexpr BYTE kFontByteDefaults[8] = {0, 0, 0, 1, 0, 0, 0, 0};
// The result of a system write whose key cannot be created.
constexpr DWORD kCannotOpen = ERROR_CANTOPEN;

// A rule whose upper bound is a screen measure (the rules' own range is
// 0..INT32_MAX, so the comparison is unsigned).
DwordRule WithinScreen(const DwordRule& rule, int screenSize)
{
    // Works on a copy, so the shared rule keeps its own range. On a screen 1920 wide, kWindowX
    // comes back with high 1920 and its name, default and low bound unchanged.
    DwordRule bounded = rule;
    bounded.high = screenSize;
    return bounded;
}

// The eight byte fields of a LOGFONT, in the order they are stored.
BYTE* FontBytes(LOGFONTA& font, int index)
{
    // The table holds addresses inside the caller's font, so the result can be written through for
    // as long as that font lives. The index must be 0 to 7; it is not checked here.
    BYTE* fields[8] = {&font.lfItalic,        &font.lfUnderline,     &font.lfStrikeOut,
                       &font.lfCharSet,       &font.lfOutPrecision,  &font.lfClipPrecision,
                       &font.lfQuality,       &font.lfPitchAndFamily};
    return fields[index];
}

BYTE FontByte(const LOGFONTA& font, int index)
{
    const BYTE fields[8] = {font.lfItalic,     font.lfUnderline,    font.lfStrikeOut,
                            font.lfCharSet,    font.lfOutPrecision, font.lfClipPrecision,
                            font.lfQuality,    font.lfPitchAndFamily};
    return fields[index];
}

LOGFONTA IconTitleFont()
{
    LOGFONTA font{};
    // If the system does not give the icon title font, the stock GUI font is described instead. A
    // stock object is not owned, so nothing is deleted.
    if (!::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

// Bands 0-2 each once in the three positions, and every flag 0 or 1.
bool IsValidBarLayout(const std::array<BYTE, kRBLayoutSize>& layout)
{
    // Example: a layout starting 2, 0, 1 passes, while 0, 0, 1 fails at the second byte because
    // band 0 was already seen. The range test has to stand before the look-up, as the byte itself
    // is the index into seen.
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (layout[i] > 2 || seen[layout[i]])
            return false;
        seen[layout[i]] = true;
    }
    for (size_t i = 3; i < layout.size(); ++i) {
        if (layout[i] > 1)
            return false;
    }
    return true;
}

void ApplyHighlightDefaults(TerminalSettings& settings)
{
    // Table and both colours are reset as one set, so default highlights are not mixed with
    // colours from a stored scheme.
    settings.ColorHL = DefaultHighlightColors();
    settings.TextColor = kDefaultTextColor;
    settings.BkColor = kDefaultBkColor;
}

// Every Terminal field at its default (no Terminal key).
void ApplyTerminalDefaults(TerminalSettings& settings)
{
    settings.WindowX = kWindowX.defaultValue;
    settings.WindowY = kWindowY.defaultValue;
    settings.WindowW = kWindowW.defaultValue;
    settings.WindowH = kWindowH.defaultValue;
    ApplyHighlightDefaults(settings);
    settings.UseColors = kUseColors.defaultValue;
    settings.DefColors = kDefColors.defaultValue;
    // Only the first width gets the default mark; the other seven keep what they held.
    // ReadTerminalKey leaves the same mark when a stored width is unusable.
    settings.TaskW = kDefaultColumnWidths;
    settings.View = kView.defaultValue;
    settings.Grid = kGrid.defaultValue;
    settings.Sort = kSort.defaultValue;
    settings.ActiveSched = kActiveSched.defaultValue;
    settings.OneTouch = kOneTouch.defaultValue;
    settings.AutoQuote = kAutoQuote.defaultValue;
    settings.ResetSched = kResetSched.defaultValue;
    settings.TBText = kTBText.defaultValue;
    settings.MTBS = kMTBS.defaultValue;
    settings.LTBS = kLTBS.defaultValue;
    settings.ColOrder = kDefaultColOrder;
    settings.RLabs = kRLabs.defaultValue;
    settings.WMark = kWMark.defaultValue;
    settings.RBLayout = kDefaultRBLayout;
    settings.DBR = kDBR.defaultValue;
    settings.XPLook = 0;
    // The font itself is not touched here. The 0 makes ReadAllSettings put the icon title font
    // into settings.Font afterwards.
    settings.CustomFont = 0;
}

// The order must match kColumnWidthNames, since reader and writer pair name and field by this
// index; ColumnWidthValue is its counterpart for constant settings.
int32_t* ColumnWidth(TerminalSettings& settings, int index)
{
    int32_t* widths[8] = {&settings.TaskW,  &settings.DateW,  &settings.TimeW, &settings.MonthW,
                          &settings.CommW,  &settings.SFoldW, &settings.IntW,  &settings.LRW};
    return widths[index];
}

int32_t ColumnWidthValue(const TerminalSettings& settings, int index)
{
    const int32_t widths[8] = {settings.TaskW,  settings.DateW,  settings.TimeW, settings.MonthW,
                               settings.CommW,  settings.SFoldW, settings.IntW,  settings.LRW};
    return widths[index];
}

// Reads the Terminal key's values in the order of its table: the colours
// before "ColorHL", so that a bad "ColorHL" resets both.
void ReadTerminalKey(const RegistryReader& reader, TerminalSettings& settings, int screenWidth,
                     int screenHeight)
{
    // The upper bounds come from the present screen, so a position stored on a larger one is
    // judged by what can be shown now.
    settings.WindowX = reader.Dword(WithinScreen(kWindowX, screenWidth));
    settings.WindowY = reader.Dword(WithinScreen(kWindowY, screenHeight));
    settings.WindowW = reader.Dword(WithinScreen(kWindowW, screenWidth));
    settings.WindowH = reader.Dword(WithinScreen(kWindowH, screenHeight));

    int32_t text = 0;
    int32_t background = 0;
    // The text colour counts only together with a background. With "TextColor" stored but
    // "BkColor" missing, BkColor keeps its earlier value and TextColor becomes kNoTextColor,
    // unless the "ColorHL" read further down resets both.
    const bool haveText = reader.TryDword({.name = kTextColorValue, .defaultValue = 0}, text);
    const bool haveBackground =
        reader.TryDword({.name = kBkColorValue, .defaultValue = 0}, background);
    if (haveBackground)
        settings.BkColor = static_cast<COLORREF>(background);
    settings.TextColor = haveText && haveBackground ? static_cast<COLORREF>(text) : kNoTextColor;

    settings.View = reader.Dword(kView);
    settings.Grid = reader.Dword(kGrid);
    settings.ResetSched = reader.Dword(kResetSched);
    settings.Sort = reader.Dword(kSort);
    settings.ActiveSched = reader.Dword(kActiveSched);
    settings.DefColors = reader.Dword(kDefColors);
    settings.UseColors = reader.Dword(kUseColors);
    if (!reader.Binary(kColorHLValue, settings.ColorHL.data(), kColorHLSize))
        ApplyHighlightDefaults(settings);

    bool widthsUsable = true;
    for (int i = 0; i < 8; ++i) {
        const DwordRule rule{.name = kColumnWidthNames[i], .defaultValue = 0, .low = 0,
                             .high = screenWidth};
        // The read stands left of the && so that it runs for all eight columns even after one has
        // failed. If only the fifth is bad, the last three are still read, and then TaskW is
        // overwritten with the default mark.
        widthsUsable = reader.TryDword(rule, *ColumnWidth(settings, i)) && widthsUsable;
    }
    if (!widthsUsable)
        settings.TaskW = kDefaultColumnWidths;

    settings.OneTouch = reader.Dword(kOneTouch);
    settings.AutoQuote = reader.Dword(kAutoQuote);
    settings.TBText = reader.Dword(kTBText);
    settings.XPLook = 0;
    // Stored as a single byte; any nonzero value is brought to 1.
    if (reader.Binary(kXPLookValue, &settings.XPLook, 1))
        settings.XPLook = settings.XPLook != 0 ? 1 : 0;
    settings.RLabs = reader.Dword(kRLabs);
    settings.MTBS = reader.Dword(kMTBS);
    settings.LTBS = reader.Dword(kLTBS);
    settings.WMark = reader.Dword(kWMark);
    // The default order goes in before the read because the result of the read is not used.
    settings.ColOrder = kDefaultColOrder;
    reader.Binary(kColOrderValue, settings.ColOrder.data(), kColOrderSize);

    LOGFONTA font{};
    int32_t height = 0;
    int32_t width = 0;
    // A custom font needs height, width and face name together; the remaining fields have defaults
    // and do not count. With "FontH" and "FontFc" present but "FontW" missing, CustomFont becomes
    // 0 and the half-read font is dropped. As with the widths, each read stands before the && so
    // that none is skipped.
    bool custom = reader.TryDword(kFontH, height);
    custom = reader.TryDword(kFontW, width) && custom;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = reader.Dword(kFontEsc);
    font.lfOrientation = reader.Dword(kFontOr);
    font.lfWeight = reader.Dword(kFontWg);
    for (int i = 0; i < 8; ++i) {
        BYTE value = kFontByteDefaults[i];
        reader.Binary(kFontByteNames[i], &value, 1);
        *FontBytes(font, i) = value;
    }
    custom = reader.Text(kFontFc, font.lfFaceName, sizeof(font.lfFaceName)) && custom;
    settings.CustomFont = custom ? 1 : 0;
    if (custom)
        settings.Font = font;

    settings.RBLayout = kDefaultRBLayout;
    // Read into a local array first, so a layout of the right size but with a repeated band or a
    // bad flag never replaces the default.
    std::array<BYTE, kRBLayoutSize> layout{};
    if (reader.Binary(kRBLayoutValue, layout.data(), kRBLayoutSize) && IsValidBarLayout(layout))
        settings.RBLayout = layout;
    settings.DBR = reader.Dword(kDBR);
}

// The paths of one schedule as ReadAllSettings takes them: a path that cannot
// be read is emptied.
void ReadPath(const RegistryReader& reader, const TextRule& rule, char* path)
{
    reader.Text(rule, path, kTerminalPathSize);
}

// A schedule's values that both Scheduler readers read alike.
struct ScheduleFields {
    // References and pointers into one TerminalSettings, not copies: writing a member changes that
    // object, which must outlive this view.
    int32_t& autoStart;
    int32_t& topMost;
    int32_t& actDlg;
    int32_t& refreshTime;
    int32_t& delROTasks;
    int32_t& logF;
    char* dat;
    char* log;
    char* wav;
    MailNotifySettings& mail;
};

ScheduleFields UserFields(TerminalSettings& s)
{
    // The members are filled by position. Neighbours of the same type could be swapped without a
    // compile error, so this list and the one in SystemFields must follow the struct's order
    // exactly.
    return {s.UserAutoStart, s.UserTopMost, s.UserActDlg, s.UserRefreshTime, s.UserDelROTasks,
            s.UserLogF,      s.UserDAT,     s.UserLOG,    s.UserWAV,         s.UserMail};
}

ScheduleFields SystemFields(TerminalSettings& s)
{
    return {s.SystemAutoStart, s.SystemTopMost, s.SystemActDlg, s.SystemRefreshTime,
            s.SystemDelROTasks, s.SystemLogF,   s.SystemDAT,    s.SystemLOG,
            s.SystemWAV,        s.SystemMail};
}

// A schedule's values when its key cannot be opened; the paths and the mail
// values stay, but for the sound, which is emptied.
void ApplySchedulerDefaults(TerminalSettings& settings, const ScheduleFields& fields,
                            bool userKey)
{
    // Active, Warn, RepErr and AMPM exist once in TerminalSettings, not once per schedule, so
    // whichever schedule was read last decides them. The values reached through fields are
    // separate for User and System.
    fields.autoStart = Sched::kAutoStart.defaultValue;
    settings.Active = Sched::kActive.defaultValue;
    settings.Warn = Sched::kWarn.defaultValue;
    settings.RepErr = Sched::kRepErr.defaultValue;
    fields.topMost = Sched::kTopMost.defaultValue;
    fields.actDlg = Sched::kActDlg.defaultValue;
    // OneInst belongs to the user key alone; a system read must leave the user's value standing.
    if (userKey)
        settings.OneInst = Sched::kOneInst.defaultValue;
    fields.delROTasks = Sched::kDelROTasks.defaultValue;
    fields.logF = Sched::kLogF.defaultValue;
    settings.AMPM = Sched::kAmpm.defaultValue;
    fields.refreshTime = Sched::kRefreshTime.defaultValue;
    fields.wav[0] = '\0';
}

// The Options' reading of a Scheduler key: every value by the executives'
// rules, so the pages show what the running executive follows. The paths are
// taken over only when a usable one is stored.
void ReadSchedulerKey(HKEY root, const std::string& path, bool userKey, TerminalSettings& settings,
                      ScheduleFields fields)
{
    RegistryKey key;
    if (key.Open(root, path.c_str()) != ERROR_SUCCESS) {
        ApplySchedulerDefaults(settings, fields, userKey);
        return;
    }
    const RegistryReader reader(key.Get());
    // Data and log paths go through local buffers, so an empty result cannot wipe the path already
    // in the settings. The sound path is read straight into its field instead, because no sound is
    // a valid choice.
    char dat[kTerminalPathSize];
    char log[kTerminalPathSize];
    reader.Text(Sched::kDat, dat, sizeof(dat));
    reader.Text(Sched::kLog, log, sizeof(log));
    ReadPath(reader, Sched::kWav, fields.wav);
    settings.Active = reader.Dword(Sched::kActive);
    settings.Warn = reader.Dword(Sched::kWarn);
    settings.RepErr = reader.Dword(Sched::kRepErr);
    fields.topMost = reader.Dword(Sched::kTopMost);
    fields.actDlg = reader.Dword(Sched::kActDlg);
    fields.autoStart = reader.Dword(Sched::kAutoStart);
    if (userKey)
        settings.OneInst = reader.Dword(Sched::kOneInst);
    fields.delROTasks = reader.Dword(Sched::kDelROTasks);
    // Kept as stored also without a log file: the executive writes none
    // then, and an Options OK must not turn a stored 1 into 0.
    fields.logF = reader.Dword(Sched::kLogF);
    settings.AMPM = reader.Dword(Sched::kAmpm);
    fields.refreshTime = reader.Dword(Sched::kRefreshTime);
    fields.mail.Read(key);
    if (dat[0] != '\0')
        CopyText(fields.dat, kTerminalPathSize, dat);
    if (log[0] != '\0')
        CopyText(fields.log, kTerminalPathSize, log);
}

// Records the first failure of a sequence of writes.
class FirstError {
public:
    void Add(LONG code)
    {
        // Later codes are ignored once a failure is held: after 0, 5 and 87 the result is 5.
        // Successes can be added freely, so callers need no test after each write.
        if (m_code == ERROR_SUCCESS)
            m_code = code;
    }
    [[nodiscard]] LONG Code() const { return m_code; }

private:
    LONG m_code = ERROR_SUCCESS;
};

// The values of a Scheduler key that both writers write alike.
void WriteSchedulerValues(const RegistryKey& key, const TerminalSettings& settings,
                          const ScheduleFields& fields, bool userKey, FirstError& errors)
{
    // On/off values are stored as exactly 0 or 1, whatever nonzero number the settings hold.
    // RefreshTime and DelROTasks below are numbers and are stored whole.
    errors.Add(key.SetDword(Sched::kAutoStart.name, fields.autoStart != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kActive.name, settings.Active != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kWarn.name, settings.Warn != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kRepErr.name, settings.RepErr != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kTopMost.name, fields.topMost != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kActDlg.name, fields.actDlg != 0 ? 1 : 0));
    if (userKey)
        errors.Add(key.SetDword(Sched::kOneInst.name, settings.OneInst != 0 ? 1 : 0));
    errors.Add(key.SetText(Sched::kDat.name, fields.dat));
    errors.Add(key.SetText(Sched::kLog.name, fields.log));
    errors.Add(key.SetText(Sched::kWav.name, fields.wav));
    errors.Add(key.SetDword(Sched::kLogF.name, fields.logF != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kAmpm.name, settings.AMPM != 0 ? 1 : 0));
    errors.Add(key.SetDword(Sched::kRefreshTime.name, static_cast<DWORD>(fields.refreshTime)));
    errors.Add(key.SetDword(Sched::kDelROTasks.name, static_cast<DWORD>(fields.delROTasks)));
    // The mail block reports failure as 0 rather than as an error code, so a code is supplied for
    // it. Its second argument is true for the system key.
    if (fields.mail.Write(key, !userKey) == 0)
        errors.Add(ERROR_WRITE_FAULT);
}

// The quoted path of the user executive in the program folder.
std::string QuotedExecutive(const SettingsPlaces& places)
{
    // The quotes keep a folder with blanks in one piece on the command line. The folder must
    // already end with a separator, as ThisProgramFolder delivers it.
    return "\"" + places.programFolder + kUserExecutive + "\"";
}

// The folder of this program with its trailing separator.
std::string ThisProgramFolder()
{
    char path[MAX_PATH];
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof(path));
    // A length equal to the buffer size means the path was cut off, so it counts as a failure just
    // like 0, and the folder is left empty.
    if (length == 0 || length >= sizeof(path))
        return std::string();
    std::string folder(path, length);
    size_t cut = folder.find_last_of("\\/:");
    // The separator stays in the result: from C:\Tools\app.exe the cut is at 8, and the first nine
    // characters give C:\Tools\.
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
}

}  // namespace

SettingsPlaces SettingsPlaces::Product()
{
    // The user and system roots are not set here; they keep what a new SettingsPlaces starts with.
    SettingsPlaces places;
    places.terminalKey = kTerminalKeyPath;
    places.schedulerKey = kSchedulerKeyPath;
    places.runKey = kRunKeyPath;
    places.runServicesKey = kRunServicesKeyPath;
    places.serviceName = kSystemServiceName;
    places.programFolder = ThisProgramFolder();
    // With true, the system schedule's auto start is the service's start type, and the RunServices
    // branch of WriteSystemSchedulerSettings is not reached.
    places.windowsNt = true;  // every system this program runs on
    return places;
}

int ReadAllSettings(TerminalSettings& settings, const SettingsPlaces& places)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const LOGFONTA iconFont = IconTitleFont();
    settings.CustomFont = 1;
    settings.NoSchedule = 0;
    settings.AMPM = Sched::kAmpm.defaultValue;

    {
        RegistryKey key;
        if (key.Open(places.userRoot, places.terminalKey.c_str()) != ERROR_SUCCESS)
            ApplyTerminalDefaults(settings);
        else
            ReadTerminalKey(RegistryReader(key.Get()), settings, screenWidth, screenHeight);
    }

    {
        RegistryKey key;
        if (key.Open(places.userRoot, places.schedulerKey.c_str()) != ERROR_SUCCESS) {
            // The defaults leave the data and log paths alone, so both are emptied here; otherwise
            // paths from an earlier read would look like a configured schedule.
            ApplySchedulerDefaults(settings, UserFields(settings), true);
            settings.UserDAT[0] = '\0';
            settings.UserLOG[0] = '\0';
            settings.NoSchedule = 1;
        } else {
            const RegistryReader reader(key.Get());
            ReadPath(reader, Sched::kDat, settings.UserDAT);
            // A key without a usable data path counts the same as no key: NoSchedule tells the
            // caller that there is no user schedule to open.
            if (settings.UserDAT[0] == '\0')
                settings.NoSchedule = 1;
            ReadPath(reader, Sched::kLog, settings.UserLOG);
            ReadPath(reader, Sched::kWav, settings.UserWAV);
            // Only part of the key is taken here. Active, Warn, RepErr, TopMost, ActDlg and
            // DelROTasks are left to ReadUserSchedulerSettings when the key exists.
            settings.UserAutoStart = reader.Dword(Sched::kAutoStart);
            settings.OneInst = reader.Dword(Sched::kOneInst);
            settings.UserLogF = reader.Dword(Sched::kLogF);
            settings.AMPM = reader.Dword(Sched::kAmpm);
            settings.UserRefreshTime = reader.Dword(Sched::kRefreshTime);
            settings.UserMail.Read(key);
        }
    }

    // Has to follow the Terminal key block, which decides CustomFont. A complete stored font is
    // kept; in the other cases the list uses the icon title font fetched above.
    if (settings.CustomFont == 0)
        settings.Font = iconFont;

    RegistryKey key;
    // A missing system key is an ordinary state, not an error: the paths are emptied, logging is
    // off and the result is still 0. The system mail settings keep what they held.
    if (key.Open(places.systemRoot, places.schedulerKey.c_str()) != ERROR_SUCCESS) {
        settings.SystemDAT[0] = '\0';
        settings.SystemLOG[0] = '\0';
        settings.SystemWAV[0] = '\0';
        settings.SystemLogF = 0;
        return 0;
    }
    const RegistryReader reader(key.Get());
    // AMPM is not read from this key, so the user key's clock format stands after a start.
    ReadPath(reader, Sched::kDat, settings.SystemDAT);
    settings.SystemLogF = reader.Dword(Sched::kLogF);
    ReadPath(reader, Sched::kLog, settings.SystemLOG);
    ReadPath(reader, Sched::kWav, settings.SystemWAV);
    settings.SystemMail.Read(key);
    return 0;
}

LONG WriteTerminalSettings(const TerminalSettings& settings, const SettingsPlaces& places)
{
    RegistryKey key;
    // Without the key nothing can be stored, so this is the one failure that ends the function at
    // once. Later failures are collected while the remaining values are still written.
    if (const LONG created = key.Create(places.userRoot, places.terminalKey.c_str());
        created != ERROR_SUCCESS)
        return created;
    FirstError errors;
    auto dword = [&](const char* name, int32_t value) {
        // The cast keeps the bit pattern, so a negative number survives: a font height of -12 is
        // stored as 4294967284.
        errors.Add(key.SetDword(name, static_cast<DWORD>(value)));
    };
    dword(kTextColorValue, static_cast<int32_t>(settings.TextColor));
    dword(kBkColorValue, static_cast<int32_t>(settings.BkColor));
    dword(kUseColors.name, settings.UseColors);
    errors.Add(key.SetBinary(kColorHLValue, settings.ColorHL.data(), kColorHLSize));
    dword(kWindowX.name, settings.WindowX);
    dword(kWindowY.name, settings.WindowY);
    dword(kWindowW.name, settings.WindowW);
    dword(kWindowH.name, settings.WindowH);
    // "TaskW", "DateW", "TimeW", "MonthW", then "IntW" and "LRW".
    for (int i : {0, 1, 2, 3, 6, 7})
        dword(kColumnWidthNames[i], ColumnWidthValue(settings, i));
    dword(kGrid.name, settings.Grid);
    dword(kResetSched.name, settings.ResetSched);
    dword(kColumnWidthNames[4], settings.CommW);
    dword(kColumnWidthNames[5], settings.SFoldW);
    dword(kDefColors.name, settings.DefColors);
    dword(kView.name, settings.View);
    dword(kSort.name, settings.Sort);
    dword(kActiveSched.name, settings.ActiveSched);
    dword(kOneTouch.name, settings.OneTouch);
    dword(kAutoQuote.name, settings.AutoQuote);
    dword(kTBText.name, settings.TBText);
    dword(kMTBS.name, settings.MTBS);
    dword(kLTBS.name, settings.LTBS);
    dword(kWMark.name, settings.WMark);
    dword(kRLabs.name, settings.RLabs);
    errors.Add(key.SetBinary(kXPLookValue, &settings.XPLook, 1));
    errors.Add(key.SetBinary(kColOrderValue, settings.ColOrder.data(), kColOrderSize));

    // Font values are stored only for a font the user chose; values stored
    // earlier stay and are read again at the next start.
    if (settings.CustomFont != 0) {
        const LOGFONTA& font = settings.Font;
        dword(kFontH.name, font.lfHeight);
        dword(kFontW.name, font.lfWidth);
        dword(kFontEsc.name, font.lfEscapement);
        dword(kFontOr.name, font.lfOrientation);
        dword(kFontWg.name, font.lfWeight);
        for (int i = 0; i < 8; ++i) {
            const BYTE value = FontByte(font, i);
            errors.Add(key.SetBinary(kFontByteNames[i], &value, 1));
        }
        char face[LF_FACESIZE];
        // The face name is measured within its 32-character field, at most 31 characters, and
        // copied into a terminated buffer, so a name that fills the field without a final zero is
        // not read past its end.
        CopyText(face, sizeof(face), std::string(font.lfFaceName,
                                                 strnlen(font.lfFaceName, LF_FACESIZE - 1))
                                         .c_str());
        errors.Add(key.SetText(kFontFc.name, face));
    }

    errors.Add(key.SetBinary(kRBLayoutValue, settings.RBLayout.data(), kRBLayoutSize));
    dword(kDBR.name, settings.DBR);
    key.Close();

    RegistryKey scheduler;
    // OneInst is kept under the Scheduler key, apart from the other values here, so a second key
    // is needed. If it cannot be created, the code is only added, and an earlier failure from the
    // Terminal key still comes first.
    if (const LONG created = scheduler.Create(places.userRoot, places.schedulerKey.c_str());
        created != ERROR_SUCCESS) {
        errors.Add(created);
        return errors.Code();
    }
    errors.Add(scheduler.SetDword(Sched::kOneInst.name, settings.OneInst != 0 ? 1 : 0));
    return errors.Code();
}

void ReadUserSchedulerSettings(TerminalSettings& settings, const SettingsPlaces& places)
{
    // There is no result to check: a key that cannot be opened leaves defaults in the settings.
    ReadSchedulerKey(places.userRoot, places.schedulerKey, true, settings, UserFields(settings));
}

DWORD ReadSystemSchedulerSettings(TerminalSettings& settings, const SettingsPlaces& places)
{
    ReadSchedulerKey(places.systemRoot, places.schedulerKey, false, settings,
                     SystemFields(settings));
    // For a service, the start type held by the service manager is what counts, so it replaces the
    // AutoStart just read from the registry. Without a service that registry value stands.
    if (!places.windowsNt)
        return 0;
    ServiceConfigBlock config;
    DWORD state = 0;
    DWORD code = QueryServiceState(places.serviceName.c_str(), config, state);
    // Only an automatic start gives 1; manual and disabled both give 0. If the query fails, the
    // registry values already read stay in place and the caller gets the query's code.
    if (code == 0 && config)
        settings.SystemAutoStart = config->dwStartType == SERVICE_AUTO_START ? 1 : 0;
    return code;
}

LONG WriteUserSchedulerSettings(const TerminalSettings& settings, const SettingsPlaces& places)
{
    // UserFields needs settings it could change, while this function receives constant ones, so
    // the view is taken on a copy. The copy must live until the values are written.
    TerminalSettings fieldsOf = settings;
    FirstError schedulerErrors;
    RegistryKey key;
    LONG opened = key.Create(places.userRoot, places.schedulerKey.c_str());
    if (opened == ERROR_SUCCESS)
        WriteSchedulerValues(key, settings, UserFields(fieldsOf), true, schedulerErrors);
    else
        schedulerErrors.Add(opened);
    key.Close();

    // The Run entry is brought up to date even when the Scheduler values failed, so auto start
    // follows the user's choice as far as possible. An error here is returned ahead of one from
    // the Scheduler key.
    RegistryKey run;
    LONG rc = run.Create(places.userRoot, places.runKey.c_str(), KEY_SET_VALUE);
    if (rc != ERROR_SUCCESS)
        return rc;
    // Switching auto start off deletes the entry instead of blanking it, so nothing is left for
    // Windows to start at logon.
    rc = settings.UserAutoStart != 0
             ? run.SetText(kAutoStartValue, QuotedExecutive(places).c_str())
             : run.DeleteValue(kAutoStartValue);
    if (rc != ERROR_SUCCESS)
        return rc;
    return schedulerErrors.Code();
}

DWORD WriteSystemSchedulerSettings(const TerminalSettings& settings, const SettingsPlaces& places)
{
    TerminalSettings fieldsOf = settings;
    DWORD result = 0;
    {
        RegistryKey key;
        if (key.Create(places.systemRoot, places.schedulerKey.c_str()) != ERROR_SUCCESS) {
            // The failure is only remembered, because the start type below is still to be set.
            result = kCannotOpen;
        } else {
            FirstError errors;
            WriteSchedulerValues(key, settings, SystemFields(fieldsOf), false, errors);
            result = static_cast<DWORD>(errors.Code());
        }
    }

    if (places.windowsNt) {
        // A failure to change the service outranks a registry failure: with both, the caller sees
        // the service's code, and with only the registry failing it sees result.
        DWORD code = SetServiceStartType(places.serviceName.c_str(), settings.SystemAutoStart);
        return code != 0 ? code : result;
    }
    RegistryKey runServices;
    if (runServices.Create(places.systemRoot, places.runServicesKey.c_str(), KEY_SET_VALUE) !=
        ERROR_SUCCESS)
        return kCannotOpen;
    // The switch stands outside the quotes, giving "C:\Tools\tasker.exe" /s; inside them it would
    // be taken as part of the file name.
    LONG rc = settings.SystemAutoStart != 0
                  ? runServices.SetText(kAutoStartValue, (QuotedExecutive(places) + " /s").c_str())
                  : runServices.DeleteValue(kAutoStartValue);
    return rc != ERROR_SUCCESS ? static_cast<DWORD>(rc) : result;
}

int ReadConfirmFlags(ConfirmFlags& flags, const SettingsPlaces& places)
{
    // Every flag starts as 1, so with no Terminal key all confirmations are asked. The parameter
    // is a reference to the whole array, which is why sizeof covers all flags and not just a
    // pointer.
    std::memset(flags, 1, sizeof(flags));
    RegistryKey key;
    if (key.Open(places.userRoot, places.terminalKey.c_str()) == ERROR_SUCCESS)
        RegistryReader(key.Get()).Binary(kConfirmValue, flags, kConfirmSize);
    return 0;
}

LONG WriteConfirmFlags(const ConfirmFlags& flags, const SettingsPlaces& places)
{
    RegistryKey key;
    // Creates the key if needed, so the flags can be stored before WriteTerminalSettings has ever
    // run.
    LONG rc = key.Create(places.userRoot, places.terminalKey.c_str());
    if (rc != ERROR_SUCCESS)
        return rc;
    return key.SetBinary(kConfirmValue, flags, kConfirmSize);
}
