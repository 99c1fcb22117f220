// Resource identifiers of the user executive.
#pragma once

// The tray icon of an active and of a paused schedule (the pop-up dialogs'
// icon is IDI_POPUP of PopupRes.h).
#define IDI_TRAY_ACTIVE 3
#define IDI_TRAY_PAUSED 4

// Texts of the tray menu.
#define IDS_TRAY_OPEN_TERMINAL 7501
#define IDS_TRAY_ACTIVE 7502
#define IDS_TRAY_ABOUT 7503
#define IDS_TRAY_EXIT 7504
#define IDS_TRAY_HELP 7519

// The caption of the executive's error boxes and the product banner of the
// About box.
#define IDS_ERROR_CAPTION 7509
#define IDS_ABOUT_BANNER 7510

// The message server's twelve labels start here.
#define IDS_LABEL_BASE 7521
