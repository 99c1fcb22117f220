// CZubShExtClassFactory: the class object of the context-menu extension; it
// makes CZubShExt objects.
#pragma once

#include <unknwn.h>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CZubShExtClassFactory : public IClassFactory {
public:
    CZubShExtClassFactory() noexcept;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    virtual ~CZubShExtClassFactory();
    LONG m_cRef = 1;
};
#pragma GCC diagnostic pop
