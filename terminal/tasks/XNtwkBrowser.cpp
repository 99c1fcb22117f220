/*
 * Fills a tree with the network's computers while the dialog is being created, then turns the
 * selected item into a result string. Each tree item carries a kind code as its item data, and
 * OnOK relies on that code, not on the item's text or depth, to tell a computer from the two
 * grouping items. The enumeration result is kept for the caller and decides whether the tree and
 * OK are usable.
 */
#include "XNtwkBrowser.h"

#include "NetBrowse.h"
#include "TaskDialogLists.h"
#include "TaskDialogTexts.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"

#include <string>
#include <vector>

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr int kRootImage = 0;
constexpr int kNodeImage = 1;
constexpr int kComputerImage = 2;
// The text the prompt shows whenever the network cannot be listed.
constexpr DWORD kNetworkUnavailable = ERROR_NO_NETWORK;

// Appends after the existing siblings, so the computers keep the order in which they were
// enumerated.
HTREEITEM InsertTreeItem(const CTreeCtrl& tree, const char* text, HTREEITEM parent, int image,
                         LPARAM data)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The structure wants a writable pointer, but an insertion only reads the text.
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    // A tree view has a separate image for the selected state; using the same one keeps the icon
    // from changing on selection.
    insert.item.iSelectedImage = image;
    insert.item.lParam = data;
    return (HTREEITEM)tree.SendMessage(TVM_INSERTITEMA, 0, (LPARAM)&insert);
}

}  // namespace

XNtwkBrowser::XNtwkBrowser(HWND parent, UINT bitmapId, UINT promptId, UINT rootId,
                           UINT computersId, UINT domainsId, UINT waitId, UINT flags) noexcept
    : CDialog(IDD_COMPUTER_BROWSER, parent),
      m_nBitmapId(bitmapId),
      m_nPromptId(promptId),
      m_nRootId(rootId),
      m_nComputersId(computersId),
      m_nDomainsId(domainsId),
      m_nWaitId(waitId),
      m_nFlags(flags)
{
}

BOOL XNtwkBrowser::OnInitDialog()
{
    m_tree.SubclassDlgItem(IDC_BROWSER_TREE, m_hWnd);
    m_szResult[0] = '\0';
    // The prompt holds the wait text until the enumeration, which runs before the dialog shows,
    // has finished.
    HWND prompt = GetDlgItem(IDC_BROWSER_PROMPT);
    ::SetWindowTextA(prompt, LoadTaskText(m_nWaitId).c_str());

    LoadPickerImages(m_images, m_nBitmapId, kImageSize, kImageMask, 3);
    m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)(HIMAGELIST)m_images);
    m_tree.DeleteAllItems();

    m_hRoot = InsertTreeItem(m_tree, LoadTaskText(m_nRootId).c_str(), TVI_ROOT, kRootImage,
                             kRootItem);
    m_hComputers = InsertTreeItem(m_tree, LoadTaskText(m_nComputersId).c_str(), m_hRoot,
                                  kNodeImage, kComputersNode);
    // Expanding works only on an item that has children, so this follows the insertion of the
    // computers node, and that node is expanded only after it is filled.
    m_tree.Expand(m_hRoot, TVE_EXPAND);

    m_dwEnumResult = FillComputers();
    if (m_dwEnumResult != 0) {
        m_tree.EnableWindow(FALSE);
        ::EnableWindow(GetDlgItem(IDOK), FALSE);
        // The prompt shows one fixed error text whatever the code was; EnumerationResult still
        // gives the real one.
        char error[512] = "";
        FormatErrorText(error, sizeof(error), kNetworkUnavailable);
        ::SetWindowTextA(prompt, error);
    } else {
        ::SetWindowTextA(prompt, LoadTaskText(m_nPromptId).c_str());
        m_tree.Expand(m_hComputers, TVE_EXPAND);
    }
    m_tree.Invalidate();
    return TRUE;
}

// The library is bound for the enumeration only and freed before the dialog
// shows.
DWORD XNtwkBrowser::FillComputers()
{
    CNetApiLibrary library;
    if (!library.IsLoaded())
        return library.LoadError();
    std::vector<std::string> names;
    DWORD result = EnumerateComputers(library.EntryPoints(), names);
    // Names gathered before a failure are inserted as well, though the tree is then disabled.
    for (const std::string& name : names)
        InsertTreeItem(m_tree, name.c_str(), m_hComputers, kComputerImage, kComputerItem);
    return result;
}

// The root and the computers node stand for every computer of the network.
void XNtwkBrowser::OnOK()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    // With nothing selected the dialog stays open and the result stays empty.
    if (item == nullptr)
        return;
    TVITEMA info = {};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    m_tree.SendMessage(TVM_GETITEMA, 0, (LPARAM)&info);
    // A computer named PC1 gives "PC1", while the root or the computers node gives "*".
    if (info.lParam == kComputerItem)
        m_tree.GetItemText(item, m_szResult, sizeof(m_szResult));
    else
        CopyText(m_szResult, sizeof(m_szResult), "*");
    EndDialog(IDOK);
}
