// CPageClassFactory: the class object of the property-page extension; it
// makes CTarrowPPShellEx objects.
#pragma once

#include <unknwn.h>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CPageClassFactory : public IClassFactory {
public:
    CPageClassFactory() noexcept;
    virtual ~CPageClassFactory();

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    LONG m_cRef = 1;
};
#pragma GCC diagnostic pop
