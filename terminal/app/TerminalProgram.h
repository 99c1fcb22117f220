// Program-wide data of the Terminal: the program's own path and the message
// server that sends the mails of tasks run from the Terminal. The three
// message-box captions are in TerminalCaptions.h.
#pragma once

#include <windows.h>

#include <cstddef>

class XMsgSvr;

constexpr size_t kProgramPathSize = 1300;

// The full path of the running program file.
void TakeProgramPath();
const char* ProgramPath();

// The one message server of the Terminal, made at its first use and never
// destroyed: a thread of a task run from the Terminal may still send through
// it while the program ends. Null when it could not be made.
XMsgSvr* TerminalMessageServer();
