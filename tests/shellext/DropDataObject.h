// A data object holding one file list (CF_HDROP), as the shell hands it to
// its extensions; or one that refuses every request; or one that hands the
// list in another medium than asked for (a stream or a file name), as a
// foreign data object may. Counts the requests.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DropDataObject : public IDataObject {
public:
    explicit DropDataObject(const std::vector<std::string>& paths, bool refuse = false)
        : m_paths(paths), m_refuse(refuse) {}
    virtual ~DropDataObject() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_ref; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG r = --m_ref;
        if (!r)
            delete this;
        return r;
    }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        ++requests;
        if (m_refuse || format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        size_t size = sizeof(DROPFILES) + 1;
        for (const std::string& p : m_paths)
            size += p.size() + 1;
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        auto* drop = (DROPFILES*)::GlobalLock(block);
        drop->pFiles = sizeof(DROPFILES);
        char* at = (char*)(drop + 1);
        for (const std::string& p : m_paths) {
            memcpy(at, p.c_str(), p.size() + 1);
            at += p.size() + 1;
        }
        ::GlobalUnlock(block);
        if (otherMedium == TYMED_ISTREAM) {
            medium->tymed = TYMED_ISTREAM;
            medium->pUnkForRelease = nullptr;
            return ::CreateStreamOnHGlobal(block, TRUE, &medium->pstm);
        }
        if (otherMedium == TYMED_FILE) {
            ::GlobalFree(block);
            static const wchar_t name[] = L"C:\\no such folder\\list.dat";
            medium->tymed = TYMED_FILE;
            medium->lpszFileName = (LPOLESTR)::CoTaskMemAlloc(sizeof(name));
            std::memcpy(medium->lpszFileName, name, sizeof(name));
            medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    int requests = 0;
    // TYMED_ISTREAM or TYMED_FILE: the list comes in that medium instead.
    DWORD otherMedium = TYMED_NULL;

private:
    ULONG m_ref = 1;
    std::vector<std::string> m_paths;
    bool m_refuse;
};
#pragma GCC diagnostic pop
