/*
 * Reads one page out of a compiled help file through COM and returns its bytes. ReadHelpLocation
 * splits a location at the first "::" and hands both halves to ReadCompiledHelpPage, which creates
 * the storage object, opens the file as a storage and the page as a stream, then reads to the end.
 * The interfaces must be released before COM is uninitialised.
 */
#include "CompiledHelp.h"

#include <objbase.h>
#include <windows.h>

// The storage object's interface of compiled help files, up to the call
// that opens a file (in the interface's order). It has
// external linkage: the compiler must not assume that no object implements
// it. A COM interface is released, never deleted: no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IITStorage : public IUnknown {
    // The methods before StgOpenStorage are never called here, but they hold its place in the
    // method table: after the three of IUnknown and these four it has index 7. Removing or
    // reordering one would call the wrong method.
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD,
                                                                   IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD,
                                                     IStorage**) = 0;
};
#pragma GCC diagnostic pop

namespace {

// The class and interface of the storage object of compiled help files.
const CLSID kClassITStorage = {0x5d02926a, 0x212e, 0x11d0,
                               {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID kInterfaceITStorage = {0x88cc31de, 0x27ab, 0x11d0,
                                 {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// Measures with a first call and fills with a second. The length is passed explicitly, so no
// terminating zero is counted; empty text gives length 0 and an empty result.
std::wstring Wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), wide.data(), length);
    return wide;
}

// Accepts null and clears the caller's pointer, so a second call does nothing.
template <typename T>
void Release(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace

std::string ReadCompiledHelpPage(const std::string& helpFile, const std::string& page, bool* found)
{
    if (found)
        *found = false;
    // S_FALSE, for a thread that already has COM, counts as success and needs its own
    // CoUninitialize. A failure, as when the thread uses another threading model, must not be
    // balanced.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string text;
    IITStorage* storageObject = nullptr;
    IStorage* storage = nullptr;
    IStream* stream = nullptr;
    // Each step needs the pointer from the one before. The first failure skips the rest and leaves
    // the later pointers null, which Release accepts.
    if (SUCCEEDED(CoCreateInstance(kClassITStorage, nullptr, CLSCTX_INPROC_SERVER,
                                   kInterfaceITStorage, reinterpret_cast<void**>(&storageObject))) &&
        SUCCEEDED(storageObject->StgOpenStorage(Wide(helpFile).c_str(), nullptr,
                                                STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                                &storage)) &&
        SUCCEEDED(storage->OpenStream(Wide(page).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                      0, &stream))) {
        if (found)
            *found = true;
        char buffer[4096];
        ULONG got = 0;
        // A page of 5000 bytes arrives as 4096, then 904; a read of 0 bytes ends the loop.
        while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0)
            text.append(buffer, got);
    }
    Release(stream);
    Release(storage);
    Release(storageObject);
    if (SUCCEEDED(com))
        CoUninitialize();
    return text;
}

std::string ReadHelpLocation(const std::string& location, bool* found)
{
    size_t split = location.find("::");
    if (split == std::string::npos) {
        if (found)
            *found = false;
        return std::string();
    }
    // Adding 2 skips both colons: "a.chm::/b.htm" gives "a.chm" and "/b.htm".
    return ReadCompiledHelpPage(location.substr(0, split), location.substr(split + 2), found);
}
