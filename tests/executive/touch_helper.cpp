// Appends one line to the file named by its argument: the real-time test's
// scheduled program, so the test can count its runs.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    for (int attempt = 0; attempt < 50; ++attempt) {
        HANDLE file = CreateFileA(argv[1], FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char line[64];
            int n = std::snprintf(line, sizeof(line), "run %lu\r\n", GetCurrentProcessId());
            DWORD written = 0;
            WriteFile(file, line, static_cast<DWORD>(n), &written, nullptr);
            CloseHandle(file);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
