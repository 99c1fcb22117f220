/*
 * Adds a property page that lists the products applicable to one selected file and starts the
 * chosen one's command. Initialize takes the path from the shell's data object, and
 * InitializeFromPaths fills the products and icons. AddPages settles the resource language and
 * hands the page to the sheet, whose dialog then fills its list from those maps. Selecting a
 * product writes its command to the edit box, and OnExecute starts what the box holds. The product
 * name is the key that joins list items, products and icons. COM clients and the page each hold
 * references to the object.
 */
#include "CTarrowPPShellEx.h"

#include "CmlibException.h"
#include "LanguageResourceLoader.h"
#include "ListViewWrapper.h"
#include "PageCommandStarter.h"
#include "ComModule.h"
#include "PagextRes.h"
#include "ResourceMessage.h"
#include "ResourceSource.h"

#include <shellapi.h>

#include <cstring>

CTarrowPPShellEx::CTarrowPPShellEx() noexcept : CPropertyPage(IDD_TARROW_PAGE)
{
    ModuleLock();
}

CTarrowPPShellEx::~CTarrowPPShellEx()
{
    FinalRelease();
    ModuleUnlock();
}

// Gives back the language module this object took for its page.
void CTarrowPPShellEx::FinalRelease()
{
    // The user count behind GiveBackResourceSource is shared by the whole module, so the flag
    // makes sure this object lowers it once at most, and only if AddPages raised it.
    if (m_bTookResources) {
        m_bTookResources = false;
        GiveBackResourceSource();
    }
}

STDMETHODIMP CTarrowPPShellEx::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // Both bases contain an IUnknown, and COM identity needs the same pointer each time, so
    // IUnknown is tied to the IShellExtInit base.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellExtInit))
        *object = static_cast<IShellExtInit*>(this);
    else if (IsEqualIID(riid, IID_IShellPropSheetExt))
        *object = static_cast<IShellPropSheetExt*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CTarrowPPShellEx::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CTarrowPPShellEx::Release()
{
    LONG count = ::InterlockedDecrement(&m_cRef);
    if (count == 0)
        delete this;
    // Uses the local count, as the members may no longer exist.
    return (ULONG)count;
}

// The selection comes as a file list in global memory; the page is offered
// for one object. Paths are taken whole, however long. A data object that
// hands the list in another medium is refused.
STDMETHODIMP CTarrowPPShellEx::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY)
{
    // The strings and the vector can throw, and no exception may cross a COM boundary.
    try {
        if (!data)
            return E_FAIL;
        FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        if (FAILED(data->GetData(&format, &medium)))
            return E_FAIL;
        // GetData has succeeded here, so the medium is ours to release even when it is refused.
        if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
            ::ReleaseStgMedium(&medium);
            return E_INVALIDARG;
        }
        std::vector<std::string> paths;
        auto drop = (HDROP)medium.hGlobal;
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length leaves out the terminator: "C:\a.txt" gives 8, so 9 characters are
            // allocated and the string is cut back to 8 after the call.
            UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
            if (length == 0)
                continue;
            std::string path((size_t)length + 1, '\0');
            length = ::DragQueryFileA(drop, i, path.data(), length + 1);
            path.resize(length);
            if (!path.empty())
                paths.push_back(path);
        }
        ::ReleaseStgMedium(&medium);
        return InitializeFromPaths(paths);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT CTarrowPPShellEx::InitializeFromPaths(const std::vector<std::string>& paths)
{
    // Paths add up over calls, so an object already initialized with one path fails if it is given
    // another.
    m_paths.insert(m_paths.end(), paths.begin(), paths.end());
    if (m_paths.size() != 1)
        return E_FAIL;
    // Must come before the icons are loaded, since LoadProductIcon does nothing without a list. If
    // creation fails, the products are still listed, without icons.
    m_imageList.Create(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                       ILC_COLORDDB | ILC_MASK, 1, 1);
    try {
        ReadApplicableProducts(m_paths.front(), m_products);
    } catch (const cmlib::exception&) {
        // Other exceptions pass through to the handler in Initialize, which gives the same result.
        return E_FAIL;
    }
    for (const auto& [name, product] : m_products)
        LoadProductIcon(product);
    // A file without applicable products counts as a failure, so no empty page is offered.
    return m_products.empty() ? E_FAIL : S_OK;
}

// The icon file is only read as data: a number of 1 or more is an icon
// resource id, 0 or less the icon at position minus the number.
void CTarrowPPShellEx::LoadProductIcon(const ProductEntry& product)
{
    if (product.iconFile.empty() || !m_imageList.Handle())
        return;
    HICON icon = nullptr;
    if (product.iconNumber < 1) {
        ::ExtractIconExA(product.iconFile.c_str(), -product.iconNumber, &icon, nullptr, 1);
    } else {
        HMODULE file = ::LoadLibraryExA(product.iconFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (file) {
            icon = (HICON)::LoadImageA(file, MAKEINTRESOURCEA(product.iconNumber), IMAGE_ICON,
                                       ::GetSystemMetrics(SM_CXICON),
                                       ::GetSystemMetrics(SM_CYICON), 0);
            ::FreeLibrary(file);
        }
    }
    if (!icon)
        return;
    // The image list keeps its own copy, so the icon can be destroyed right after.
    int image = ::ImageList_AddIcon(m_imageList.Handle(), icon);
    ::DestroyIcon(icon);
    // A failed add leaves no entry in m_images, which OnInitDialog takes as a product without an
    // icon.
    if (image >= 0)
        m_images[product.name] = image;
}

STDMETHODIMP CTarrowPPShellEx::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam)
{
    try {
        // A further call on the same object must not count it as a second user, because
        // FinalRelease gives back only one.
        if (!m_bTookResources) {
            LanguageResourceLoader loader;
            // LoadModule gives null when the language file cannot be loaded; the current source
            // then stays, but this object is still counted as a user.
            TakeResourceSource(loader.LoadModule(OwnResourceModule()));
            m_bTookResources = true;
        }
        m_psp.dwFlags = PSP_USECALLBACK;
        // Read only after the source is taken, so that the dialog template comes from the module
        // chosen above.
        m_psp.hInstance = CurrentResourceSource();
        m_psp.pszTemplate = MAKEINTRESOURCEA(IDD_TARROW_PAGE);
        m_psp.pfnCallback = PropSheetPageCallback;
        // The page holds a reference until its release callback; a page the
        // sheet refuses is destroyed, which runs that callback, so the
        // reference is given back there and only there.
        HPROPSHEETPAGE page = CreatePageHandle();
        if (page) {
            // Taken before addPage is called: a refused page runs its release callback at once,
            // and that must not use up a reference belonging to someone else.
            AddRef();
            if (!addPage || !addPage(page, lParam))
                ::DestroyPropertySheetPage(page);
        }
    } catch (...) {
    }
    // Success is reported even when no page was added.
    return S_OK;
}

STDMETHODIMP CTarrowPPShellEx::ReplacePage(EXPPS, LPFNSVADDPROPSHEETPAGE, LPARAM)
{
    return E_NOTIMPL;
}

// The page's release gives back the reference AddPages took.
UINT CALLBACK CTarrowPPShellEx::PropSheetPageCallback(HWND, UINT msg, PROPSHEETPAGEA* page)
{
    if (msg == PSPCB_RELEASE && page) {
        // The parameter is read as the CPropertyPage base first, so that static_cast can adjust
        // the address to the whole object. A direct cast to this class would be wrong if that base
        // does not lie at its start.
        auto* self = static_cast<CTarrowPPShellEx*>(reinterpret_cast<CPropertyPage*>(page->lParam));
        if (self)
            self->Release();
    }
    // For the creation message a nonzero answer lets the page be created; for the release message
    // the value is ignored.
    return 1;
}

BOOL CTarrowPPShellEx::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_hListView = GetDlgItem(IDC_PRODUCT_LIST);
    ListViewWrapper list(m_hListView);
    // The column must exist before the items go in. The width worked out from its empty title is
    // replaced by 297 in the next message.
    list.InsertColumn("", 0, -1, LVCF_FMT | LVCF_SUBITEM, LVCFMT_LEFT);
    ::SendMessageA(m_hListView, LVM_SETCOLUMNWIDTH, 0, 297);
    ::SendMessageA(m_hListView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, 0x520);
    int index = 0;
    for (const auto& [name, product] : m_products) {
        auto image = m_images.find(name);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = index++;
        item.pszText = const_cast<char*>(name.c_str());
        // I_IMAGENONE shows the item without an icon; leaving the index at 0 would show the first
        // product's icon.
        item.iImage = image != m_images.end() ? image->second : I_IMAGENONE;
        ::SendMessageA(m_hListView, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    list.SetImageList(LVSIL_SMALL, m_imageList.Handle());
    return FALSE;
}

BOOL CTarrowPPShellEx::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == IDC_PRODUCT_EXECUTE && HIWORD(wp) == BN_CLICKED) {
        OnExecute();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wp, lp);
}

BOOL CTarrowPPShellEx::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr && hdr->idFrom == IDC_PRODUCT_LIST) {
        switch (hdr->code) {
        case NM_CLICK:
        // Handled as well as the click so that a selection moved with the keyboard updates the
        // boxes. A repeat writes the product's texts again and replaces any edit to the command.
        case LVN_ITEMCHANGED:
            OnProductSelected();
            *result = 0;
            return TRUE;
        // The first click of the pair has already gone through NM_CLICK, so the command box is
        // normally filled by now.
        case NM_DBLCLK:
            OnExecute();
            *result = 0;
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnNotify(wp, lp, result);
}

void CTarrowPPShellEx::OnProductSelected()
{
    int selected = (int)::SendMessageA(m_hListView, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    // Item changes are also reported when an item loses its selection; with nothing selected the
    // boxes keep their contents.
    if (selected < 0)
        return;
    char name[1025] = "";
    ListViewWrapper(m_hListView).GetItemText(selected, 0, name, sizeof(name));
    if (name[0] && !m_paths.empty()) {
        // OnInitDialog used the map key as the item text, so the text finds the product without a
        // table of indexes.
        auto product = m_products.find(name);
        if (product != m_products.end()) {
            // The command is worked out for the selected path each time and only shown here;
            // nothing starts until OnExecute.
            std::string command = ChooseProductCommand(product->second, m_paths.front());
            ::SetDlgItemTextA(m_hWnd, IDC_PRODUCT_COMMAND, command.c_str());
            ::SetDlgItemTextA(m_hWnd, IDC_PRODUCT_DESCRIPTION, product->second.description.c_str());
        }
    }
    ::EnableWindow(GetDlgItem(IDC_PRODUCT_EXECUTE), TRUE);
}

// The command as the box holds it (the user may have edited it), with the
// selected path for "%1".
void CTarrowPPShellEx::OnExecute()
{
    HWND edit = GetDlgItem(IDC_PRODUCT_COMMAND);
    int length = ::GetWindowTextLengthA(edit);
    if (length <= 0)
        return;
    std::string text((size_t)length + 1, '\0');
    ::GetWindowTextA(edit, text.data(), length + 1);
    // The reported length may be larger than the text really copied, so the string is cut at its
    // first null.
    text.resize(std::strlen(text.c_str()));
    if (text.empty())
        return;
    // Expansion happens only now, so a "%1" typed by the user is replaced too.
    std::string command = ExpandProductCommand(text, m_paths.empty() ? std::string() : m_paths.front());
    // A box with text in it can still expand to nothing, and the user is told so instead of an
    // empty command being started.
    if (command.empty()) {
        ShowResourceMessage(MB_ICONHAND, IDS_ERROR_CAPTION, IDS_EMPTY_COMMAND);
        return;
    }
    StartPageCommand(command.c_str());
}
