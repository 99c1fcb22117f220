// The context-menu extension as Explorer uses it (Wine's own Explorer does
// not load context-menu handlers, so this program is the host): initialised
// with the selection, asked for its item and help text, and invoked. The
// object runs in process with a recording launcher; the real zubshext.dll is
// registered with regsvr32, created through COM and starts a stand-in
// Terminal beside it.
#include "CZubShExt.h"
#include "CZubShExtClassFactory.h"
#include "ComRegistration.h"
#include "DropDataObject.h"
#include "ProcessStart.h"
#include "TerminalLauncher.h"
#include "TestFiles.h"
#include "TestProcesses.h"
#include "ZubShExtIds.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// An object made by the class factory, released at the end of the scope.
struct Extension {
    // The factory is released as soon as it has made the object, which lives on by its own
    // references. A constructor cannot use ASSERT macros because they return a value-less result
    // from a function, so a failure leaves init null and the tests check for that themselves.
    Extension()
    {
        auto* factory = new CZubShExtClassFactory();
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IShellExtInit, (void**)&init), S_OK);
        factory->Release();
        // The query adds a second reference to the same object, so the destructor has to release
        // both pointers.
        if (init)
            init->QueryInterface(IID_IContextMenu, (void**)&menu);
    }
    ~Extension()
    {
        if (menu)
            menu->Release();
        if (init)
            init->Release();
    }
    // The data object starts with one reference, owned here. Releasing it after the call destroys
    // it unless the extension still holds one, so the kept file name must not depend on it.
    HRESULT Initialize(const std::vector<std::string>& paths)
    {
        auto* data = new DropDataObject(paths);
        HRESULT hr = init->Initialize(nullptr, data, nullptr);
        data->Release();
        return hr;
    }
    // The cast relies on init coming from this program's own factory. It looks past the COM
    // interfaces at the name the object kept, which is an empty string after a refusal.
    const char* File() const { return static_cast<CZubShExt*>(init)->SelectedFile(); }
    IShellExtInit* init = nullptr;
    IContextMenu* menu = nullptr;
};

struct Launch {
    std::string commandLine;
    int showState;
};
std::vector<Launch> g_launches;
// What RecordLaunch reports back: 0 counts as started, while 1 makes the extension show its error
// box.
int g_launchResult = 0;
int RecordLaunch(const char* commandLine, int showState)
{
    g_launches.push_back({commandLine, showState});
    return g_launchResult;
}

class ContextMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        g_launches.clear();
        g_launchResult = 0;
        // Setting a launcher hands back the one before it, which TearDown puts back so that later
        // tests are not recorded here.
        m_previous = SetTerminalLauncher(RecordLaunch);
    }
    void TearDown() override
    {
        SetTerminalLauncher(m_previous);
        ::CoUninitialize();
    }
    TerminalLauncher m_previous = nullptr;
};

// The buffer starts empty, so a position without an item gives "". Texts longer than 127
// characters would be cut.
std::string MenuItemText(HMENU menu, int position)
{
    char text[128] = "";
    ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

}  // namespace

TEST_F(ContextMenuTest, InitializeKeepsTheFirstFileAndRefusesAnEmptyOrMissingList)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        HRESULT expected;
        const char* kept;
    };
    // 3 + 4100 + 4 = 4107 characters, well past the limit of 4,095.
    const std::string longPath = "C:\\" + std::string(4100, 'x') + ".txt";
    const Case cases[] = {
        {"one file", {"C:\\data\\report.txt"}, S_OK, "C:\\data\\report.txt"},
        {"two files", {"C:\\data\\first file.txt", "C:\\data\\second.txt"}, S_OK,
         "C:\\data\\first file.txt"},
        {"no file", {}, E_INVALIDARG, ""},
        {"a first path longer than 4,095 characters", {longPath}, E_INVALIDARG, ""},
    };
    // A fresh object for each case, so a file kept by one case cannot pass for the result of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension extension;
        ASSERT_NE(extension.init, nullptr);
        EXPECT_EQ(extension.Initialize(c.paths), c.expected);
        EXPECT_STREQ(extension.File(), c.kept);
    }

    Extension extension;
    // No data object at all is refused like an empty list, without a crash.
    EXPECT_EQ(extension.init->Initialize(nullptr, nullptr, nullptr), E_INVALIDARG);
    auto* refusing = new DropDataObject({"C:\\a.txt"}, true);
    EXPECT_EQ(extension.init->Initialize(nullptr, refusing, nullptr), E_INVALIDARG);
    // Exactly one request shows that the object was really asked, and that no second try followed
    // the refusal.
    EXPECT_EQ(refusing->requests, 1);
    refusing->Release();
}

// A data object that answers with a stream or a file name instead of global
// memory: refused, nothing kept, the medium released.
TEST_F(ContextMenuTest, AFileListInAnotherMediumThanGlobalMemoryIsRefused)
{
    for (DWORD medium : {(DWORD)TYMED_ISTREAM, (DWORD)TYMED_FILE}) {
        SCOPED_TRACE(medium);
        Extension extension;
        ASSERT_NE(extension.init, nullptr);
        // Built by hand because the Initialize helper makes its own data object and leaves no
        // chance to set otherMedium.
        auto* data = new DropDataObject({"C:\\data\\report.txt"});
        data->otherMedium = medium;
        // GetData itself succeeds here, so its result is not enough: the extension has to look at
        // the medium it was given before using it as global memory.
        EXPECT_EQ(extension.init->Initialize(nullptr, data, nullptr), E_INVALIDARG);
        EXPECT_EQ(data->requests, 1);
        EXPECT_STREQ(extension.File(), "");
        data->Release();
        // The same object still takes a proper list afterwards.
        EXPECT_EQ(extension.Initialize({"C:\\data\\report.txt"}), S_OK);
        EXPECT_STREQ(extension.File(), "C:\\data\\report.txt");
    }
}

TEST_F(ContextMenuTest, TheItemIsAddedWithItsPictureExceptForTheDefaultOnly)
{
    Extension extension;
    ASSERT_EQ(extension.Initialize({"C:\\data\\report.txt"}), S_OK);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "Open");
    ::AppendMenuA(menu, MF_STRING, 2, "Print");

    // With CMF_DEFAULTONLY the shell wants only the default item. The extension adds nothing and
    // reports 0 items, and the menu keeps its two.
    EXPECT_EQ(extension.menu->QueryContextMenu(menu, 1, 100, 200, CMF_DEFAULTONLY),
              MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0));
    EXPECT_EQ(::GetMenuItemCount(menu), 2);

    // The arguments are position 1, first command id 100 and last id 200. On success the low part
    // of the result is the highest offset used plus one; the single item has offset 0, so it is 1.
    EXPECT_EQ(extension.menu->QueryContextMenu(menu, 1, 100, 200, CMF_NORMAL),
              MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1));
    ASSERT_EQ(::GetMenuItemCount(menu), 3);
    EXPECT_EQ(MenuItemText(menu, 1), "Add to Zub Schedule");
    // The first id plus offset 0. The shell later hands back the offset, not the id, when it
    // invokes the item.
    EXPECT_EQ(::GetMenuItemID(menu, 1), 100u);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    ASSERT_TRUE(::GetMenuItemInfoA(menu, 1, TRUE, &info));
    // The picture is set as the bitmap for the unchecked state, because the item is never checked;
    // the checked one stays empty.
    EXPECT_NE(info.hbmpUnchecked, nullptr);
    EXPECT_EQ(info.hbmpChecked, nullptr);
    // The new item went in between the two, pushing "Print" from position 1 to 2.
    EXPECT_EQ(MenuItemText(menu, 2), "Print");
    ::DestroyMenu(menu);
}

TEST_F(ContextMenuTest, TheHelpTextComesAnsiOrWideAndCutToTheBuffer)
{
    // Left without a selection on purpose: the help text does not depend on a file.
    Extension extension;
    struct Case {
        const char* name;
        UINT flags;
        UINT size;
        const char* expected;
    };
    // The size counts characters including the closing zero. With 8, seven remain, "Add the"; with
    // 1 there is room for the zero alone.
    const Case cases[] = {
        {"ANSI", GCS_HELPTEXTA, 64, "Add the file to the Zub Schedule"},
        {"wide", GCS_HELPTEXTW, 64, "Add the file to the Zub Schedule"},
        {"ANSI cut", GCS_HELPTEXTA, 8, "Add the"},
        {"wide cut", GCS_HELPTEXTW, 8, "Add the"},
        {"one character", GCS_HELPTEXTA, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sentinel shows whether anything beyond the given size is written.
        std::vector<char> buffer(160, '#');
        ASSERT_EQ(extension.menu->GetCommandString(0, c.flags, nullptr, buffer.data(), c.size),
                  S_OK);
        std::string got;
        if (c.flags & GCS_UNICODE) {
            const auto* wide = reinterpret_cast<const wchar_t*>(buffer.data());
            // Narrowing each character is harmless because the expected text is plain ASCII.
            for (size_t i = 0; wide[i]; ++i)
                got += (char)wide[i];
            // Two '#' bytes, 0x23 each, read as one wide character give 0x2323. For size 64 this
            // is byte offset 128, still inside the 160 bytes.
            EXPECT_EQ(wide[c.size], (wchar_t)0x2323);
        } else {
            got = buffer.data();
            EXPECT_EQ(buffer[c.size], '#');
        }
        EXPECT_EQ(got, c.expected);
    }

    char buffer[64] = "";
    // The item has no verb name to give or validate, and offset 1 lies past the only item.
    const std::pair<UINT_PTR, UINT> refused[] = {
        {0, GCS_VERBA}, {0, GCS_VERBW}, {0, GCS_VALIDATEA}, {1, GCS_HELPTEXTA}};
    for (const auto& [offset, flags] : refused) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(extension.menu->GetCommandString(offset, flags, nullptr, buffer, sizeof(buffer)),
                  E_INVALIDARG);
    }
}

TEST_F(ContextMenuTest, InvokeStartsTheTerminalBesideTheModuleWithTheFirstFileUnquoted)
{
    Extension extension;
    ASSERT_EQ(extension.Initialize({"C:\\My Data\\two words.txt", "C:\\other.txt"}), S_OK);

    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof(info);
    // A verb whose high word is zero is a command offset, not a string. Offset 0 is this
    // extension's item.
    info.lpVerb = MAKEINTRESOURCEA(0);
    EXPECT_EQ(extension.menu->InvokeCommand(&info), S_OK);
    ASSERT_EQ(g_launches.size(), 1u);
    // Only the program is quoted. The file follows as it is, blanks included, and the second
    // selected file is dropped.
    EXPECT_EQ(g_launches[0].commandLine,
              "\"" + TestProgramFolder() + "ZUB.EXE\" /ADD C:\\My Data\\two words.txt");
    EXPECT_EQ(g_launches[0].showState, SW_SHOWDEFAULT);

    // A verb given as a string, or another command offset, is not this item's.
    info.lpVerb = "open";
    EXPECT_EQ(extension.menu->InvokeCommand(&info), E_INVALIDARG);
    info.lpVerb = MAKEINTRESOURCEA(1);
    EXPECT_EQ(extension.menu->InvokeCommand(&info), E_INVALIDARG);
    // Still the one launch from above: the two refused calls started nothing.
    EXPECT_EQ(g_launches.size(), 1u);
}

TEST_F(ContextMenuTest, ATerminalThatCannotStartShowsTheErrorBoxAndTheCommandSucceeds)
{
    Extension extension;
    ASSERT_EQ(extension.Initialize({"C:\\data\\report.txt"}), S_OK);
    g_launchResult = 1;
    ForeignBox box;
    // The error box is a real one and holds InvokeCommand until it is answered, so a second thread
    // has to be waiting before the call is made.
    std::thread answer([&box] {
        box = WaitForBoxOf(::GetCurrentProcessId(), 30000);
        PressBoxButton(box, IDOK);
    });
    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = MAKEINTRESOURCEA(0);
    // The failure is told to the user by the box, not to the shell by the result.
    EXPECT_EQ(extension.menu->InvokeCommand(&info), S_OK);
    // The thread writes into box, so it must have ended before the texts are read.
    answer.join();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Unable to run Zub Terminal.\t");
}

namespace {

// A null name reads the key's default value. A missing value gives "<missing>", which a test can
// tell from one that is present but empty; a value of another type or too long for the buffer
// gives the same.
std::string ClassesValue(const std::string& path, const char* name = nullptr)
{
    char text[1024] = "";
    DWORD size = sizeof(text);
    if (::RegGetValueA(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text,
                       &size) != ERROR_SUCCESS)
        return "<missing>";
    return text;
}

// For keys that matter by their presence, such as Programmable, where no value is read. A key that
// cannot be opened for reading counts as missing.
bool ClassesKeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// A folder holding copies of zubshext.dll and, as "ZUB.EXE", the stand-in
// Terminal that writes its command line into "terminal.log".
class RegisteredExtensionTest : public testing::Test {
protected:
    // Working on copies in a scratch folder lets a test put a Terminal beside the module and
    // delete it again without touching the built files.
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        m_folder = TestScratchFolder("zshx");
        m_module = m_folder + "zubshext.dll";
        ASSERT_TRUE(::CopyFileA((TestProgramFolder() + "zubshext.dll").c_str(), m_module.c_str(),
                                FALSE));
        ASSERT_TRUE(::CopyFileA((TestProgramFolder() + "zub_test_terminal.exe").c_str(),
                                (m_folder + "ZUB.EXE").c_str(), FALSE));
    }
    // Unregisters even when a test stopped halfway, so no class key keeps pointing into the
    // scratch folder. After a test that already unregistered, this finds nothing and does no harm.
    void TearDown() override
    {
        (void)RegisterComServer(m_module.c_str(), 0);
        ::CoUninitialize();
        ::CoFreeUnusedLibraries();
    }
    std::string m_folder;
    std::string m_module;
};

const std::string kClsidKey = std::string("CLSID\\") + kZubShExtClassIdText;

}  // namespace

TEST_F(RegisteredExtensionTest, Regsvr32WritesTheClassAndHandlerKeysAndRemovesThem)
{
    // The second argument picks the direction: 1 registers, 0 unregisters. The result 0 means
    // success.
    ASSERT_EQ(RegisterComServer(m_module.c_str(), 1), 0u);
    EXPECT_EQ(ClassesValue(kClsidKey), "ZubShExt Class");
    // The path must be that of the copy: the module writes where it was loaded from.
    EXPECT_EQ(ClassesValue(kClsidKey + "\\InprocServer32"), m_module);
    // This lets COM create the object directly in a single-threaded apartment, the kind
    // CoInitialize gives the test's thread.
    EXPECT_EQ(ClassesValue(kClsidKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(ClassesValue(kClsidKey + "\\ProgID"), "ZubShellExt.ZubShExt.1");
    EXPECT_EQ(ClassesValue(kClsidKey + "\\VersionIndependentProgID"), "ZubShellExt.ZubShExt");
    EXPECT_TRUE(ClassesKeyExists(kClsidKey + "\\Programmable"));
    EXPECT_EQ(ClassesValue(kClsidKey + "\\TypeLib"), kZubShExtLibraryIdText);
    EXPECT_EQ(ClassesValue("ZubShellExt.ZubShExt.1\\CLSID"), kZubShExtClassIdText);
    // The version-independent name leads through CurVer to the versioned one, and that one's CLSID
    // key leads to the class.
    EXPECT_EQ(ClassesValue("ZubShellExt.ZubShExt\\CurVer"), "ZubShellExt.ZubShExt.1");
    EXPECT_EQ(ClassesValue(kZubShExtHandlerKey), kZubShExtClassIdText);
    EXPECT_TRUE(ClassesKeyExists(std::string("TypeLib\\") + kZubShExtLibraryIdText));
    EXPECT_FALSE(ClassesKeyExists("Directory\\ShellEx\\ContextMenuHandlers\\SimpleShlExt"));

    ASSERT_EQ(RegisterComServer(m_module.c_str(), 0), 0u);
    EXPECT_FALSE(ClassesKeyExists(kClsidKey));
    EXPECT_FALSE(ClassesKeyExists("ZubShellExt.ZubShExt.1"));
    EXPECT_FALSE(ClassesKeyExists("ZubShellExt.ZubShExt"));
    EXPECT_FALSE(ClassesKeyExists(kZubShExtHandlerKey));
    // This parent key is shared with the handlers of other programs, so unregistering may remove
    // only its own key below it.
    EXPECT_TRUE(ClassesKeyExists("*\\ShellEx\\ContextMenuHandlers"));
    // Unregistering again finds nothing to remove and still succeeds.
    EXPECT_EQ(RegisterComServer(m_module.c_str(), 0), 0u);
}

// Another class takes over the handler key between registering and unregistering. Removing the key
// by name alone would then break that class's menu.
TEST_F(RegisteredExtensionTest, UnregisteringLeavesAHandlerKeyThatAnotherClassTook)
{
    ASSERT_EQ(RegisterComServer(m_module.c_str(), 1), 0u);
    const char other[] = "{11111111-2222-3333-4444-555555555555}";
    ASSERT_EQ(::RegSetValueA(HKEY_CLASSES_ROOT, kZubShExtHandlerKey, REG_SZ, other,
                             (DWORD)sizeof(other)),
              ERROR_SUCCESS);
    ASSERT_EQ(RegisterComServer(m_module.c_str(), 0), 0u);
    // The key survives unregistering, so TearDown would leave it as well; the test deletes it
    // itself at the end.
    EXPECT_EQ(ClassesValue(kZubShExtHandlerKey), other);
    EXPECT_FALSE(ClassesKeyExists(kClsidKey));
    ::RegDeleteKeyA(HKEY_CLASSES_ROOT, kZubShExtHandlerKey);
}

TEST_F(RegisteredExtensionTest, TheRegisteredModuleStartsTheTerminalBesideIt)
{
    ASSERT_EQ(RegisterComServer(m_module.c_str(), 1), 0u);
    IShellExtInit* init = nullptr;
    // Unlike the Extension helper, this goes through the registry: COM looks up the class, loads
    // the copied DLL and asks its own factory for the object.
    ASSERT_EQ(::CoCreateInstance(CLSID_ZubShExt, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                 (void**)&init),
              S_OK);
    IContextMenu* menu = nullptr;
    ASSERT_EQ(init->QueryInterface(IID_IContextMenu, (void**)&menu), S_OK);
    IDispatch* dispatch = nullptr;
    // The interfaces must lead to one another on the same object, so IDispatch is asked for
    // through init.
    ASSERT_EQ(init->QueryInterface(IID_IDispatch, (void**)&dispatch), S_OK);
    UINT typeInfoCount = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&typeInfoCount), S_OK);
    ITypeInfo* typeInfo = nullptr;
    // Type information has to come from the module's type library, so this also shows that the
    // library can be loaded.
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, &typeInfo), S_OK);
    if (typeInfo)
        typeInfo->Release();
    dispatch->Release();

    // The file is not created; the extension only passes its name on.
    const std::string file = m_folder + "my report.txt";
    auto* data = new DropDataObject({file});
    EXPECT_EQ(init->Initialize(nullptr, data, nullptr), S_OK);
    data->Release();

    HMENU popup = ::CreatePopupMenu();
    EXPECT_EQ(menu->QueryContextMenu(popup, 0, 1, 100, CMF_NORMAL),
              MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1));
    EXPECT_EQ(MenuItemText(popup, 0), "Add to Zub Schedule");
    ::DestroyMenu(popup);

    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = MAKEINTRESOURCEA(0);
    EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
    const std::string log = m_folder + "terminal.log";
    EXPECT_TRUE(WaitFor([&] { return !ReadWholeFile(log).empty(); }, 30000));
    // The file name has a blank and still arrives unquoted, this time through a real program
    // start.
    EXPECT_EQ(ReadWholeFile(log), "\"" + m_folder + "ZUB.EXE\" /ADD " + file + "\r\n");

    // Without the Terminal beside the module the error box shows.
    // The stand-in may still be ending after it wrote its line: its file
    // can be deleted once the process is gone.
    ASSERT_TRUE(WaitFor([&] { return ::DeleteFileA((m_folder + "ZUB.EXE").c_str()) != FALSE; },
                        30000));
    ForeignBox box;
    std::thread answer([&box] {
        box = WaitForBoxOf(::GetCurrentProcessId(), 30000);
        PressBoxButton(box, IDOK);
    });
    // With ZUB.EXE deleted the start really fails; no launcher is replaced in this fixture.
    EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
    answer.join();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Unable to run Zub Terminal.\t");

    // Both references are given up before TearDown, so the object is gone before COM is shut down.
    menu->Release();
    init->Release();
}

// regsvr32 ends with 3 when it cannot load the module. It has to load it in either direction, so
// registering and unregistering report the same code.
TEST(ComRegistrationTest, AMissingModuleIsReportedWithRegsvr32sExitCode)
{
    std::string folder = TestScratchFolder("zreg");
    EXPECT_EQ(RegisterComServer((folder + "missing.dll").c_str(), 1), 3u);
    EXPECT_EQ(RegisterComServer((folder + "missing.dll").c_str(), 0), 3u);
}
