// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's commands that open the shell's windows: teaching, help wizard and curriculum,
// credits, the start dialog, help and What's-This mode, and the change of the unlock password.
#include "shell/CMainFrame.h"

#include "platform/DataPaths.h"
#include "resources/Menus.h"
#include "shell/CTeachDlg.h"
#include "shell/ShellState.h"

#include <QCloseEvent>
#include <QWhatsThis>

void CMainFrame::OnTeach() {
    m_pTeachDlg = CTeachDlg::CreateNew(this);
}

void CMainFrame::OnHelpWizard() {
    m_dlgHelp->m_strURL = platform::DataPath(CHelpWizardDlg::HelpPage());
    m_dlgHelp->DoModal();
}

void CMainFrame::OnCurriculum() {
    m_dlgHelp->m_strURL = platform::DataPath(CHelpWizardDlg::CurriculumPage());
    m_dlgHelp->DoModal();
}

void CMainFrame::OnCredits() {
    m_dlgCredits->DoModal();
}

void CMainFrame::OnStartWizard() {
    m_dlgStart->DoModal();
}

void CMainFrame::OnContextHelp() {
    QWhatsThis::enterWhatsThisMode();
}

void CMainFrame::OnChangePassword() {
    m_dlgPassword->DoModal();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
    if (calquor::IsLocked()) {
        pEvent->ignore();
        return;
    }
    QMainWindow::closeEvent(pEvent);
}
