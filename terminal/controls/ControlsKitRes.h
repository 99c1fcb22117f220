// Resource ids of the controls kit (ControlsKit.rc), linked into every
// program that uses the kit.
#pragma once

#define IDR_HLINK_POPUP 6103
#define IDD_HLINK_PAGE 6105
#define IDS_HLINK_PROPERTIES 6105
#define IDC_HLINK_TEXT 6005
#define IDC_HLINK_URL_LABEL 6006
#define IDC_HLINK_URL 6007
#define IDC_HLINK_CURSOR 6130
#define IDC_HLINK_NOLINK 6131
#define IDI_HLINK 6132

#define ID_HLINK_COPYSHORTCUT 32771
#define ID_HLINK_PROPERTIES 32773
#define ID_HLINK_ADDTOFAVORITES 32774
#define ID_HLINK_ADDTODESKTOP 32775
#define ID_HLINK_OPEN 32776
