// The entry points of pagext.dll: module start, the class object, unloading
// and registration.
#include "CPageClassFactory.h"
#include "ComModule.h"
#include "PagextIds.h"
#include "PagextRegistration.h"
#include "ResourceSource.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        InitResourceSource(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return GetClassObjectOf<CTarrowPPShellEx>(CLSID_TarrowPPShellEx, clsid, riid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return CanUnloadModule();
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterModule(RegisterPageExtension);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return UnregisterPageExtension();
}
