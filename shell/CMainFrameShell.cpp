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

namespace {
constexpr int kShellCommands[] = {ID_TEACH,        ID_HELP_WIZARD,    ID_CURRICULUM, ID_CREDITS,
                                  ID_START_WIZARD, ID_HELP_FINDER,    ID_HELP_INDEX, ID_HELP,
                                  ID_CONTEXT_HELP, ID_CHANGE_PASSWORD};
} // namespace

bool CMainFrame::IsShellCommand(int nId) {
    for (int nCommand : kShellCommands)
        if (nCommand == nId) return true;
    return false;
}

bool CMainFrame::OnShellCommand(int nId) {
    switch (nId) {
    case ID_TEACH:
        OnTeach();
        return true;
    case ID_HELP_WIZARD:
    case ID_HELP_FINDER:
    case ID_HELP_INDEX:
    case ID_HELP:
        // The program's own help is the help wizard's page.
        OnHelpWizard();
        return true;
    case ID_CURRICULUM:
        OnCurriculum();
        return true;
    case ID_CREDITS:
        OnCredits();
        return true;
    case ID_START_WIZARD:
        OnStartWizard();
        return true;
    case ID_CONTEXT_HELP:
        OnContextHelp();
        return true;
    case ID_CHANGE_PASSWORD:
        OnChangePassword();
        return true;
    default:
        return false;
    }
}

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
