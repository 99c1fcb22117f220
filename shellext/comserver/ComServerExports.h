// The entry points every extension DLL exports (DllMain, DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer, DllUnregisterServer), written once in
// ComServerExports.cpp, which each DLL compiles in. The DLL says what they
// serve by defining kComServerModule.
#pragma once

#include <windows.h>

struct ComServerModule {
    // DllGetClassObject's work: the class object of the DLL's one class.
    HRESULT (*getClassObject)(REFCLSID clsid, REFIID riid, void** object);
    // DllRegisterServer's work, given the module's own full path.
    HRESULT (*registerServer)(const char* modulePath);
    HRESULT (*unregisterServer)();
    // Called once when the DLL is loaded; may be null.
    void (*onLoad)(HINSTANCE instance);
};

// Defined by each extension DLL.
extern const ComServerModule kComServerModule;
