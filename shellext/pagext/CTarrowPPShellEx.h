// CTarrowPPShellEx: the property-page extension's COM object, which is also
// the page's dialog. Explorer initialises it with the selected object; when
// at least one registered product applies, it adds the page listing them.
// The page shows the chosen product's command (editable) and description,
// and "Execute" runs the command with the object's path for "%1".
#pragma once

#include "CPropertyPage.h"
#include "ImageListWrapper.h"
#include "ProductRegistration.h"

#include <shlobj.h>

#include <map>
#include <string>
#include <vector>

// COM objects are destroyed by their own Release, never through an interface
// pointer, so the interfaces' lack of a virtual destructor does not matter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CTarrowPPShellEx : public CPropertyPage, public IShellExtInit, public IShellPropSheetExt {
public:
    CTarrowPPShellEx() noexcept;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY progId) override;
    // IShellPropSheetExt
    STDMETHODIMP AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) override;
    STDMETHODIMP ReplacePage(EXPPS pageId, LPFNSVADDPROPSHEETPAGE replaceWith, LPARAM lParam) override;

    // Initialisation from a list of paths (what the data object gave).
    HRESULT InitializeFromPaths(const std::vector<std::string>& paths);

    const ProductMap& Products() const noexcept { return m_products; }
    const std::vector<std::string>& SelectedPaths() const noexcept { return m_paths; }

protected:
    ~CTarrowPPShellEx() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    static UINT CALLBACK PropSheetPageCallback(HWND hwnd, UINT msg, PROPSHEETPAGEA* page);
    void OnProductSelected();
    void OnExecute();
    void LoadProductIcon(const ProductEntry& product);
    void FinalRelease();

    LONG m_cRef = 1;
    std::vector<std::string> m_paths;
    ProductMap m_products;
    std::map<std::string, int> m_images;  // product name to its image, when it has one
    HWND m_hListView = nullptr;
    ImageListWrapper m_imageList;
    bool m_bTookResources = false;
};
#pragma GCC diagnostic pop
