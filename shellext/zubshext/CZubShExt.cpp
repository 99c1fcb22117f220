/*
 * Serves a single context-menu item that hands the first selected file to a separate program.
 * Initialize stores the file's path in the object, QueryContextMenu inserts the item, and
 * InvokeCommand builds the command line from the stored path and launches it. Initialize must
 * therefore have succeeded before an invocation has a file to pass. The IDispatch methods keep no
 * state of their own: each request for type information loads the type library from the module's
 * own file again.
 */
#include "CZubShExt.h"

#include "ModuleInstance.h"
#include "TerminalLauncher.h"
#include "ZubShExtIds.h"
#include "ComModule.h"
#include "ZubShExtRes.h"

#include <shellapi.h>

#include <cstring>

namespace {

const char kItemText[] = "Add to Zub Schedule";
const char kHelpText[] = "Add the file to the Zub Schedule";
const wchar_t kHelpTextWide[] = L"Add the file to the Zub Schedule";

}  // namespace

CZubShExt::CZubShExt() noexcept
{
    // Held for the object's whole life and given back in the destructor, so the module's count
    // covers each living object.
    ModuleLock();
    // A failed load leaves the handle null; the menu item then simply appears without a picture.
    m_bitmap = ::LoadBitmapA(GetModuleInstance(), MAKEINTRESOURCEA(IDB_ZUBSHEXT_MENU));
}

CZubShExt::~CZubShExt()
{
    // A menu does not take ownership of a bitmap set on its items, so the object that loaded it
    // has to delete it.
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    ModuleUnlock();
}

STDMETHODIMP CZubShExt::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // Each base interface has its own pointer within the object, so the casts matter. IUnknown is
    // always answered through the same base, because COM compares IUnknown pointers to tell
    // whether two interfaces belong to one object.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID_IZubShExt))
        *object = static_cast<IZubShExt*>(this);
    else if (IsEqualIID(riid, IID_IShellExtInit))
        *object = static_cast<IShellExtInit*>(this);
    else if (IsEqualIID(riid, IID_IContextMenu))
        *object = static_cast<IContextMenu*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CZubShExt::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CZubShExt::Release()
{
    // The count is kept in a local because the member no longer exists once the object has deleted
    // itself.
    LONG count = ::InterlockedDecrement(&m_cRef);
    if (count == 0)
        delete this;
    return (ULONG)count;
}

// The interface's description in the type library bound to the module.
HRESULT CZubShExt::LoadTypeInfo(ITypeInfo** info)
{
    wchar_t path[MAX_PATH] = L"";
    DWORD length = ::GetModuleFileNameW(GetModuleInstance(), path, MAX_PATH);
    // A length equal to the buffer size means the path was cut, and a cut path would name the
    // wrong file.
    if (length == 0 || length >= MAX_PATH)
        return TYPE_E_CANTLOADLIBRARY;
    ITypeLib* library = nullptr;
    // REGKIND_NONE loads the library without registering it, so answering a dispatch call leaves
    // the registry alone.
    HRESULT hr = ::LoadTypeLibEx(path, REGKIND_NONE, &library);
    if (FAILED(hr))
        return hr;
    hr = library->GetTypeInfoOfGuid(IID_IZubShExt, info);
    // The type information keeps its library loaded, so this reference can go at once. On success
    // the caller owns the type information and must release it.
    library->Release();
    return hr;
}

STDMETHODIMP CZubShExt::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP CZubShExt::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    return LoadTypeInfo(info);
}

STDMETHODIMP CZubShExt::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = LoadTypeInfo(&info);
    if (FAILED(hr))
        return hr;
    hr = ::DispGetIDsOfNames(info, names, count, ids);
    info->Release();
    return hr;
}

STDMETHODIMP CZubShExt::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = LoadTypeInfo(&info);
    if (FAILED(hr))
        return hr;
    // DispInvoke calls through the vtable the type information describes and takes the object as
    // an untyped pointer, so it must be given exactly the IZubShExt base.
    hr = ::DispInvoke(static_cast<IZubShExt*>(this), info, id, flags, params, result, exception,
                      argError);
    info->Release();
    return hr;
}

// Keeps the first file of the selection's file list; a selection without
// files, a list handed in another medium than global memory, or a first path
// longer than the kept path can hold, is refused.
STDMETHODIMP CZubShExt::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY)
{
    // Cleared first, so that a refused selection can't leave the file of an earlier one in place.
    m_file[0] = '\0';
    if (!data)
        return E_INVALIDARG;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return E_INVALIDARG;
    HRESULT hr = E_INVALIDARG;
    // The lock only confirms that the handle refers to usable memory; DragQueryFile takes the
    // handle itself, not the locked pointer.
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal && ::GlobalLock(medium.hGlobal)) {
        auto drop = static_cast<HDROP>(medium.hGlobal);
        if (::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
            // The length leaves out the terminator, so it must be below the 4,096 bytes of the
            // buffer: 4,095 characters fit and 4,096 are refused.
            UINT length = ::DragQueryFileA(drop, 0, nullptr, 0);
            if (length > 0 && length < sizeof(m_file) &&
                ::DragQueryFileA(drop, 0, m_file, sizeof(m_file)) == length)
                hr = S_OK;
            else
                m_file[0] = '\0';
        }
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return hr;
}

STDMETHODIMP CZubShExt::QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT,
                                         UINT flags)
{
    // With this flag the shell wants only the default item, and this extension doesn't offer one.
    if (flags & CMF_DEFAULTONLY)
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    if (!::InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING, firstId, kItemText))
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    if (m_bitmap)
        ::SetMenuItemBitmaps(menu, position, MF_BYPOSITION, m_bitmap, nullptr);
    // The code of a successful result is the highest command offset used plus one. The single item
    // has offset 0, hence 1; the returns above give 0 because they add nothing.
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);
}

// Only the item's help text is given, cut to the buffer.
STDMETHODIMP CZubShExt::GetCommandString(UINT_PTR offset, UINT flags, UINT*, CHAR* buffer,
                                         UINT size)
{
    // Removing the Unicode bit lets one comparison accept both forms of the help-text request: the
    // wide form is 5, and 5 without the bit 4 is 1, the ANSI form.
    if (offset != 0 || (flags & ~GCS_UNICODE) != GCS_HELPTEXTA || !buffer || size == 0)
        return E_INVALIDARG;
    if (flags & GCS_UNICODE)
        ::lstrcpynW(reinterpret_cast<wchar_t*>(buffer), kHelpTextWide, (int)size);
    else
        ::lstrcpynA(buffer, kHelpText, (int)size);
    return S_OK;
}

// The Terminal in the extension's own folder: "<folder>ZUB.EXE" quoted, then
// " /ADD " and the kept file as it is (the Terminal takes everything after
// the switch as the file).
std::string CZubShExt::TerminalCommandLine() const
{
    char path[2048] = "";
    DWORD length = ::GetModuleFileNameA(GetModuleInstance(), path, sizeof(path));
    // A result that fills the buffer is a cut path and is treated like a failed call: the path
    // becomes empty and the program is named without a folder.
    if (length >= sizeof(path))
        length = 0;
    path[length] = '\0';
    char* cut = std::strrchr(path, '\\');
    if (!cut)
        cut = std::strrchr(path, ':');
    if (!cut)
        cut = std::strrchr(path, '/');
    // Cuts just after the separator, which stays: C:\Zub\ext.dll becomes C:\Zub\, and with the
    // file D:\a b.txt the line is "C:\Zub\ZUB.EXE" /ADD D:\a b.txt.
    if (cut)
        cut[1] = '\0';
    else
        path[0] = '\0';
    return std::string("\"") + path + "ZUB.EXE\" /ADD " + m_file;
}

STDMETHODIMP CZubShExt::InvokeCommand(CMINVOKECOMMANDINFO* info)
{
    // The verb is either a string pointer or an offset in the low word, so it must be known to be
    // an offset before it is compared. Only offset 0, the one item added, is accepted.
    if (!info || !IS_INTRESOURCE(info->lpVerb) || LOWORD(info->lpVerb) != 0)
        return E_INVALIDARG;
    // Building the line allocates memory and may throw, and a C++ exception must not cross the COM
    // boundary into the shell.
    try {
        std::string line = TerminalCommandLine();
        if (LaunchTerminal(line.c_str(), SW_SHOWDEFAULT) != 0) {
            char caption[128] = "";
            char text[128] = "";
            ::LoadStringA(GetModuleInstance(), IDS_ZUBSHEXT_ERROR_CAPTION, caption,
                          sizeof(caption));
            ::LoadStringA(GetModuleInstance(), IDS_ZUBSHEXT_RUN_FAILED, text, sizeof(text));
            ::MessageBoxA(info->hwnd, text, caption, MB_ICONERROR);
        }
    } catch (...) {
    }
    // A failed launch also ends here: the user has already been told by the message box.
    return S_OK;
}
