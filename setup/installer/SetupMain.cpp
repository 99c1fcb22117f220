// The installer's entry point.
#include "CSetupApp.h"

#include <objbase.h>

namespace {
CSetupApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    // The folder chooser uses the shell's new dialog style, which needs COM.
    HRESULT com = ::OleInitialize(nullptr);
    int code = theApp.Main(instance, commandLine, showCommand);
    if (SUCCEEDED(com))
        ::OleUninitialize();
    return code;
}
