// The entry points of zubshext.dll: module start, the class object, unloading
// and registration.
#include "CZubShExtClassFactory.h"
#include "ModuleInstance.h"
#include "ZubShExtIds.h"
#include "ZubShExtModule.h"
#include "ZubShExtRegistration.h"

#include <new>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_ZubShExt))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CZubShExtClassFactory();
    if (!factory)
        return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return ZubShExtLockCount() == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    char path[MAX_PATH] = "";
    DWORD length = ::GetModuleFileNameA(GetModuleInstance(), path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
    return RegisterContextMenuExtension(path);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return UnregisterContextMenuExtension();
}
