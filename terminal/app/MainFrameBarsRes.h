// Resource ids of the main window's bars (MainFrameBars.rc). Plain
// definitions only, so the resource script can include this file.
#pragma once

#include "FrameIds.h"

// Bar window ids: the main toolbar is the frame's IDW_TOOLBAR, the rebar
// IDW_REBAR (0xE804).
#define IDW_SCHEDULE_BAR 0xE805
#define IDW_MENU_BAR 0xE806
#define IDW_TASKLIST_TOOLBAR 0xE807

// Toolbars: button lists with their low-colour images, small (16 x 15) and
// large (21 x 21).
#define IDR_MAIN_TOOLBAR_SMALL 51
#define IDR_MAIN_TOOLBAR_LARGE 128
#define IDR_TASKLIST_TOOLBAR_SMALL 52
#define IDR_TASKLIST_TOOLBAR_LARGE 189
// True-colour images of the toolbars, magenta transparent.
#define IDB_MAIN_TOOLBAR_SMALL 423
#define IDB_MAIN_TOOLBAR_LARGE 402
#define IDB_TASKLIST_TOOLBAR_SMALL 424
#define IDB_TASKLIST_TOOLBAR_LARGE 425
// The picture behind the rebar's bands.
#define IDB_BARS_WATERMARK 268

// The schedule bar and its caption.
#define IDD_SCHEDULE_BAR 128
#define IDC_SCHEDULE_BAR_CAPTION 1042

// The place of the schedule combo box on the task-list toolbar, and the
// combo box's id.
#define ID_SCHEDULE_COMBO 32770

// Labels of the main toolbar's buttons.
#define IDS_LABEL_NEW 7508
#define IDS_LABEL_PROPERTIES 7509
#define IDS_LABEL_DELETE 7510
#define IDS_LABEL_RUN 7511
#define IDS_LABEL_SCHEDULER 7514
#define IDS_LABEL_OPTIONS 7519
#define IDS_LABEL_EXIT 7520
#define IDS_LABEL_WEB_SITE 7521
#define IDS_LABEL_ABOUT 7522
#define IDS_LABEL_HELP 7523
