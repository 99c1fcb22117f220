// The one call through which the small dialogs open a help topic. The product
// opens the topic for real (the HTML help viewer or WinHelp); a test replaces
// the call, so that no help viewer ever starts.
#pragma once

#include <windows.h>

// Help topics of the Terminal, by number.
constexpr int kHelpTopicCredits = 3;

// Opens topic (0-6) of the Terminal's help: with htmlHelp 1 the page of the
// topic in "Zub.chm" beside the program, through the HTML help viewer;
// otherwise the WinHelp context topic of "Zub.hlp". 0 on success, WinHelp's
// result, or the result of the error box shown when the viewer cannot start.
using HelpTopicOpener = int (*)(HWND owner, int htmlHelp, int topic);

// The opener in force: the real one unless a test replaced it.
[[nodiscard]] HelpTopicOpener CurrentHelpTopicOpener();
// Replaces the opener (tests only); returns the previous one.
HelpTopicOpener SetHelpTopicOpener(HelpTopicOpener opener);

// The real opener.
int StartHelpTopic(HWND owner, int htmlHelp, int topic);
