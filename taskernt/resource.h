// String ids of the service program's string table.
#pragma once

#define IDS_OPEN_SCHEDULE_ERROR 7505
#define IDS_READ_SCHEDULE_ERROR 7506
#define IDS_SCHEDULE_WRONG_SIZE 7507
#define IDS_ERROR_CAPTION 7509
#define IDS_NO_TIME_THREAD 7513
#define IDS_RUN_PROMPT 7515
#define IDS_RUN_FAILURE 7516
#define IDS_NO_SYSTEM_SCHEDULE 7518
// The message server's labels 0 to 11.
#define IDS_LABEL_BASE 7519
