// Identifiers of the frame window tests' resources.
#pragma once

#include "FrameIds.h"

// Plain numbers by which test code and resources meet: frame, second toolbar, dialog bar and its
// controls, then commands 2101 to 2107 and control bar windows.
#define IDR_TEST_FRAME 128
#define IDR_SECOND_TOOLBAR 130
#define IDD_TEST_DIALOGBAR 140
#define IDC_DIALOGBAR_CAPTION 1042
#define IDC_DIALOGBAR_BUTTON 1043

#define ID_TEST_NEW 2101
#define ID_TEST_OPEN 2102
#define ID_TEST_DELETE 2103
#define ID_TEST_RUN 2104
#define ID_TEST_REFRESH 2105
#define ID_TEST_NOSTRING 2106
#define ID_TEST_MARK 2107

#define IDW_TEST_SECOND_TOOLBAR 0xE807
#define IDW_TEST_DIALOGBAR 0xE805
#define IDW_TEST_LABELBAR 0xE808
