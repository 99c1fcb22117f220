// Identifiers of the dialog controls tests' resources.
#pragma once

#define IDB_DLGCTRL_STRIP 301
#define IDS_DLGCTRL_DAY1 5301
#define IDS_DLGCTRL_LONG 5320
#define IDS_DLGCTRL_TIP1 5331
#define IDS_DLGCTRL_TIP2 5332
#define IDS_DLGCTRL_TIP3 5333

#define ID_DLGCTRL_NEW 3101
#define ID_DLGCTRL_EDIT 3102
#define ID_DLGCTRL_DELETE 3103
