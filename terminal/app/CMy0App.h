// CMy0App: the Terminal's application object. At start it shows the About
// box alone ("/ABOUT"), hands over to a Terminal that already runs, or reads
// the settings and opens the main window.
#pragma once

#include "CWinApp.h"

class CMy0App : public CWinApp {
public:
    CMy0App() noexcept;
    ~CMy0App() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The About command (ID_APP_ABOUT) of the main window.
    void OnAppAbout();

    // Held from start to end by the first Terminal; the system releases it
    // when the process ends.
    HANDLE m_hMutex = nullptr;
    const char* m_pszMutexName = "ZUBTERMINAL";

private:
    // Shows the About box; aboutOnly for "/ABOUT" (no Credits).
    void ShowAbout(bool aboutOnly);

    bool m_bOleInitialized = false;
};
