// Holds the test prefix's desktop for the whole test run. Wine closes a
// desktop shortly after the last program on it has ended, and the next
// program that needs a window makes a new one on its own display: a test
// program without a display would leave a desktop on which no window of the
// display tests can be created. The harness starts this program with its X
// server's display; it makes the desktop there and stays until it is ended.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (GetDesktopWindow() == nullptr)
        return 1;
    for (;;)
        Sleep(INFINITE);
}
