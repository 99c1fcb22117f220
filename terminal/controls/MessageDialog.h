// ShowMessageDialog: the kit's message box. It takes MessageBox's text,
// caption and style and returns its button ids, and adds a "don't display
// this message again" check box reported in the result, "Yes to All", "No to
// All" and "Continue" buttons, a default button up to the sixth, the
// program's own icon, a Help button and a silent mode. The dialog is built in
// memory at each call from the texts and the style.
#pragma once

#include <windows.h>

// The kit's own style flags, above MessageBox's.
constexpr unsigned MBX_CONTINUEABORT = 0x00000008;  // button set: Continue, Abort
constexpr unsigned MBX_DONTDISPLAY = 0x01000000;    // check box, label 9010
constexpr unsigned MBX_DONTDISPLAY2 = 0x02000000;   // check box, label 9011
constexpr unsigned MBX_YESTOALL = 0x04000000;       // "Yes to All" after Yes
constexpr unsigned MBX_NOTOALL = 0x08000000;        // "No to All" after No
constexpr unsigned MBX_ENGLISH = 0x10000000;        // labels from the built-in English texts
constexpr unsigned MBX_NOSOUND = 0x80000000;        // no MessageBeep

// Results beyond MessageBox's.
constexpr int IDMBX_CONTINUE = 10;
constexpr int IDMBX_YESTOALL = 11;
constexpr int IDMBX_NOTOALL = 12;

// Control ids of the dialog.
constexpr int IDC_MBX_ICON = 1000;
constexpr int IDC_MBX_TEXT = 1001;
constexpr int IDC_MBX_HELP = 300;
constexpr int IDC_MBX_DONTDISPLAY = 5555;

// The button's id is in the low bits of a result; a ticked check box adds
// its flag (MBX_DONTDISPLAY or MBX_DONTDISPLAY2).
constexpr int MBX_BUTTON_MASK = 0xFFFF;

// Shows the dialog and returns the id of the button that closed it, plus the
// check box's flag when it was ticked; 2 (IDCANCEL) when the template memory
// could not be had, -1 when Windows could not create the dialog, and
// MessageBox's own result for a system-modal hand or exclamation box, which
// is shown as a standard message box. A null owner means the desktop; a null
// or empty caption means string 57344 of the program, else "Error".
// helpContext is the WinHelp context of the Help button (0: the help file's
// keyword search); iconId a program icon shown in place of the system icon
// whenever the style names an icon.
int ShowMessageDialog(HWND owner, const char* text, const char* caption, unsigned style,
                      unsigned helpContext = 0, unsigned iconId = 0);

// The labels of the buttons and the check box, string ids 9001 to 9013.
constexpr int kMessageDialogFirstLabel = 9001;
constexpr int kMessageDialogLabelCount = 13;
constexpr int kMessageDialogLabelSize = 100;

struct MessageDialogLabels {
    char text[kMessageDialogLabelCount][kMessageDialogLabelSize];
    // The label of string id (9001 to 9013).
    const char* Get(int id) const { return text[id - kMessageDialogFirstLabel]; }
};

// All labels from the built-in English texts.
void SetEnglishMessageDialogLabels(MessageDialogLabels& labels);
// Each label from the module's string table, or its English text when the
// string is missing.
void LoadMessageDialogLabels(MessageDialogLabels& labels, HINSTANCE module);
