// Resource ids of the property-page extension and its language modules.
#pragma once

#define IDD_TARROW_PAGE 10002
#define IDC_PRODUCT_DESCRIPTION 203
#define IDC_PRODUCT_EXECUTE 206
#define IDC_PRODUCT_COMMAND 207
#define IDC_PRODUCT_LIST 208
#define IDS_PROJNAME 100
#define IDS_EMPTY_COMMAND 101
#define IDS_ERROR_CAPTION 102
