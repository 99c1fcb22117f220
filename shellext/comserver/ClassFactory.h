// CClassFactory<TObject>: the class object of an extension DLL. It makes
// TObject objects (which start with one reference) and holds the module while
// it lives or while a client locks the server.
#pragma once

#include "ComModule.h"

#include <unknwn.h>

#include <new>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class TObject>
class CClassFactory : public IClassFactory {
public:
    CClassFactory() noexcept { ModuleLock(); }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_cRef); }

    STDMETHODIMP_(ULONG) Release() override
    {
        LONG count = ::InterlockedDecrement(&m_cRef);
        if (count == 0)
            delete this;
        return (ULONG)count;
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* instance = new (std::nothrow) TObject();
        if (!instance)
            return E_OUTOFMEMORY;
        HRESULT hr = instance->QueryInterface(riid, object);
        instance->Release();
        return hr;
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ModuleLock();
        else
            ModuleUnlock();
        return S_OK;
    }

private:
    virtual ~CClassFactory() { ModuleUnlock(); }
    LONG m_cRef = 1;
};
#pragma GCC diagnostic pop

// DllGetClassObject's work for a DLL that serves the one class `served`.
template <class TObject>
HRESULT GetClassObjectOf(REFCLSID served, REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, served))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CClassFactory<TObject>();
    if (!factory)
        return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
}

// DllCanUnloadNow's answer: S_OK once no object and no server lock is left.
[[nodiscard]] inline HRESULT CanUnloadModule()
{
    return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}
