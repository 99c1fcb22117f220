// The entry points of zubshext.dll: module start, the class object, unloading
// and registration.
#include "CZubShExtClassFactory.h"
#include "ComModule.h"
#include "ZubShExtIds.h"
#include "ZubShExtRegistration.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return GetClassObjectOf<CZubShExt>(CLSID_ZubShExt, clsid, riid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return CanUnloadModule();
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterModule(RegisterContextMenuExtension);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return UnregisterContextMenuExtension();
}
