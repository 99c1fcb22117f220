// Resource ids of the Terminal's small dialogs (TerminalDialogs.rc): the About
// box, the new user's schedule file, the schedule selection, the schedule
// properties page, the system information and the tip of the day.
#pragma once

// Dialogs.
#define IDD_ABOUTBOX 200
#define IDD_NEWUSER 209
#define IDD_SYSINFO 222
#define IDD_SCHEDULE_PROPS 245
#define IDD_SELECT_SCHEDULE 251
#define IDD_TIP_OF_DAY 256
#define IDD_ORIA 15699

// Pictures.
#define IDB_ABOUT_BANNER 252
#define IDB_TIP_BULB 257
#define IDB_NEWUSER 406
#define IDB_ABOUT_CALENDAR 410
#define IDB_ABOUT_MAIL 413
#define IDB_ABOUT_STRIP 420
#define IDB_ORIA 15656

// Icons.
#define IDI_SCHEDULE 246
#define IDI_USER_SCHEDULE 258
#define IDI_SYSTEM_SCHEDULE 259
#define IDI_SYSTEM_SCHEDULE_GREY 260
#define IDI_SYSINFO 605

// Controls.
#define IDC_SCHED_FILE_EDIT 501
#define IDC_NEWUSER_FILE 520
#define IDC_NEWUSER_USER 521
#define IDC_TIP_TEXT 701
#define IDC_TIP_BANNER 702
#define IDC_TIP_BACKDROP 703
#define IDC_ABOUT_VERSION 704
#define IDC_ABOUT_MAIL_LINK 705
#define IDC_ABOUT_HOME_LINK 707
#define IDC_SCHED_EXECUTIVE 710
#define IDC_SCHED_SIZE 711
#define IDC_SCHED_TASKS 712
#define IDC_ABOUT_STRIP 712
#define IDC_ABOUT_SITE_LINK 716
#define IDC_TIP_AT_STARTUP 801
#define IDC_ABOUT_CREDITS 901
#define IDC_TIP_NEXT 901
#define IDC_NEWUSER_BROWSE 921
#define IDC_ABOUT_BANNER 1061
#define IDC_ABOUT_CALENDAR 1062
#define IDC_ABOUT_MAIL 1063
#define IDC_SCHEDULE_LIST 1060
#define IDC_SYSINFO_LIST 3008
#define IDC_ORIA_PICTURE 1000

// Strings.
#define IDS_TIME 7527
#define IDS_FIRST_WEEKDAY 7546
#define IDS_FIRST_MONTH 7553
#define IDS_CAPTION_ERROR 7572
#define IDS_CAPTION_WARNING 7573
#define IDS_CAPTION_QUERY 7574
#define IDS_SCHEDULE_FILTER 7582
#define IDS_OPEN_TITLE 7584
#define IDS_NO_SCHEDULE_FILE 7607
#define IDS_OS 7692
#define IDS_COMPUTER_NAME 7693
#define IDS_CPU 7694
#define IDS_RAM 7695
#define IDS_SUPPORT_MAIL_TIP 7716
#define IDS_HOME_PAGE_TIP 7717
#define IDS_WEB_SITE_TIP 7718
#define IDS_ACTIVE 7722
#define IDS_INACTIVE 7723
#define IDS_RUNNING 7724
#define IDS_STOPPED 7725
#define IDS_NO_TIPS_FILE 7731
#define IDS_USER_NAME 7732
#define IDS_ADD_TO_USER 7733
#define IDS_ADD_TO_SYSTEM 7734
#define IDS_ABOUT_ZUB 7762
#define IDS_DAT_NOT_STORED 7808

// The timer of the system information's clock.
#define IDT_SYSINFO_CLOCK 244
