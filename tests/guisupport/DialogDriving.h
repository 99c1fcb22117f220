// Driving the windows a test opens as a person would: find them on the
// screen, read their texts and states, press their buttons, type into them,
// choose, drop files on them, and answer the boxes they show from the steps
// of a modal loop (see TimedSteps).
//
// A press is either sent (Click: it runs to its end before the call returns)
// or posted (PostClick, PressSheetButton): a press that opens a box or a
// dialog must be posted, or its modal loop holds up the step that pressed.
#pragma once

#include "GuiTestSupport.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using Steps = std::vector<std::function<bool()>>;

// Reading.
std::string TextOf(HWND hwnd);
std::string ItemText(HWND dialog, int id);
// The text of a system message box (its static 0xFFFF) or of the controls
// kit's message dialog (its text control).
std::string BoxText(HWND box);
// The chosen item of a combo box, or "" when none is.
std::string ComboText(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsShown(HWND dialog, int id);
// A string of the test program's resources.
std::string LoadResourceText(UINT id);
// The text of a list view's cell (column 0 is the item's own text).
std::string ListCellText(HWND list, int row, int column = 0);
// The texts of a list view's column, one per row.
std::vector<std::string> ListColumnTexts(HWND list, int column = 0);
// The text of a tab control's tab.
std::string TabText(HWND tabs, int index);

// Acting.
void SetItemText(HWND dialog, int id, const std::string& text);
// Types the characters into a control, one WM_CHAR each, after emptying it.
void TypeInto(HWND dialog, int id, const char* text);
// A button clicked the way the mouse does it (a check box flips, the parent
// is told), sent.
void Click(HWND dialog, int id);
// A button press as the dialog manager reports it, posted.
void PostClick(HWND dialog, int id);
// A sheet's button (PSBTN_OK, PSBTN_NEXT, ...), posted.
void PressSheetButton(HWND sheet, int button);
// Selects and focuses a list view's row; -1 takes the selection and the focus
// off every row.
void SelectListRow(HWND list, int row);
// Chooses a combo item and tells the dialog, as a choice with the mouse does.
void ChooseComboItem(HWND dialog, int id, int item);
// Drops one file on a window, as Explorer does. Returns the posted drop
// handle, which the receiver must release.
HGLOBAL DropFile(HWND target, const std::string& path);

// Finding.
// The visible top-level dialogs of this process with the caption (message
// boxes, the kit's message dialog, sheets), front first.
std::vector<HWND> FindDialogs(const char* caption);
// The front one of them, or nullptr.
HWND FindShownDialog(const char* caption);
// The sheet inside a host dialog, and a sheet's active page.
HWND HostedSheet(HWND host);
HWND ActivePage(HWND sheet);
int ActivePageIndex(HWND sheet);

// Steps.
// Waits for the dialog and keeps its window in *found.
std::function<bool()> WaitForDialog(const char* caption, HWND* found);
// Waits until the window is gone.
std::function<bool()> WaitGone(HWND* window);
// Waits for a box with the caption, keeps its text and presses the button
// (posted).
std::function<bool()> AnswerBox(const char* caption, std::string* text, int button = IDOK);
// AnswerBox with IDOK, then waits until the box is gone.
Steps ReadAndCloseBox(const char* caption, std::string* text);
// Joins lists of steps.
Steps Then(Steps first, const Steps& more);
