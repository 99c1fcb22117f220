// Command, window and string ids of the frame window and its control bars.
// Plain definitions only, so resource scripts can include this file.
#pragma once

// Commands the frame handles itself (with their check marks).
#define ID_SEPARATOR 0
#define ID_APP_ABOUT 57664        // handled by the application object
#define ID_APP_EXIT 57665         // closes the main frame
#define ID_HELP 57670             // help topics, handled by the program's frame
#define ID_VIEW_TOOLBAR 59392     // shows or hides the bar IDW_TOOLBAR
#define ID_VIEW_STATUS_BAR 59393  // shows or hides the bar IDW_STATUS_BAR

// Commands of a multi-document frame's window menu.
#define ID_WINDOW_ARRANGE 0xE131     // arranges the minimised children
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
// The first id of the children in the window list; the tenth entry opens the
// list of all children.
#define IDM_FIRST_MDICHILD 0xFF00

// Child window ids: control bars lie in IDW_CONTROLBAR_FIRST..LAST, the pane
// that takes what the bars leave is IDW_PANE_FIRST.
#define IDW_CONTROLBAR_FIRST 0xE800
#define IDW_CONTROLBAR_LAST 0xE8FF
#define IDW_TOOLBAR 0xE800
#define IDW_STATUS_BAR 0xE801
#define IDW_PANE_FIRST 0xE900

// Strings: the application title (the per-user profile key's last part) and
// the status bar's idle text.
#define IDS_APP_TITLE 0xE000
#define IDS_IDLE_MESSAGE 0xE001

// The resource type of a toolbar's button list.
#define RT_TOOLBAR_RESOURCE 241
