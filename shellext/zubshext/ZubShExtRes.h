// Resource ids of the context-menu extension.
#pragma once

#define IDS_ZUBSHEXT_PROJNAME 100
#define IDS_ZUBSHEXT_ERROR_CAPTION 101
#define IDS_ZUBSHEXT_RUN_FAILED 102
#define IDB_ZUBSHEXT_MENU 201
