// Opening the document of a task through the shell.
#pragma once

#include "LaunchApplication.h"

#include <windows.h>

// Opens a document task's command (the request's command line): "verb|file"
// runs that verb of the file's type, a file alone its default verb. The start
// folder is the given one, else the file's own folder. The window state
// follows the task's Window value as for programs. When the shell cannot open
// it and a fallback command is given, the fallback program starts instead.
// With killSeconds positive the process the shell started for the document is
// terminated after that many seconds (documents get no close request; the
// account and the priority are the shell's).
//
// Returns 0 when the document (or the fallback) was opened, else the system
// error code. onStarted, when given, is told as soon as the document (or the
// fallback) was opened, before any wait.
[[nodiscard]] DWORD OpenDocument(const LaunchRequest& request, HWND owner,
                                 const StartedNotice& onStarted = {});

// Splits a document command at its first vertical bar into the verb and the
// file, both trimmed of blanks; without a bar the verb is empty and the file
// is the whole command (trimmed). Outputs are bounded by their sizes.
void SplitDocumentCommand(const char* command, char* verb, size_t verbSize,
                          char* file, size_t fileSize);

// The folder of a document: its text up to and including the last backslash,
// slash or colon; empty when it has none.
char* GetDocumentFolder(const char* file, char* output, size_t outputSize);
