// The uninstaller's entry point: no command line is looked at.
#include "Uninstaller.h"

#include <objbase.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HRESULT com = ::CoInitialize(nullptr);
    int result = UninstallerMain();
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return result;
}
