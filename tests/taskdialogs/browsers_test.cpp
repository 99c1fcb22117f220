// The computer and user browsers as a person meets them: over the system's
// network library and over a replaced one that lists computers.
#include "DialogDriving.h"
#include "NetBrowse.h"
#include "TaskDialogsRes.h"
#include "TextUtils.h"
#include "XNtwkBrowser.h"
#include "XUsersBrowseDlg.h"

#include <gtest/gtest.h>
#include <lm.h>

#include <string>
#include <vector>

namespace {

const char kComputers[] = "Browse for Computer";

// Gives every case a fresh dialog with the same resources, so no result or tree is carried over
// from an earlier one.
XNtwkBrowser MakeBrowser()
{
    return XNtwkBrowser(nullptr, IDB_NETWORK, IDS_BROWSE_COMPUTER_PROMPT,
                        IDS_BROWSE_NETWORK_ROOT, IDS_BROWSE_COMPUTERS, IDS_BROWSE_DOMAINS,
                        IDS_BROWSE_WAIT, XNtwkBrowser::kComputersOnly);
}

// A network of three computers, one of them named twice.
const wchar_t* const kNames[] = {L"ALPHA", L"B\u00fcro", L"alpha", L"GAMMA"};

// Stands in for NetServerEnum and reports all four names at once, with read and total equal, so
// there is nothing left to ask for. The array comes from new[] and has to go back through
// FreeServers, not through the system's own free function.
DWORD WINAPI ListedServers(LPCWSTR, DWORD, LPBYTE* buffer, DWORD, LPDWORD read, LPDWORD total,
                           DWORD, LPCWSTR, LPDWORD)
{
    auto* servers = new SERVER_INFO_100[std::size(kNames)];
    for (size_t i = 0; i < std::size(kNames); ++i)
        servers[i] = SERVER_INFO_100{500, const_cast<wchar_t*>(kNames[i])};
    *buffer = reinterpret_cast<LPBYTE>(servers);
    *read = *total = (DWORD)std::size(kNames);
    return NERR_Success;
}

DWORD WINAPI FreeServers(LPVOID buffer)
{
    delete[] static_cast<SERVER_INFO_100*>(buffer);
    return NERR_Success;
}

// Fills in just the two functions that listing computers needs; the other entry points keep their
// initial values. The handle of kernel32 serves as a valid module, since a null one is how
// MissingLibrary reports failure.
HMODULE ListingLibrary(NetApiEntryPoints& entryPoints)
{
    entryPoints = NetApiEntryPoints();
    entryPoints.ServerEnum = ListedServers;
    entryPoints.ApiBufferFree = FreeServers;
    return ::LoadLibraryA("kernel32.dll");
}

// Answers as a failed LoadLibrary would: a null handle, with the reason in the thread's last
// error.
HMODULE MissingLibrary(NetApiEntryPoints& entryPoints)
{
    entryPoints = NetApiEntryPoints();
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

// Replaces the network library for one test.
class ReplacedLibrary {
public:
    // SetBinder hands back the binder it replaces, and the destructor installs that one again, so
    // a test that ends early leaves the next test unaffected. It is declared before the dialog so
    // that it is in force when the dialog loads the library.
    explicit ReplacedLibrary(NetApiBinder binder) : m_previous(CNetApiLibrary::SetBinder(binder)) {}
    ~ReplacedLibrary() { CNetApiLibrary::SetBinder(m_previous); }

private:
    NetApiBinder m_previous;
};

// One tree item as the control reports it. The handle lets a test go down a level or select the
// item.
struct TreeItem {
    std::string text;
    int image;
    LPARAM data;
    HTREEITEM handle;
};

// Reads one level only: the children of `parent`, or the top-level items when it is null. The
// tests go down by passing the handle of an item found before.
std::vector<TreeItem> TreeItems(HWND tree, HTREEITEM parent)
{
    std::vector<TreeItem> items;
    HTREEITEM item = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM,
                                                parent ? TVGN_CHILD : TVGN_ROOT, (LPARAM)parent);
    for (; item; item = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
        char text[256] = "";
        TVITEMA info = {};
        info.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = sizeof(text);
        ::SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&info);
        items.push_back({text, info.iImage, info.lParam, item});
    }
    return items;
}

// Four listed names must give three items, because "alpha" repeats "ALPHA" in another case and the
// first spelling stays. Choosing a computer returns its name, while the root and the "Computers"
// node return "*".
TEST(ComputerBrowserTest, ListsEachComputerOnceAndHandsBackTheChoice)
{
    ReplacedLibrary replaced(ListingLibrary);
    // The dialog's texts are in the ANSI code page, so the expected form of the name with the
    // umlaut is converted at run time instead of being written as fixed bytes.
    char bueroAnsi[32] = "";
    ::WideCharToMultiByte(CP_ACP, 0, L"B\u00fcro", -1, bueroAnsi, sizeof(bueroAnsi), nullptr,
                          nullptr);
    struct Case {
        int pick;  // 0 root, 1 node, 2 first computer, 3 second computer
        std::string result;
    };
    const Case cases[] = {{2, "ALPHA"}, {3, bueroAnsi}, {0, "*"}, {1, "*"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        XNtwkBrowser dialog = MakeBrowser();
        HWND box = nullptr;
        std::vector<TreeItem> roots, nodes, computers;
        std::string prompt;
        bool okEnabled = false;
        // Set up before DoModal, which does not return until the dialog closes. The steps gather
        // what they see in locals, and the checks follow afterwards, since ASSERT macros cannot be
        // used in a lambda that returns bool.
        TimedSteps timed({
            WaitForDialog(kComputers, &box),
            [&] {
                HWND tree = ::GetDlgItem(box, IDC_BROWSER_TREE);
                roots = TreeItems(tree, nullptr);
                if (!roots.empty())
                    nodes = TreeItems(tree, roots[0].handle);
                if (!nodes.empty())
                    computers = TreeItems(tree, nodes[0].handle);
                prompt = ItemText(box, IDC_BROWSER_PROMPT);
                okEnabled = IsEnabled(box, IDOK);
                // One picture is enough: the dialog looks the same in every case until an item is
                // picked.
                if (c.pick == 2)
                    SaveWindowSnapshot(box, "computers");
                // Picks from 2 up index the computers: pick 3 is computers[1], the name with the
                // umlaut.
                HTREEITEM pick = c.pick == 0   ? roots[0].handle
                                 : c.pick == 1 ? nodes[0].handle
                                               : computers[c.pick - 2].handle;
                ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)pick);
                // The selection has to come first, as OK takes the item that is selected at that
                // moment.
                Click(box, IDOK);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0].text, "Microsoft Windows Network");
        EXPECT_EQ(roots[0].data, XNtwkBrowser::kRootItem);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].text, "Computers");
        EXPECT_EQ(nodes[0].data, XNtwkBrowser::kComputersNode);
        // The order is that of the listing with the repeated name left out.
        ASSERT_EQ(computers.size(), 3u);
        EXPECT_EQ(computers[0].text, "ALPHA");
        EXPECT_EQ(computers[1].text, bueroAnsi);
        EXPECT_EQ(computers[2].text, "GAMMA");
        for (const TreeItem& computer : computers) {
            EXPECT_EQ(computer.image, 2);
            EXPECT_EQ(computer.data, XNtwkBrowser::kComputerItem);
        }
        EXPECT_EQ(prompt, "Select a computer or a domain:");
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(dialog.EnumerationResult(), 0u);
        EXPECT_EQ(std::string(dialog.m_szResult), c.result);
    }
}

// Makes the expected message with FormatErrorText at run time, so the test does not depend on one
// fixed wording.
std::string ErrorText(DWORD code)
{
    char text[512] = "";
    FormatErrorText(text, sizeof(text), code);
    return text;
}

// Wine has no browse service: NetServerEnum answers 6118 and the browser
// says the network is not there, as it does without the library.
TEST(ComputerBrowserTest, WhenTheNetworkCannotBeListedOnlyCancelIsLeft)
{
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no library" : "system library");
        // A null binder stands for the system's own library, so both runs go through the same
        // replacement and restoring.
        ReplacedLibrary replaced(missing ? &MissingLibrary : NetApiBinder(nullptr));
        XNtwkBrowser dialog = MakeBrowser();
        HWND box = nullptr;
        std::string prompt;
        // The starting values are the opposite of what is expected, so the checks fail if the step
        // never ran.
        bool treeEnabled = true, okEnabled = true;
        size_t computers = 99;
        TimedSteps timed({
            WaitForDialog(kComputers, &box),
            [&] {
                prompt = ItemText(box, IDC_BROWSER_PROMPT);
                treeEnabled = IsEnabled(box, IDC_BROWSER_TREE);
                okEnabled = IsEnabled(box, IDOK);
                HWND tree = ::GetDlgItem(box, IDC_BROWSER_TREE);
                std::vector<TreeItem> roots = TreeItems(tree, nullptr);
                // at() throws on an empty list, where [] would read past its end. The root and the
                // "Computers" node are expected even when the listing failed.
                std::vector<TreeItem> nodes = TreeItems(tree, roots.at(0).handle);
                computers = TreeItems(tree, nodes.at(0).handle).size();
                if (!missing)
                    SaveWindowSnapshot(box, "computers-unavailable");
                Click(box, IDCANCEL);
                return true;
            },
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (!missing) {
            // The system's code can differ between machines, so it only has to be nonzero. The
            // prompt is the same in both runs: the text for ERROR_NO_NETWORK.
            DWORD result = dialog.EnumerationResult();
            EXPECT_NE(result, 0u) << "this system lists no computers";
        }
        EXPECT_EQ(prompt, ErrorText(ERROR_NO_NETWORK));
        EXPECT_FALSE(treeEnabled);
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(computers, 0u);
        EXPECT_STREQ(dialog.m_szResult, "");
    }
}

const char kUsers[] = "Users";

// Pairs the first two columns of each row; the tests look for account names in the first.
std::vector<std::pair<std::string, std::string>> UserRows(HWND list)
{
    std::vector<std::pair<std::string, std::string>> rows;
    int count = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        rows.emplace_back(ListCellText(list, i, 0), ListCellText(list, i, 1));
    return rows;
}

// Presses OK twice: first with nothing selected, which must leave the dialog open, then with the
// Guest row selected, which must close it and return that name. Account names are compared
// literally, so the system has to use these English names.
TEST(UserBrowserTest, ListsThisComputersAccountsAndHandsBackTheChosenOne)
{
    XUsersBrowseDlg dialog(nullptr);
    HWND box = nullptr;
    std::vector<std::pair<std::string, std::string>> rows;
    bool stayedWithoutChoice = false;
    int guestRow = -1;
    TimedSteps timed({
        WaitForDialog(kUsers, &box),
        [&] {
            HWND list = ::GetDlgItem(box, IDC_USERS_LIST);
            rows = UserRows(list);
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].first == "Guest")
                    guestRow = (int)i;
            }
            Click(box, IDOK);
            return true;
        },
        [&] {
            // Checked in a step of its own, after the first OK was handled: a dialog that had
            // accepted it would be gone by now.
            stayedWithoutChoice = ::IsWindow(box) != FALSE;
            // Without a Guest row the first row is selected, so the dialog can still close; the
            // ASSERT_GE after DoModal then reports the missing account.
            SelectListRow(::GetDlgItem(box, IDC_USERS_LIST), guestRow < 0 ? 0 : guestRow);
            SaveWindowSnapshot(box, "users");
            Click(box, IDOK);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedWithoutChoice) << "OK without a choice does nothing";
    ASSERT_GE(guestRow, 0) << "the system's Guest account";
    EXPECT_EQ(dialog.m_strResult, "Guest");
    bool administrator = false;
    for (const auto& row : rows)
        administrator |= row.first == "Administrator";
    EXPECT_TRUE(administrator);
}

// With no library the list holds a single row, the message, in place of accounts. The list and OK
// are disabled, and Cancel leaves the result empty.
TEST(UserBrowserTest, WithoutTheAccountListOnlyCancelIsLeft)
{
    ReplacedLibrary replaced(MissingLibrary);
    XUsersBrowseDlg dialog(nullptr);
    HWND box = nullptr;
    std::vector<std::pair<std::string, std::string>> rows;
    bool listEnabled = true, okEnabled = true;
    LONG_PTR view = 0;
    TimedSteps timed({
        WaitForDialog(kUsers, &box),
        [&] {
            HWND list = ::GetDlgItem(box, IDC_USERS_LIST);
            rows = UserRows(list);
            listEnabled = IsEnabled(box, IDC_USERS_LIST);
            okEnabled = IsEnabled(box, IDOK);
            // The mask keeps just the view bits of the style, so the other list styles do not
            // affect the comparison with LVS_LIST.
            view = ::GetWindowLongPtrA(list, GWL_STYLE) & LVS_TYPEMASK;
            SaveWindowSnapshot(box, "users-unsupported");
            Click(box, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "This function is not supported by your system.");
    EXPECT_EQ(view, (LONG_PTR)LVS_LIST);
    EXPECT_FALSE(listEnabled);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(dialog.m_strResult, "");
}

}  // namespace
