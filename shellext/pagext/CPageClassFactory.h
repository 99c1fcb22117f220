// CPageClassFactory: the class object of the property-page extension; it
// makes CTarrowPPShellEx objects.
#pragma once

#include <unknwn.h>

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
