// Resource ids of the multi-document menu bar tests.
#pragma once

#define IDR_MDI_FRAME 128
#define IDR_MDI_CHILD 129
#define IDM_MDI_NEW 2601
#define IDM_MDI_CUT 2602
