// Test helper: holds a file open with no sharing, like another program that
// is writing the schedule, until the test tells it to let go.
//   schedule_file_holder <file> <ready event> <release event>
// Exit code 0 after the release, 2 when the file cannot be opened, 3 when the
// events are missing, 4 when no release came within a minute.
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 1;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (ready == nullptr || release == nullptr)
        return 3;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    SetEvent(ready);
    const DWORD wait = WaitForSingleObject(release, 60000);
    CloseHandle(file);
    return wait == WAIT_OBJECT_0 ? 0 : 4;
}
