// The property page as Explorer uses it: initialised with a selected file or
// folder, its page added to a real property sheet on the display, a product
// chosen and its command run. Registered products live under the utilities
// line's Shell key for the duration of a test.
#include "CTarrowPPShellEx.h"
#include "DialogDriving.h"
#include "DropDataObject.h"
#include "LanguageResourceLoader.h"
#include "PageCommandStarter.h"
#include "PagextIds.h"
#include "PagextRes.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "TestRegistry.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

// Each product is a subkey of this key. The key lies in HKEY_LOCAL_MACHINE, so the tests need the
// right to write there, and whatever is stored under it is deleted by the fixture.
const char kShellKey[] = "SOFTWARE\\NorvaneSoft\\Tarrow@Utilities\\Shell";

std::string SystemFile(const char* name)
{
    char folder[MAX_PATH];
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// Creates one product subkey with its text values and the three flags. It returns void because the
// ASSERT macros require that of a function using them.
void WriteProduct(const char* name, const std::vector<std::pair<const char*, std::string>>& texts,
                  BYTE files, BYTE folders, BYTE drives)
{
    std::string path = std::string(kShellKey) + "\\" + name;
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [value, text] : texts)
        SetTextOrFail(key, value, text.c_str());
    // The flags are widened to DWORD because four bytes are written for each of them; a flag of 1
    // is stored as the bytes 01 00 00 00.
    DWORD flags[3] = {files, folders, drives};
    const char* names[3] = {"for_files", "for_folders", "for_drives"};
    for (int i = 0; i < 3; ++i)
        ::RegSetValueExA(key, names[i], 0, REG_BINARY, (const BYTE*)&flags[i], 4);
    ::RegCloseKey(key);
}

// The sheet's pages as AddPages hands them.
BOOL CALLBACK CollectPage(HPROPSHEETPAGE page, LPARAM lp)
{
    // lp carries the address of the caller's vector. Returning TRUE accepts the page, so whoever
    // holds the vector must hand the handle to a sheet or destroy it.
    reinterpret_cast<std::vector<HPROPSHEETPAGE>*>(lp)->push_back(page);
    return TRUE;
}

// The starter is a plain function pointer and can't carry a context, so the recorded command lines
// go to a global, which SetUp empties before each test.
std::vector<std::string> g_started;
BOOL RecordStart(const char* commandLine)
{
    // Nothing is run here; TRUE reports a successful start to the page.
    g_started.push_back(commandLine);
    return TRUE;
}

// Two registered products: the scheduler's own entry as the installer writes
// it, for files and folders, and a lower-case archiver for files only.
class PageTest : public testing::Test {
protected:
    // The Shell key is deleted first, so products left by an interrupted run can't show up in the
    // lists. The two entries differ on purpose: one applies to files and folders, the other to
    // files alone.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kShellKey);
        // The description holds a backslash followed by the letter n, not a line feed. There is no
        // separate command for files or folders, so both kinds of object get "command".
        WriteProduct("Zub Scheduler",
                     {{"command", "\"C:\\Program Files\\Zub Scheduler\\Zub.exe\" /ADD %1"},
                      {"description", "Add to the Zub Schedule\\nas a new task"},
                      {"icon", SystemFile("shell32.dll") + ", -3"},
                      {"extension", "*"}},
                     1, 1, 0);
        // With both "command" and "for_files_cmd" set to different texts, a test can tell which of
        // the two the page picked.
        WriteProduct("archiver",
                     {{"command", "arc.exe %1"},
                      {"for_files_cmd", "\"C:\\Tools\\arc.exe\" pack %1"},
                      {"description", "Packs the file"}},
                     1, 0, 0);
        // As Path() ends in a separator, the last character is dropped to get the folder's own
        // path.
        folderPath = folder.Path().substr(0, folder.Path().size() - 1);
        filePath = folder.File("report 2026.txt");
        ASSERT_TRUE(WriteWholeFile(filePath, "data"));
        g_started.clear();
        // The starter in place before is kept, so that TearDown can put it back and the recorder
        // doesn't outlast the test.
        m_saved = SetPageCommandStarter(RecordStart);
        ::CoInitialize(nullptr);
    }
    void TearDown() override
    {
        SetPageCommandStarter(m_saved);
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kShellKey);
        ::CoUninitialize();
    }

    // Runs the object's page in a modeless sheet; hands the page window to
    // the check, then ends the sheet.
    void ShowPage(IShellPropSheetExt* ext, const char* snapshot, const std::function<void(HWND)>& check)
    {
        // The object must offer exactly one page, whose handle passes to the sheet and is
        // destroyed along with it. The caller keeps its own reference to ext and releases it after
        // this returns.
        std::vector<HPROPSHEETPAGE> pages;
        ASSERT_EQ(ext->AddPages(CollectPage, (LPARAM)&pages), S_OK);
        ASSERT_EQ(pages.size(), 1u);
        PROPSHEETHEADERA header = {};
        header.dwSize = sizeof(header);
        // A modeless sheet makes PropertySheetA return the window at once instead of running its
        // own message loop, which is what lets the check drive the page from here.
        header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
        header.pszCaption = "report 2026.txt Properties";
        header.nPages = 1;
        // Without PSH_PROPSHEETPAGE in the flags, the header is read as holding page handles,
        // which is what AddPages delivered.
        header.phpage = pages.data();
        HWND sheet = (HWND)::PropertySheetA(&header);
        ASSERT_NE(sheet, nullptr);
        // A modeless sheet has no loop of its own, so messages are pumped here to let it build and
        // paint before the page is looked up.
        PumpMessagesFor(200);
        HWND page = ActivePage(sheet);
        check(page);
        // Taken after the check, so the picture shows the selection and texts the check left
        // behind.
        SaveWindowSnapshot(sheet, snapshot);
        ::DestroyWindow(sheet);
        // Messages still queued after the window is gone are handled here, before the caller drops
        // the object.
        PumpMessagesFor(50);
    }

    static std::vector<std::string> ListItems(HWND page)
    {
        return ListColumnTexts(::GetDlgItem(page, IDC_PRODUCT_LIST));
    }
    // Choosing a row is what fills the command and description fields, so tests select before they
    // read those fields or click the button.
    static void Select(HWND page, int index)
    {
        SelectListRow(::GetDlgItem(page, IDC_PRODUCT_LIST), index);
    }

    CTempFolder folder{"pagext"};
    std::string folderPath, filePath;
    PageCommandStarter m_saved = nullptr;
};

TEST_F(PageTest, AFileListsBothProductsInByteOrderAndRunsTheChosenCommand)
{
    // A new object starts with one reference, held by the test, so one Release at the end balances
    // it.
    auto* object = new CTarrowPPShellEx();
    auto* data = new DropDataObject({filePath});
    ASSERT_EQ(object->Initialize(nullptr, data, nullptr), S_OK);
    // The test drops its data object before the page exists, so the path has to have been taken
    // over during Initialize.
    data->Release();
    ShowPage(object, "page-file", [&](HWND page) {
        // Byte order puts capitals before small letters: "Z" is 90 and "a" is 97, so "Zub
        // Scheduler" comes ahead of "archiver". An alphabetical order without regard to case would
        // swap them.
        EXPECT_EQ(ListItems(page), (std::vector<std::string>{"Zub Scheduler", "archiver"}));
        // With no row chosen yet there is no command to run, so the button starts disabled.
        EXPECT_FALSE(IsEnabled(page, IDC_PRODUCT_EXECUTE));
        Select(page, 1);
        // For a file, "for_files_cmd" wins over "command". The field shows the placeholder
        // unexpanded; the path is put in when the command is run.
        EXPECT_EQ(ItemText(page, IDC_PRODUCT_COMMAND), "\"C:\\Tools\\arc.exe\" pack %1");
        EXPECT_EQ(ItemText(page, IDC_PRODUCT_DESCRIPTION), "Packs the file");
        Select(page, 0);
        EXPECT_EQ(ItemText(page, IDC_PRODUCT_COMMAND),
                  "\"C:\\Program Files\\Zub Scheduler\\Zub.exe\" /ADD %1");
        // The stored backslash and n arrive as CR LF, the line break an edit control needs.
        EXPECT_EQ(ItemText(page, IDC_PRODUCT_DESCRIPTION),
                  "Add to the Zub Schedule\r\nas a new task");
        EXPECT_TRUE(IsEnabled(page, IDC_PRODUCT_EXECUTE));
        // First run, with the registered command untouched; it becomes the first entry of
        // g_started.
        Click(page, IDC_PRODUCT_EXECUTE);
        // The user's own edit is what runs.
        ::SetDlgItemTextA(page, IDC_PRODUCT_COMMAND, "notepad.exe %1");
        // The command is taken from the field at the moment of the click, and "%1" is expanded in
        // the edited text as well.
        Click(page, IDC_PRODUCT_EXECUTE);
    });
    object->Release();
    // Both runs are recorded in click order. The path has a blank and still comes out unquoted,
    // since neither command quotes its placeholder.
    EXPECT_EQ(g_started,
              (std::vector<std::string>{
                  "\"C:\\Program Files\\Zub Scheduler\\Zub.exe\" /ADD " + filePath,
                  "notepad.exe " + filePath}));
}

TEST_F(PageTest, AFolderListsOnlyFolderProductsAndFallsBackToCommand)
{
    auto* object = new CTarrowPPShellEx();
    // The path is handed over directly here, without a data object.
    ASSERT_EQ(object->InitializeFromPaths({folderPath}), S_OK);
    ShowPage(object, "page-folder", [&](HWND page) {
        // "archiver" is left out because its folders and drives flags are both 0.
        EXPECT_EQ(ListItems(page), std::vector<std::string>{"Zub Scheduler"});
        Select(page, 0);
        EXPECT_EQ(ItemText(page, IDC_PRODUCT_COMMAND),
                  "\"C:\\Program Files\\Zub Scheduler\\Zub.exe\" /ADD %1");
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_PRODUCT_EXECUTE, BN_CLICKED),
                       (LPARAM)::GetDlgItem(page, IDC_PRODUCT_EXECUTE));
    });
    object->Release();
    // An ASSERT, because the next line reads the first element and an empty vector has none.
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find(folderPath), std::string::npos);
}

// A selected path far beyond MAX_PATH is kept whole and is what the
// command gets for "%1".
TEST_F(PageTest, ALongPathIsKeptWholeAndReachesTheCommand)
{
    // The name is padded to a total of 600 characters. With a folder path of 40, for example, 556
    // letters are added, and 40 + 556 + 4 for ".txt" gives 600.
    std::string longPath = folder.Path() + std::string(600 - folder.Path().size() - 4, 'n') + ".txt";
    ASSERT_EQ(longPath.size(), 600u);
    auto* object = new CTarrowPPShellEx();
    auto* data = new DropDataObject({longPath});
    ASSERT_EQ(object->Initialize(nullptr, data, nullptr), S_OK);
    data->Release();
    // Compared before any page is built, so a path cut while reading the data object is told apart
    // from one cut while making the command.
    ASSERT_EQ(object->SelectedPaths(), std::vector<std::string>{longPath});
    ShowPage(object, "page-long-path", [&](HWND page) {
        // Row 0 is the scheduler, which applies to files and folders alike. That matters because
        // no file of this long name is created on the disk.
        Select(page, 0);
        Click(page, IDC_PRODUCT_EXECUTE);
    });
    object->Release();
    EXPECT_EQ(g_started, (std::vector<std::string>{
                             "\"C:\\Program Files\\Zub Scheduler\\Zub.exe\" /ADD " + longPath}));
}

// A data object that hands the file list as a stream or a file name instead
// of global memory: no page, and the answer says the argument is wrong.
TEST_F(PageTest, AFileListInAnotherMediumThanGlobalMemoryIsRefused)
{
    for (DWORD medium : {(DWORD)TYMED_ISTREAM, (DWORD)TYMED_FILE}) {
        SCOPED_TRACE(medium);
        auto* object = new CTarrowPPShellEx();
        auto* data = new DropDataObject({filePath});
        // Makes the data object answer with this medium instead of global memory.
        data->otherMedium = medium;
        EXPECT_EQ(object->Initialize(nullptr, data, nullptr), E_INVALIDARG);
        // One request and no second try: the object gives up as soon as the answer comes in a
        // medium it doesn't take.
        EXPECT_EQ(data->requests, 1);
        EXPECT_TRUE(object->SelectedPaths().empty());
        data->Release();
        object->Release();
    }
}

TEST_F(PageTest, NoPageForSeveralObjectsNoDataNoKeyOrNoApplicableProduct)
{
    // Every call makes a fresh object and releases it before returning, so no selection carries
    // over from one case to the next.
    auto check = [](const std::vector<std::string>& paths) {
        auto* object = new CTarrowPPShellEx();
        HRESULT hr = object->InitializeFromPaths(paths);
        object->Release();
        return hr;
    };
    // Each of the two paths has a product when selected alone; it is their number that rules out
    // the page.
    EXPECT_EQ(check({filePath, folderPath}), E_FAIL);
    EXPECT_EQ(check({}), E_FAIL);
    auto* object = new CTarrowPPShellEx();
    // A missing data object gives E_FAIL, unlike a data object with the wrong medium, which gives
    // E_INVALIDARG.
    EXPECT_EQ(object->Initialize(nullptr, nullptr, nullptr), E_FAIL);
    object->Release();
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kShellKey) + "\\Zub Scheduler").c_str());
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kShellKey) + "\\Zub Scheduler").c_str());
    // The Shell key still exists and holds "archiver", but that product is for files alone, so a
    // folder finds nothing.
    EXPECT_EQ(check({folderPath}), E_FAIL) << "no product for folders";
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kShellKey);
    // A file would have matched "archiver" a moment ago; now the whole key is gone and
    // initialising fails in the same way.
    EXPECT_EQ(check({filePath}), E_FAIL) << "no Shell key";
}

// The real extension module, as Explorer loads it: its class object, its
// language module chosen by "deflang" (a refused suffix falls back to the
// built-in texts), and a real run of a harmless marker program.
class ModuleTest : public PageTest {
protected:
    void SetUp() override
    {
        // The base class goes first: it writes the products the module will read and initialises
        // COM for the thread.
        PageTest::SetUp();
        module = ::LoadLibraryA((TestProgramFolder() + "pagext.dll").c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, in which case there may be no module to
        // free.
        if (module)
            ::FreeLibrary(module);
        // The base comes last, so the module is freed before COM is shut down for the thread.
        PageTest::TearDown();
    }
    // Makes an object by the same steps as a shell: class factory, IShellExtInit, Initialize with
    // a data object, then the property sheet interface. The result carries one reference that the
    // caller must release; null means that one of the steps failed.
    IShellPropSheetExt* Create(const std::string& path)
    {
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        auto get = (GetClassObject)(void*)::GetProcAddress(module, "DllGetClassObject");
        IClassFactory* factory = nullptr;
        if (!get || FAILED(get(CLSID_TarrowPPShellEx, IID_IClassFactory, (void**)&factory)))
            return nullptr;
        IShellExtInit* init = nullptr;
        factory->CreateInstance(nullptr, IID_IShellExtInit, (void**)&init);
        // The factory isn't needed once the object exists, and a reference kept on it could stop
        // the module from reporting that it can be unloaded.
        factory->Release();
        if (!init)
            return nullptr;
        auto* data = new DropDataObject({path});
        HRESULT hr = init->Initialize(nullptr, data, nullptr);
        data->Release();
        IShellPropSheetExt* ext = nullptr;
        // The query adds a reference of its own, so after the Release below exactly one is left
        // for the caller. If Initialize failed, that Release drops the last one and null is
        // returned.
        if (SUCCEEDED(hr))
            init->QueryInterface(IID_IShellPropSheetExt, (void**)&ext);
        init->Release();
        return ext;
    }
    // Asks the module through its export. S_OK means that nothing holds it any more, S_FALSE that
    // objects or pages are still alive; E_FAIL stands for a missing export.
    HRESULT CanUnloadNow() const
    {
        using CanUnload = HRESULT(WINAPI*)();
        auto canUnload = (CanUnload)(void*)::GetProcAddress(module, "DllCanUnloadNow");
        return canUnload ? canUnload() : E_FAIL;
    }
    HMODULE module = nullptr;
    CKeyKeeper language{HKEY_CURRENT_USER, kLanguageSettingKey};
};

BOOL CALLBACK RefusePage(HPROPSHEETPAGE, LPARAM lp)
{
    // lp points to the caller's counter. Returning FALSE leaves the page with the extension, which
    // then has to destroy it.
    ++*reinterpret_cast<int*>(lp);
    return FALSE;
}

// A sheet that refuses the page: the page is destroyed, the object keeps
// exactly the references its holder has, and the module stays loaded until
// the last one is released.
TEST_F(ModuleTest, ARefusedPageLeavesTheReferencesAsTheyWere)
{
    SetStringValue(HKEY_CURRENT_USER, kLanguageSettingKey, "deflang", "");
    IShellPropSheetExt* ext = Create(filePath);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    int offered = 0;
    // Three rounds make a lost reference add up: if every refused page kept one, the count read
    // below would be 5 instead of 2.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(ext->AddPages(RefusePage, (LPARAM)&offered), S_OK);
    EXPECT_EQ(offered, 3);
    // AddRef returns the new count, so the holder's 1 reads as 2 here, and the Release after it
    // brings the count back to 1.
    EXPECT_EQ(ext->AddRef(), 2u) << "only the holder's reference is left";
    EXPECT_EQ(ext->Release(), 1u);
    EXPECT_EQ(CanUnloadNow(), S_FALSE) << "the holder still has the object";
    // A page the sheet took and destroys unshown gives its reference back.
    std::vector<HPROPSHEETPAGE> pages;
    ASSERT_EQ(ext->AddPages(CollectPage, (LPARAM)&pages), S_OK);
    ASSERT_EQ(pages.size(), 1u);
    // Now the collected page holds a reference as well: holder 1, page 1 and this AddRef 1 make 3.
    EXPECT_EQ(ext->AddRef(), 3u);
    EXPECT_EQ(ext->Release(), 2u);
    ::DestroyPropertySheetPage(pages[0]);
    // Destroying the page has given back its reference although no window was ever made for it, so
    // the count reads 2 again.
    EXPECT_EQ(ext->AddRef(), 2u);
    EXPECT_EQ(ext->Release(), 1u);
    EXPECT_EQ(ext->Release(), 0u);
    // With the last reference gone the module must say that it can be unloaded, which shows that
    // the refused pages left nothing counted either.
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

INT_PTR CALLBACK PlainPageProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves every message to the default dialog handling; this page just has to fill the
    // first tab.
    return FALSE;
}

// Two Properties windows, both with the page in the language module: the
// second one closed, the first one's page (not yet shown, behind a first
// tab) is chosen and shows the module's texts.
TEST_F(ModuleTest, ALanguageModuleStaysWhileAnyPageUsesIt)
{
    ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kLanguageSettingKey, "deflang", "DEU"),
              ERROR_SUCCESS);
    auto label = [](HWND page) {
        for (HWND child = ::GetWindow(page, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            std::string text = TextOf(child);
            if (!text.empty() && text.back() == ':')
                return text;
        }
        return std::string("<none>");
    };
    IShellPropSheetExt* first = Create(filePath);
    ASSERT_NE(first, nullptr);
    // The sheet page made below points at this template's memory, so the object has to live as
    // long as the sheet; as a local of the test it does.
    MemoryDialogTemplate general(DS_SETFONT | WS_CHILD | WS_CAPTION, 227, 215, "General");
    general.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 200, 10, 100, kStaticClass,
                    "report 2026.txt");
    PROPSHEETPAGEA plain = {};
    plain.dwSize = sizeof(plain);
    plain.dwFlags = PSP_DLGINDIRECT;
    plain.pResource = general.Get();
    plain.pfnDlgProc = PlainPageProc;
    // The plain page takes index 0, and CollectPage appends the extension's page at index 1. The
    // sheet opens on index 0, so the other page's dialog isn't built yet.
    std::vector<HPROPSHEETPAGE> pages{::CreatePropertySheetPageA(&plain)};
    ASSERT_EQ(first->AddPages(CollectPage, (LPARAM)&pages), S_OK);
    ASSERT_EQ(pages.size(), 2u);
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
    header.pszCaption = "report 2026.txt Properties";
    header.nPages = 2;
    header.phpage = pages.data();
    HWND sheet = (HWND)::PropertySheetA(&header);
    ASSERT_NE(sheet, nullptr);
    PumpMessagesFor(100);

    // A second object with its own page uses the same language module while the first sheet is
    // still open.
    IShellPropSheetExt* second = Create(filePath);
    ASSERT_NE(second, nullptr);
    std::string secondLabel;
    ShowPage(second, "page-german-second", [&](HWND page) { secondLabel = label(page); });
    // The second sheet is closed and its object released, so from here on the first page alone
    // needs the language module.
    second->Release();
    EXPECT_EQ(secondLabel, "Befehl:");

    ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    PumpMessagesFor(200);
    HWND page = ActivePage(sheet);
    ASSERT_NE(page, nullptr);
    // Choosing tab 1 builds the dialog now, after the other user has gone. Had closing the second
    // sheet unloaded the language module, its template and texts would be missing at this point.
    EXPECT_EQ(label(page), "Befehl:");
    SaveWindowSnapshot(sheet, "page-german-first");
    ::DestroyWindow(sheet);
    PumpMessagesFor(50);
    first->Release();
    // Both sheets and both objects are gone, so no use of the module may still be counted.
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ModuleTest, TheLanguageModuleSuppliesThePageAndARefusedSuffixFallsBack)
{
    struct LanguageCase {
        const char* suffix;
        const char* label;
        const char* snapshot;
    };
    // "DEU" brings the German page. The second suffix contains two dots and a backslash and is
    // refused, though it names the same language. "XYZ" has neither and still ends at the built-in
    // English texts.
    for (LanguageCase c : {LanguageCase{"DEU", "Befehl:", "page-german"},
                           LanguageCase{"..\\pagextDEU", "Command:", "page-refused-suffix"},
                           LanguageCase{"XYZ", "Command:", "page-missing-module"}}) {
        SCOPED_TRACE(c.suffix);
        // Written before the object is created, so the setting is in place whenever the language
        // gets chosen.
        ASSERT_EQ(SetStringValue(HKEY_CURRENT_USER, kLanguageSettingKey, "deflang", c.suffix),
                  ERROR_SUCCESS);
        IShellPropSheetExt* ext = Create(filePath);
        ASSERT_NE(ext, nullptr);
        ShowPage(ext, c.snapshot, [&](HWND page) {
            char label[64] = "";
            HWND child = ::GetWindow(page, GW_CHILD);
            for (; child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                ::GetWindowTextA(child, label, sizeof(label));
                // The last character is tested: for "Command:" the length is 8, so index 7 is
                // read. For an empty text index 0 is used, which holds the terminating zero and
                // doesn't match.
                if (label[strlen(label) ? strlen(label) - 1 : 0] == ':')
                    break;
            }
            // If no child ends in a colon, the buffer still holds the last child's text and the
            // comparison fails.
            EXPECT_STREQ(label, c.label);
        });
        ext->Release();
    }
}

TEST_F(ModuleTest, ExecuteRunsTheRegisteredProgramWithThePath)
{
    // The module has its own copy of the starter, so the recorder set by the fixture doesn't catch
    // this command and the program really runs.
    std::string marker = TestProgramFolder() + "zub_test_touch.exe";
    // The path has a blank: the command quotes the placeholder itself.
    WriteProduct("Marker", {{"command", "\"" + marker + "\" \"%1\""}}, 1, 0, 0);
    SetStringValue(HKEY_CURRENT_USER, kLanguageSettingKey, "deflang", "");
    IShellPropSheetExt* ext = Create(filePath);
    ASSERT_NE(ext, nullptr);
    ShowPage(ext, "page-marker", [&](HWND page) {
        std::vector<std::string> items = ListItems(page);
        // The two products of the fixture plus "Marker". An ASSERT, since the first element is
        // read next.
        ASSERT_EQ(items.size(), 3u);
        // "M" is 77 and sorts before "Z" at 90, so the new product is row 0, the row selected
        // below.
        EXPECT_EQ(items[0], "Marker");
        Select(page, 0);
        Click(page, IDC_PRODUCT_EXECUTE);
    });
    ext->Release();
    // The program runs in a process of its own, so its effect is awaited. The file starts out as
    // "data", so "run " can't be found before the program has written.
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(filePath).find("run ") != std::string::npos; },
                        10000))
        << "the marker program appended its line to the selected file";
}

// regsvr32 registers and unregisters the module; Wine's own Properties
// dialog then loads the page for a file.
TEST(PageRegistrationTest, Regsvr32RegistersTheFourHandlerKeysAndUnregistersThemTwice)
{
    char system[MAX_PATH];
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string regsvr32 = std::string(system) + "\\regsvr32.exe";
    std::string dll = TestProgramFolder() + "pagext.dll";
    std::string clsid = std::string("CLSID\\") + kTarrowClassIdText;
    // The entry under "*" ends in " Class" while the other three don't, so the key names are
    // spelled out in full rather than built from one name.
    const char* handlers[] = {"*\\shellex\\PropertySheetHandlers\\TarrowPPShellEx Class",
                              "Directory\\shellex\\PropertySheetHandlers\\TarrowPPShellEx",
                              "Folder\\shellex\\PropertySheetHandlers\\TarrowPPShellEx",
                              "Drive\\shellex\\PropertySheetHandlers\\TarrowPPShellEx"};
    // Reads a string value, or the key's default value when name is null. A missing key, a missing
    // value and a value of another type all give "<missing>", so one comparison covers them.
    auto text = [](const std::string& key, const char* name) {
        char value[MAX_PATH] = "";
        DWORD size = sizeof(value);
        if (::RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value,
                           &size) != ERROR_SUCCESS)
            return std::string("<missing>");
        return std::string(value);
    };
    // The path is quoted because the folder may contain blanks. With "/s" no message box appears
    // that would hold up the run.
    EXPECT_EQ(RunProgram(regsvr32, "/s \"" + dll + "\"", nullptr, 60000), 0u);
    EXPECT_EQ(text(clsid, nullptr), "TarrowPPShellEx Class");
    EXPECT_EQ(text(clsid + "\\InprocServer32", nullptr), dll);
    EXPECT_EQ(text(clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // CurVer leads from the name without a version to the one with it.
    EXPECT_EQ(text("Ppsex.TarrowPPShellEx\\CurVer", nullptr), "Ppsex.TarrowPPShellEx.1");
    for (const char* key : handlers)
        EXPECT_EQ(text(key, nullptr), kTarrowClassIdText) << key;

    // The second round finds the keys already gone and must still end with exit code 0.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(RunProgram(regsvr32, "/u /s \"" + dll + "\"", nullptr, 60000), 0u);
        EXPECT_EQ(text(clsid, nullptr), "<missing>");
        for (const char* key : handlers)
            EXPECT_EQ(text(key, nullptr), "<missing>") << key;
        EXPECT_EQ(text("Ppsex.TarrowPPShellEx", nullptr), "<missing>");
    }
}

TEST_F(PageTest, WinesPropertiesDialogShowsThePageOfTheRegisteredExtension)
{
    char system[MAX_PATH];
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string regsvr32 = std::string(system) + "\\regsvr32.exe";
    std::string dll = TestProgramFolder() + "pagext.dll";
    ASSERT_EQ(RunProgram(regsvr32, "/s \"" + dll + "\"", nullptr, 60000), 0u);
    std::vector<std::string> tabs;
    // Set up before the dialog is opened, so it can act once the sheet is there. The step returns
    // false while no sheet is found and true when its work is done.
    TimedSteps steps({
        [&] {
            HWND sheet = nullptr;
            for (HWND w = ::GetTopWindow(nullptr); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(w, &pid);
                char cls[32] = "";
                ::GetClassNameA(w, cls, sizeof(cls));
                // "#32770" is the window class of dialogs. The process id keeps dialogs of other
                // programs out, and hidden windows are passed over.
                if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(w) && !strcmp(cls, "#32770"))
                    sheet = w;
            }
            if (!sheet)
                return false;
            HWND tab = (HWND)::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0);
            int count = (int)::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                tabs.push_back(TabText(tab, i));
                // The extension's tab is brought to the front so that the picture below shows its
                // page; the other tabs are just noted by name.
                if (tabs.back() == "Tarrow@Utilities") {
                    ::SendMessageA(sheet, PSM_SETCURSEL, i, 0);
                    PumpMessagesFor(200);
                }
            }
            SaveWindowSnapshot(sheet, "wine-properties");
            ::PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
            // The cancel was posted, not sent, so the dialog handles it after this step has
            // returned.
            return true;
        },
    });
    // The item's "properties" command of the shell's context menu, as
    // Explorer's menu runs it.
    std::wstring wide(filePath.begin(), filePath.end());
    PIDLIST_ABSOLUTE item = nullptr;
    ASSERT_EQ(::SHParseDisplayName(wide.c_str(), nullptr, &item, 0, nullptr), S_OK);
    IShellFolder* parent = nullptr;
    PCUITEMID_CHILD child = nullptr;
    // child points into the memory of item, so item is freed after the last use of child; parent
    // has a reference of its own to release.
    ASSERT_EQ(::SHBindToParent(item, IID_IShellFolder, (void**)&parent, &child), S_OK);
    IContextMenu* menu = nullptr;
    HRESULT shown = parent->GetUIObjectOf(nullptr, 1, &child, IID_IContextMenu, nullptr, (void**)&menu);
    if (SUCCEEDED(shown)) {
        HMENU popup = ::CreatePopupMenu();
        // The menu has to be filled before a command can be invoked on it. The popup is never
        // shown; it just receives the entries, with ids from 1 to 0x7FFF.
        menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
        CMINVOKECOMMANDINFO command = {};
        command.cbSize = sizeof(command);
        // The command is named by its verb, so its place and id in the menu don't matter.
        command.lpVerb = "properties";
        command.nShow = SW_SHOWNORMAL;
        shown = menu->InvokeCommand(&command);
        ::DestroyMenu(popup);
        menu->Release();
    }
    parent->Release();
    ::CoTaskMemFree(item);
    // The call may return while the dialog is still open, so messages are pumped until the step
    // has finished or the time is up.
    PumpMessagesUntil([&] { return steps.Finished(); }, 15000);
    // Unregistered ahead of the checks, so the registration is removed whatever their result.
    RunProgram(regsvr32, "/u /s \"" + dll + "\"", nullptr, 60000);
    EXPECT_EQ(shown, S_OK);
    // The page's title among the noted tabs shows that the dialog found the extension through the
    // registry, as this test creates no object itself.
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Tarrow@Utilities"), tabs.end());
}

}  // namespace
