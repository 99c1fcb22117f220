// A program that waits to be ended: what the kill tests end. It ends by
// itself after five minutes, so a failed test leaves nothing running.
#include <windows.h>

int main()
{
    Sleep(5 * 60 * 1000);
    return 0;
}
