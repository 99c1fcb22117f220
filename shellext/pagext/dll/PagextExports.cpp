// What pagext.dll's entry points serve: the page extension's class and
// registration; on load the page's resources are looked up from this module.
#include "CPageClassFactory.h"
#include "ComServerExports.h"
#include "PagextIds.h"
#include "PagextRegistration.h"
#include "ResourceSource.h"

const ComServerModule kComServerModule = {
    [](REFCLSID clsid, REFIID riid, void** object) {
        return GetClassObjectOf<CTarrowPPShellEx>(CLSID_TarrowPPShellEx, clsid, riid, object);
    },
    RegisterPageExtension,
    UnregisterPageExtension,
    [](HINSTANCE instance) { InitResourceSource(instance); },
};
