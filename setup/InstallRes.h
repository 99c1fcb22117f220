// String ids of the installation's messages (InstallStrings.rc). A program
// that links the installation steps gets these strings with them; its own
// string table uses other ids.
#pragma once

#define IDS_INSTALL_COPY_FAILED 7502
#define IDS_INSTALL_ERROR 7503
#define IDS_INSTALL_WARNING 7505
#define IDS_INSTALL_SYSTEM_REGISTRY 7507
#define IDS_INSTALL_PRODUCT_DESCRIPTION 7520
#define IDS_INSTALL_NEWER_PRODUCT 7530
#define IDS_INSTALL_NEWER_SHELL_EXTENSION 7531
#define IDS_INSTALL_REGISTRATION_FAILED 7532
#define IDS_INSTALL_SHARED_NOT_COPIED 7533
