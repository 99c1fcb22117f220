// The pages of the HTML help file "zub.chm" that the programs open, indexed
// by the Terminal's help topic numbers (HelpTopic.h). The help file is built
// from the help/ folder, whose table of contents holds every page listed here;
// the tray's Help opens the first, the start page.
#pragma once

inline constexpr const char* kHelpFileName = "zub.chm";

inline constexpr const char* kHelpPages[] = {
    "General.htm",   // 0: the main window
    "Zub_Term.htm",  // 1: the Options
    "Creating.htm",  // 2: the task property sheet and the new-task wizard
    "Credits.htm",   // 3: the About box's Credits
    "Applicat.htm",  // 4: the advanced process settings: priority, kill and quit
    "Security.htm",  // 5: stored passwords and the mail account
    "FAQ.htm",       // 6: the quote warning
};

inline constexpr int kHelpPageCount = static_cast<int>(sizeof(kHelpPages) / sizeof(kHelpPages[0]));

inline constexpr const char* kHelpStartPage = kHelpPages[0];
