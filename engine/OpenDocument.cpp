/*
 * Splits a document command into verb and file, picks the folder to run in and hands all three to
 * the shell. OpenDocument drives the two text helpers, which work only on the caller's buffers. If
 * the shell refuses, control passes to the fallback program when there is one; otherwise the start
 * is reported first and the terminate time is applied last.
 */
#include "OpenDocument.h"

#include "LaunchApplication.h"
#include "TextUtils.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

void SplitDocumentCommand(const char* command, char* verb, size_t verbSize, char* file,
                          size_t fileSize)
{
    const char* bar = std::strchr(command, '|');
    if (bar == nullptr) {
        CopyText(verb, verbSize, "");
        CopyText(file, fileSize, command);
    } else {
        size_t n = static_cast<size_t>(bar - command);
        if (verbSize > 0) {
            if (n >= verbSize)
                n = verbSize - 1;
            std::memcpy(verb, command, n);
            verb[n] = '\0';
        }
        CopyText(file, fileSize, bar + 1);
    }
    TrimSpaces(verb);
    TrimSpaces(file);
}

char* GetDocumentFolder(const char* file, char* output, size_t outputSize)
{
    const char* last = nullptr;
    for (const char* p = file; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            last = p;
    }
    if (outputSize == 0)
        return output;
    // The separator itself is kept: in "C:\Docs\a.txt" the last one is at index 7, so n is 8 and
    // the folder is "C:\Docs\".
    size_t n = last != nullptr ? static_cast<size_t>(last - file) + 1 : 0;
    if (n >= outputSize)
        n = outputSize - 1;
    std::memcpy(output, file, n);
    output[n] = '\0';
    return output;
}

// Opens a document task with the shell: the verb's command of the file's type
// runs in the file's folder. Only the terminate time applies; the shell may
// not even start a process of its own for the document.
DWORD OpenDocument(const LaunchRequest& request, HWND owner, const StartedNotice& onStarted)
{
    const char* command = request.commandLine;
    const char* startFolder = request.startFolder;
    // Verb and file are both pieces of the command, so buffers of its full length plus the
    // terminator never cut them.
    const size_t size = std::strlen(command) + 1;
    std::vector<char> verb(size), file(size), folder(size + 1);
    SplitDocumentCommand(command, verb.data(), verb.size(), file.data(), file.size());
    if (startFolder != nullptr && startFolder[0] != '\0') {
        folder.assign(startFolder, startFolder + std::strlen(startFolder) + 1);
    } else {
        GetDocumentFolder(file.data(), folder.data(), folder.size());
    }

    // The shell may hand the verb to a COM handler; it wants an apartment.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // The first flag asks for the process handle that the terminate time needs; the second keeps
    // the shell from showing its own error box, so a failure comes back as a code.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = verb[0] != '\0' ? verb.data() : nullptr;
    info.lpFile = file.data();
    info.lpParameters = nullptr;
    info.lpDirectory = folder[0] != '\0' ? folder.data() : nullptr;
    info.nShow = TaskShowCommand(request.window);
    BOOL opened = ShellExecuteExA(&info);
    // Read before CoUninitialize, which may change the last error.
    DWORD result = opened ? 0 : GetLastError();
    if (!opened && result == 0)
        result = ERROR_NO_ASSOCIATION;
    // S_FALSE, for a thread already initialized, also counts as success and needs its matching
    // call; a failed initialization must not be undone.
    if (SUCCEEDED(com))
        CoUninitialize();

    if (!opened) {
        const char* fallback = request.fallbackCommand;
        if (fallback != nullptr && fallback[0] != '\0')
            result = LaunchApplication(PlainLaunch(fallback), onStarted);
        return result;
    }
    if (onStarted)
        onStarted();
    // The shell can succeed without a process handle, for example when a running program takes the
    // document; nothing is terminated then.
    if (info.hProcess != nullptr) {
        EndProcessOnTime(info.hProcess, 0, request.killSeconds, 0);
        CloseHandle(info.hProcess);
    }
    return 0;
}
