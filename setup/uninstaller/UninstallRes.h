// String ids of the uninstaller (unsetup.rc).
#pragma once

#define IDI_UNSETUP 141

#define IDS_UNSETUP_QUESTION 7500
#define IDS_UNSETUP_CAPTION 7501
#define IDS_UNSETUP_SERVICE_FAILED 7502
#define IDS_UNSETUP_EXTENSION_FAILED 7503
