// Resource ids of the menu bar tests.
#pragma once

#define IDR_MENUBAR_FRAME 128
#define IDM_NEW 2101
#define IDM_CHECKED 2102
#define IDM_GREYED 2103
#define IDM_DEEP 2104
#define IDM_CUT 2201
#define IDM_LIST 2301
#define IDM_TOPICS 2401
#define IDM_RUN 2501
