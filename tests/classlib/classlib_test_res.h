// Identifiers of the class library tests' dialogs.
#pragma once

#define IDD_TEST_DIALOG 100
#define IDD_PAGE_ONE 200
#define IDD_PAGE_TWO 201
#define IDD_SHEET_HOST 300
#define IDC_NAME_EDIT 1001
#define IDC_PAGE_EDIT 1002
#define IDC_PLACEHOLDER 720
