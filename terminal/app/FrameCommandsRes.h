// Resource ids of the main window's run-now, executive, log, schedule-switch
// and tool commands. Plain definitions only, so resource scripts can include
// this file.
#pragma once

#include "MainFrameBarsRes.h"

// The Start button's drop-down menu: pop-up 0 the User Scheduler, pop-up 1
// the System Scheduler.
#define IDR_SCHEDULER_MENU 239

// Strings (the script that holds each one's string block holds it).
#define IDS_NO_SYSTEM_SCHEDULE 7512
#define IDS_DIAGNOSTICS_NOTICE 7531
#define IDS_CONFIRM_RUN_TASKS 7536
#define IDS_LOG_VIEW_FAILED 7569
#define IDS_USER_START_FAILED 7570
#define IDS_CONVERTED_USE_IT 7571
#define IDS_RUN_FAILED 7575
#define IDS_SYSTEM_START_FAILED 7698
#define IDS_ASK_START_USER 7699
#define IDS_ASK_START_SYSTEM 7700
#define IDS_ASK_STOP_USER 7701
#define IDS_ASK_STOP_SYSTEM 7702
#define IDS_SYSTEM_STOP_FAILED 7703
#define IDS_USER_NOT_RUNNING 7704
#define IDS_ASK_DELETE_USER_LOG 7705
#define IDS_ASK_DELETE_SYSTEM_LOG 7706
#define IDS_LOG_DELETE_FAILED 7707
#define IDS_USER_SCHEDULE_PROPERTIES 7720
#define IDS_SYSTEM_SCHEDULE_PROPERTIES 7721
#define IDS_MESSAGE_MAIL_SUBJECT 7771
#define IDS_MESSAGE_MAIL_FAILED 7772
#define IDS_DAT_WRITE_FAILED 7906
