/*
 * Builds the property sheet or the wizard as local objects, gives the sheet object the task and
 * the schedule, sets up two pages from the list settings and runs the whole modally. The pages get
 * only settings here, because they fetch the task and the schedule from the sheet they were added
 * to. Both entry points reduce the modal result to one accepting code or IDCANCEL.
 */
#include "TaskDialogEditor.h"

#include "CProp0.h"
#include "CProp1.h"
#include "CProperties.h"
#include "CWizard.h"
#include "CWizard0.h"
#include "CWizard1.h"
#include "XProps.h"

namespace {

constexpr UINT kPropertiesTitleId = 7518;  // ""%s" properties"
constexpr UINT kWizardTitleId = 7629;      // "New task "%s""

}  // namespace

INT_PTR TaskDialogEditor::TaskProperties(HWND frame, TaskRecord& task, ScheduleList& schedule,
                                         int& resetFlag, const TaskEditContext& context)
{
    TaskListSettings defaults;
    // The reference may bind to the local defaults, so that object has to live as long as the
    // dialog.
    const TaskListSettings& settings = context.settings ? *context.settings : defaults;
    XProps host(frame);
    CProperties sheet(kPropertiesTitleId, frame, 0);
    sheet.m_pScheduleList = &schedule;
    sheet.m_pTask = &task;

    CProp0 command;
    command.m_pHost = &host;
    command.m_pConfirm = context.confirmFlags;
    command.m_bAutoQuote = settings.AutoQuote ? 1 : 0;
    command.m_bOneTouch = settings.OneTouch != 0 ? 1 : 0;
    command.m_bHtmlHelp = 1;
    CProp1 schedulePage;
    schedulePage.m_pHost = &host;
    schedulePage.m_bAMPM = settings.AMPM;
    schedulePage.m_bXPLook = settings.XPLook == 1 ? 1 : 0;
    schedulePage.m_bUserSchedule = settings.ActiveSched == 0 ? 1 : 0;
    // AddPage gets the address of a local page, so the pages must stay in scope until DoModal
    // returns.
    sheet.AddPage(&command);
    sheet.AddPage(&schedulePage);

    host.m_pSheet = &sheet;
    host.m_pResetFlag = &resetFlag;
    // Any result other than IDOK, a failed creation included, reaches the caller as a cancel.
    return host.DoModal() == IDOK ? IDOK : IDCANCEL;
}

INT_PTR TaskDialogEditor::NewTask(HWND frame, TaskRecord& task, ScheduleList& schedule,
                                  const TaskEditContext& context)
{
    TaskListSettings defaults;
    const TaskListSettings& settings = context.settings ? *context.settings : defaults;
    CWizard wizard(kWizardTitleId, frame, 0);
    // The flag must be in the header before DoModal creates the sheet from it.
    wizard.m_psh.dwFlags |= PSH_WIZARD;
    wizard.m_pScheduleList = &schedule;
    wizard.m_pTask = &task;

    CWizard0 command;
    command.m_pConfirm = context.confirmFlags;
    command.m_bAutoQuote = settings.AutoQuote ? 1 : 0;
    command.m_bOneTouch = settings.OneTouch != 0 ? 1 : 0;
    command.m_bHtmlHelp = 1;
    CWizard1 schedulePage;
    schedulePage.m_bAMPM = settings.AMPM;
    schedulePage.m_bXPLook = settings.XPLook == 1 ? 1 : 0;
    schedulePage.m_bUserSchedule = settings.ActiveSched == 0 ? 1 : 0;
    wizard.AddPage(&command);
    wizard.AddPage(&schedulePage);
    // Acceptance is ID_WIZFINISH here, not IDOK as in TaskProperties.
    return wizard.DoModal() == ID_WIZFINISH ? ID_WIZFINISH : IDCANCEL;
}
