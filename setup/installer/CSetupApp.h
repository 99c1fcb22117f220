// CSetupApp: the installer's application object. InitInstance shows the
// background window and the three-page wizard and always answers FALSE: the
// program ends when the wizard closes.
#pragma once

#include "CWinApp.h"
#include "InstallParams.h"

class CSetupApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

// The folder the first page proposes: "ProgramFilesDir" (else "C:\Program
// Files") and "\Tarrow@Utilities\Zub Scheduler".
void DefaultInstallFolder(char* folder, int size);

// The background window and the wizard over it, run modally; the record the
// pages filled is left in params. ID_WIZFINISH when the wizard finished,
// IDCANCEL when it was cancelled, -1 when it could not be shown.
INT_PTR RunSetupWizard(InstallParams& params);
