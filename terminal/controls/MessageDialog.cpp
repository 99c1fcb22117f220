/*
 * Prepares and runs one modal message box. ShowMessageDialog gathers owner, font and icon id in a
 * local state, settles title and labels, and passes them to a CDialogTemplate that runs the
 * dialog. System-modal hand and exclamation boxes return early through MessageBoxA, before a font
 * is made.
 */
#include "MessageDialog.h"

#include "CDialogTemplate.h"
#include "MessageDialogState.h"
#include "ModuleInstance.h"

#include <cstdio>
#include <string>

namespace {

// Entry i belongs to string id 9001 + i, so the check box labels 9010 and 9011 are entries 9 and
// 10. Both label functions rely on this order.
const char* const kEnglishLabels[kMessageDialogLabelCount] = {
    "OK",     "Cancel", "&Ignore",   "&Retry",
    "&Abort", "&Help",  "&Yes",      "&No",
    "&Continue", "&Don't display this message again", "&Don't display this message again",
    "Yes to &All", "No to A&ll",
};

// The string of the program's table that a caption falls back to.
constexpr UINT kDefaultCaptionId = 57344;
constexpr size_t kMaxCaption = 1023;

}  // namespace

void SetEnglishMessageDialogLabels(MessageDialogLabels& labels)
{
    for (int i = 0; i < kMessageDialogLabelCount; ++i)
        snprintf(labels.text[i], kMessageDialogLabelSize, "%s", kEnglishLabels[i]);
}

void LoadMessageDialogLabels(MessageDialogLabels& labels, HINSTANCE module)
{
    for (int i = 0; i < kMessageDialogLabelCount; ++i) {
        // LoadStringA returns 0 for a missing string, so each label falls back on its own and a
        // partly translated table still works.
        if (::LoadStringA(module, kMessageDialogFirstLabel + i, labels.text[i],
                          kMessageDialogLabelSize) <= 0)
            snprintf(labels.text[i], kMessageDialogLabelSize, "%s", kEnglishLabels[i]);
    }
}

int ShowMessageDialog(HWND owner, const char* text, const char* caption, unsigned style,
                      unsigned helpContext, unsigned iconId)
{
    MessageDialogState state;
    state.helpContext = helpContext;
    // The desktop stands in only within the state; the MessageBoxA path below gets the caller's
    // owner, even when it is null.
    state.owner = owner ? owner : ::GetDesktopWindow();
    state.instance = GetModuleInstance();
    state.iconId = iconId;

    std::string title;
    if (caption && *caption) {
        title = caption;
    } else {
        char loaded[kMaxCaption + 1] = "";
        if (::LoadStringA(state.instance, kDefaultCaptionId, loaded, sizeof(loaded)) > 0)
            title = loaded;
        else
            title = "Error";
    }
    if (title.size() > kMaxCaption)
        title.resize(kMaxCaption);
    if (!text)
        text = "";

    // A system-modal hand or exclamation box is the system's own message box
    // (the kit's flags above MessageBox's are not handed on).
    if ((style & 0x10) && (style & MB_SYSTEMMODAL))
        return ::MessageBoxA(owner, text, title.c_str(), style & 0x00FFFFFF);

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    // If the metrics cannot be read, state.font stays null and the clean-up at the end skips it.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        state.font = ::CreateFontIndirectA(&metrics.lfMessageFont);

    MessageDialogLabels labels;
    if (style & MBX_ENGLISH)
        SetEnglishMessageDialogLabels(labels);
    else
        LoadMessageDialogLabels(labels, state.instance);

    INT_PTR result;
    {
        // The block destroys the template object before the font that state carries is deleted.
        CDialogTemplate dialogTemplate(text, style, labels, state);
        // The mask keeps just the icon bits: MB_YESNO with MB_ICONWARNING is 0x34 and beeps as
        // 0x30.
        if (!(style & MBX_NOSOUND))
            ::MessageBeep(style & 0xF0);
        result = dialogTemplate.DoModal(title.c_str(), style);
    }
    if (state.font)
        ::DeleteObject(state.font);
    return (int)result;
}
