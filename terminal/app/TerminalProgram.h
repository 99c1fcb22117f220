// Program-wide data of the Terminal: the three message-box captions, the
// program's own path and the message server that sends the mails of tasks
// run from the Terminal.
#pragma once

#include <windows.h>

#include <cstddef>

class XMsgSvr;

constexpr size_t kProgramPathSize = 1300;

// Loads "Error", "Warning" and "Query" from the string table; every message
// box of the Terminal takes its caption from these.
void LoadMessageCaptions();
const char* ErrorCaption();
const char* WarningCaption();
const char* QueryCaption();

// The full path of the running program file.
void TakeProgramPath();
const char* ProgramPath();

// The one message server of the Terminal, made at its first use and never
// destroyed: a thread of a task run from the Terminal may still send through
// it while the program ends. Null when it could not be made.
XMsgSvr* TerminalMessageServer();
