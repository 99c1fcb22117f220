// CZubShExt: the context-menu extension's COM object. Explorer initialises
// it with the selection, asks it for its item "Add to Zub Schedule" and, when
// the user chooses the item, invokes it: the Terminal beside the extension
// starts with "/ADD" and the first selected file.
#pragma once

#include <oaidl.h>
#include <shlobj.h>

#include <string>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The extension's own dual interface: no operations beyond IDispatch.
struct IZubShExt : public IDispatch {
};

class CZubShExt : public IZubShExt, public IShellExtInit, public IContextMenu {
public:
    CZubShExt() noexcept;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDispatch, answered from the module's type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argError) override;
    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY progId) override;
    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId,
                                  UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    STDMETHODIMP GetCommandString(UINT_PTR offset, UINT flags, UINT* reserved, CHAR* buffer,
                                  UINT size) override;

    // The file kept from the selection (empty before Initialize).
    const char* SelectedFile() const noexcept { return m_file; }
    // The command line InvokeCommand starts.
    std::string TerminalCommandLine() const;

private:
    virtual ~CZubShExt();
    HRESULT LoadTypeInfo(ITypeInfo** info);

    LONG m_cRef = 1;
    char m_file[4096] = "";
    HBITMAP m_bitmap = nullptr;
};
#pragma GCC diagnostic pop
