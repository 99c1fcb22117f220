// The three captions of the Terminal's message boxes, "Error", "Warning" and
// "Query", loaded from the program's string table (strings 7572-7574).
#pragma once

struct TerminalCaptions {
    char error[128];
    char warning[128];
    char query[128];
};

// Loads the captions; start-up calls it once, before any box can show.
void LoadTerminalCaptions();
// The loaded captions (loaded now when start-up has not done it yet).
const TerminalCaptions& GetTerminalCaptions();
