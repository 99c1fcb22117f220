/*
 * Makes CTarrowPPShellEx objects for COM clients. The factory counts as a module lock from its
 * construction to its destruction, and LockServer adds to the same count, so either one keeps the
 * DLL loaded.
 */
#include "CPageClassFactory.h"

#include "CTarrowPPShellEx.h"
#include "PagextModule.h"

#include <new>

CPageClassFactory::CPageClassFactory() noexcept
{
    ModuleLock();
}

CPageClassFactory::~CPageClassFactory()
{
    ModuleUnlock();
}

STDMETHODIMP CPageClassFactory::QueryInterface(REFIID riid, void** object)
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

STDMETHODIMP_(ULONG) CPageClassFactory::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CPageClassFactory::Release()
{
    LONG count = ::InterlockedDecrement(&m_cRef);
    if (count == 0)
        delete this;
    // The count comes from the local copy because the object may be gone by now.
    return (ULONG)count;
}

STDMETHODIMP CPageClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* instance = new (std::nothrow) CTarrowPPShellEx();
    if (!instance)
        return E_OUTOFMEMORY;
    HRESULT hr = instance->QueryInterface(riid, object);
    // The new object starts with one reference and a successful query adds the client's. This
    // drops the first, so after a failed query the object is destroyed here.
    instance->Release();
    return hr;
}

STDMETHODIMP CPageClassFactory::LockServer(BOOL lock)
{
    // Locks are counted, so each TRUE needs its own FALSE before the module can unload.
    if (lock)
        ModuleLock();
    else
        ModuleUnlock();
    return S_OK;
}
