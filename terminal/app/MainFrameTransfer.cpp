// The main window's Export and Import commands.
#include "CMainFrame.h"

void CMainFrame::OnExportTasks()
{
    m_transfer.OnExportTasks(m_hWnd);
}

void CMainFrame::OnImportTasks()
{
    m_transfer.OnImportTasks(m_hWnd);
}
