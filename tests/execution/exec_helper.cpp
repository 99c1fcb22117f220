// A stand-in for a task's program. It writes what it was given and what
// happens to it into a log file, one line per fact, so tests can see how it
// was started and whether it was asked to close or was terminated.
//
//   zub_exec_helper.exe --log FILE [--window] [--ignore-close] [--sleep MS] [args...]
//
// Lines: "pid N", "cwd DIR", "show N" (-1 when no show state was given),
// "priority 0xN", "arg X" for every other argument, "window" once its window
// exists, "WM_CLOSE" for each close request, "exit" when it ends by itself.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_log;
bool g_ignoreClose = false;

void Log(const std::string& line)
{
    HANDLE file = CreateFileA(g_log.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        char text[4096];
        int n = WideCharToMultiByte(CP_ACP, 0, wide[i], -1, text, sizeof text, nullptr,
                                    nullptr);
        args.push_back(n > 0 ? text : "");
    }
    LocalFree(wide);
    return args;
}

LRESULT CALLBACK HelperWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Log("WM_CLOSE");
        if (!g_ignoreClose)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    std::vector<std::string> args = Arguments();
    bool withWindow = false;
    DWORD sleepMs = 60000;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--log" && i + 1 < args.size())
            g_log = args[++i];
        else if (args[i] == "--window")
            withWindow = true;
        else if (args[i] == "--ignore-close")
            g_ignoreClose = true;
        else if (args[i] == "--sleep" && i + 1 < args.size())
            sleepMs = static_cast<DWORD>(std::strtoul(args[++i].c_str(), nullptr, 10));
        else
            rest.push_back(args[i]);
    }
    if (g_log.empty())
        return 2;

    char line[4096];
    std::snprintf(line, sizeof line, "pid %lu", GetCurrentProcessId());
    Log(line);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    Log(std::string("cwd ") + cwd);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    std::snprintf(line, sizeof line, "show %d",
                  (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1);
    Log(line);
    std::snprintf(line, sizeof line, "priority 0x%lx", GetPriorityClass(GetCurrentProcess()));
    Log(line);
    for (const std::string& arg : rest)
        Log("arg " + arg);

    if (withWindow) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HelperWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = "ZubExecHelperWindow";
        RegisterClassA(&wc);
        HWND window = CreateWindowExA(0, wc.lpszClassName, "Zub exec helper",
                                      WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 200,
                                      100, nullptr, nullptr, instance, nullptr);
        if (window == nullptr) {
            Log("no window");
            return 3;
        }
        SetTimer(window, 1, sleepMs, nullptr);
        Log("window");
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    } else {
        Sleep(sleepMs);
    }
    Log("exit");
    return 0;
}
