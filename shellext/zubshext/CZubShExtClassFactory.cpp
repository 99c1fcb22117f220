/*
 * Creates the context-menu objects on request and holds a module lock for as long as the factory
 * itself lives. LockServer moves the same count, so a client can keep the lock without keeping a
 * factory. Each TRUE call therefore needs a matching FALSE call.
 */
#include "CZubShExtClassFactory.h"

#include "CZubShExt.h"
#include "ZubShExtModule.h"

#include <new>

CZubShExtClassFactory::CZubShExtClassFactory() noexcept
{
    ZubShExtLock();
}

CZubShExtClassFactory::~CZubShExtClassFactory()
{
    ZubShExtUnlock();
}

STDMETHODIMP CZubShExtClassFactory::QueryInterface(REFIID riid, void** object)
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

STDMETHODIMP_(ULONG) CZubShExtClassFactory::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CZubShExtClassFactory::Release()
{
    LONG count = ::InterlockedDecrement(&m_cRef);
    if (count == 0)
        delete this;
    return (ULONG)count;
}

STDMETHODIMP CZubShExtClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Aggregation is refused because the created object answers IUnknown itself and has no outer
    // object to delegate to.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* instance = new (std::nothrow) CZubShExt();
    if (!instance)
        return E_OUTOFMEMORY;
    HRESULT hr = instance->QueryInterface(riid, object);
    // The new object starts with one reference and a successful query adds the caller's. Dropping
    // the first leaves the caller as sole owner, or destroys the object when the interface was
    // refused.
    instance->Release();
    return hr;
}

STDMETHODIMP CZubShExtClassFactory::LockServer(BOOL lock)
{
    if (lock)
        ZubShExtLock();
    else
        ZubShExtUnlock();
    return S_OK;
}
