// Identifiers of the flat bars tests' resources.
#pragma once

#include "FrameIds.h"

// Plain numeric constants that name the tests' resources, commands, bar windows and dialog
// controls.
#define IDR_BARS_FRAME 128
#define IDR_BARS_LIST 189
#define IDB_BARS_WATERMARK 268
#define IDI_BARS_STATUS 269
// Equals IDR_BARS_FRAME; Windows finds resources by type and id, so only another dialog would
// clash.
#define IDD_BARS_SCHEDULE 128
#define IDD_BARS_NO_CAPTION 129

#define ID_BARS_NEW 2101
#define ID_BARS_OPEN 2102
#define ID_BARS_START 2202
#define ID_BARS_CHECK 2203
#define ID_BARS_REFRESH 2105
#define ID_BARS_MARK 2107
// Above 32767, so a signed 16-bit variable would turn it negative.
#define ID_BARS_COMBO 32770

#define IDW_BARS_LIST 0xE807
#define IDW_BARS_SCHEDULE 0xE805
#define IDW_BARS_SPARE 0xE808

#define IDC_BARS_CAPTION 1042
#define IDC_BARS_BUTTON 1043
