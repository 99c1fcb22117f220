// What zubshext.dll's entry points serve: the context-menu extension's class
// and registration.
#include "CZubShExtClassFactory.h"
#include "ComServerExports.h"
#include "ZubShExtIds.h"
#include "ZubShExtRegistration.h"

const ComServerModule kComServerModule = {
    [](REFCLSID clsid, REFIID riid, void** object) {
        return GetClassObjectOf<CZubShExt>(CLSID_ZubShExt, clsid, riid, object);
    },
    RegisterContextMenuExtension,
    UnregisterContextMenuExtension,
    nullptr,
};
