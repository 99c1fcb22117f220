/*
 * Forwards the standard COM exports to the function pointers in kComServerModule; only
 * DllCanUnloadNow is answered from the module's lock count instead.
 */
#include "ComServerExports.h"

#include "ClassFactory.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // Thread notifications are turned off because nothing but process attach is acted on.
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        if (kComServerModule.onLoad)
            kComServerModule.onLoad(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return kComServerModule.getClassObject(clsid, riid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return CanUnloadModule();
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterModule(kComServerModule.registerServer);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return kComServerModule.unregisterServer();
}
