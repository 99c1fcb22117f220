// Resource identifiers of the user executive's pop-up dialogs.
#pragma once

// Dialogs: message and question, application modal, then system modal.
#define IDD_POPUP_MESSAGE 201
#define IDD_POPUP_QUESTION 202
#define IDD_POPUP_MESSAGE_TOP 203
#define IDD_POPUP_QUESTION_TOP 204

// The text of a message and of a question.
#define IDC_POPUP_MESSAGE_TEXT 301
#define IDC_POPUP_QUESTION_TEXT 302
// The icon of a message and of a question.
#define IDC_POPUP_MESSAGE_ICON 701
#define IDC_POPUP_QUESTION_ICON 702
// The bold title line and the blank strip left of the texts.
#define IDC_POPUP_TITLE 801
#define IDC_POPUP_STRIP 802

// The pop-up icon in the program's resources.
#define IDI_POPUP 2
