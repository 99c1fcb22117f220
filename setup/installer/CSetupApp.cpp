/*
 * Runs the installer's user interface from start to end within one call. InitInstance checks the
 * common controls library and then hands a fresh parameter record to RunSetupWizard. That routine
 * fills the shared background data, creates the background window, and runs the modal sheet whose
 * three pages all work on the same record. Afterwards it takes down the window and the drawing
 * objects it made.
 */
#include "CSetupApp.h"

#include "CWizard97.h"
#include "FileChoosers.h"
#include "ModuleInstance.h"
#include "SetupBackground.h"
#include "SetupPages.h"
#include "SetupPaths.h"
#include "SetupRes.h"

#include <commctrl.h>

namespace {

constexpr int kOldestCommonControls = 472;  // 4.72

HFONT CreateArial(int height)
{
    return ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

void LoadTextInto(UINT id, char* text, int size)
{
    // A missing string leaves an empty text, so the buffer is always terminated.
    if (::LoadStringA(GetModuleInstance(), id, text, size) <= 0)
        text[0] = '\0';
}

}  // namespace

void DefaultInstallFolder(char* folder, int size)
{
    const std::string programs =
        SystemFolderSetting("ProgramFilesDir", MAX_PATH, "C:\\Program Files");
    // A result longer than size is cut and still terminated.
    snprintf(folder, (size_t)size, "%s\\Tarrow@Utilities\\Zub Scheduler", programs.c_str());
}

INT_PTR RunSetupWizard(InstallParams& params)
{
    HINSTANCE instance = GetModuleInstance();
    SetupBackgroundData& background = CurrentSetupBackground();
    // LR_SHARED leaves the bitmap to the system, so it is not deleted at the end, unlike the
    // header bitmap below.
    background.banner = (HBITMAP)::LoadImageA(instance, MAKEINTRESOURCEA(IDB_SETUP_BANNER),
                                              IMAGE_BITMAP, 450, 90, LR_SHARED);
    background.icon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_SETUP));
    LoadTextInto(IDS_SETUP_FEATURES, background.features, sizeof(background.features));
    LoadTextInto(IDS_SETUP_FEATURES_TITLE, background.featuresTitle,
                 sizeof(background.featuresTitle));
    background.titleFont = CreateArial(18);
    background.listFont = CreateArial(14);

    // The class must be registered before a window of it can be created. The shared texts and
    // fonts are already set by then.
    RegisterSetupWindowClass(instance);
    HWND window = CreateSetupBackgroundWindow(instance);
    if (window)
        ::InvalidateRect(window, nullptr, TRUE);
    auto header = (HBITMAP)::LoadImageA(instance, MAKEINTRESOURCEA(IDB_SETUP_HEADER), IMAGE_BITMAP,
                                        0, 0, 0);

    CWizard97 sheet(IDS_SETUP_TITLE, window, 0, header, nullptr, header);
    CWiz0 first;
    CWiz1 second;
    CWiz2 last;
    // Has to precede DoModal, so that the proposed folder is in the record when the pages appear.
    DefaultInstallFolder(params.targetFolder, MAX_PATH);
    sheet.m_psh.dwFlags ^= PSH_HASHELP;
    // The pages keep plain pointers to locals and to the caller's record; these stay valid because
    // DoModal returns before this function does.
    first.m_pSheet = second.m_pSheet = last.m_pSheet = &sheet;
    first.m_pParams = second.m_pParams = last.m_pParams = &params;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&last);
    sheet.SetWizardMode();
    INT_PTR result = sheet.DoModal();

    // The window goes before the fonts, so that it cannot paint with deleted ones.
    if (window)
        ::DestroyWindow(window);
    if (header)
        ::DeleteObject(header);
    ::DeleteObject(background.titleFont);
    ::DeleteObject(background.listFont);
    // Cleared because the background data outlives this call and would otherwise hold dead
    // handles.
    background.titleFont = background.listFont = nullptr;
    return result;
}

// An old common controls library is reported; the user may go on.
BOOL CSetupApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The question is asked only for an older library; declining it ends the program before any
    // window of the wizard is made.
    if (GetComctl32Version() < kOldestCommonControls && !ContinueWithOldCommonControls(nullptr))
        return FALSE;
    InstallParams params;
    (void)RunSetupWizard(params);
    return FALSE;
}
