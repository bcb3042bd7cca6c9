// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CStartDlg.h"

#include "platform/CWebBrowser2.h"
#include "platform/DataPaths.h"
#include "platform/DesktopScheme.h"
#include "resources/ShellWindowTexts.h"
#include "shell/AnimationStill.h"
#include "shell/CTeachDlg.h"
#include "shell/ShellState.h"
#include "shell/StartupTrace.h"

#include <QLabel>
#include <QPushButton>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
} // namespace

CStartDlg::CStartDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CStartDlg"));
    setWindowTitle(T(shellwnd::kStartCaption));
    // Caption and close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetDialogSize(202, 192);

    m_wndTopAnim = new CWebBrowser2(this);
    m_wndTopAnim->setObjectName(QString::number(IDC_TOP_ANIM));
    m_wndTopAnim->setGeometry(platform::DluRect(27, 15, 144, 34));
    AddLabel(T(shellwnd::kStartQuestion), 29, 65, 129, 14, Qt::AlignHCenter | Qt::AlignTop);
    const struct {
        int nId;
        const char* pszText;
        int x, w;
        void (CStartDlg::*pfn)();
    } buttons[] = {{IDC_DRAW, shellwnd::kDraw, 17, 30, &CStartDlg::OnDraw},
                   {IDC_TEACH, shellwnd::kTeach, 60, 30, &CStartDlg::OnTeach},
                   {IDC_CALC, shellwnd::kCalc, 103, 30, &CStartDlg::OnCalc},
                   {IDC_HELP, shellwnd::kHelpWizard, 145, 37, &CStartDlg::OnHelpWizard}};
    QPushButton* pFirst = nullptr;
    for (const auto& button : buttons) {
        QPushButton* pButton = AddButton(button.nId, T(button.pszText), button.x, 88, button.w, 24);
        connect(pButton, &QPushButton::clicked, this, [this, pfn = button.pfn] { (this->*pfn)(); });
        if (!pFirst) pFirst = pButton;
    }
    setFocusProxy(pFirst);
    m_wndBottomAnim = new CWebBrowser2(this);
    m_wndBottomAnim->setObjectName(QString::number(IDC_BOTTOM_ANIM));
    m_wndBottomAnim->setGeometry(platform::DluRect(22, 124, 158, 46));
    AddLabel(T(shellwnd::kCopyright), 69, 176, 126, 12, Qt::AlignRight | Qt::AlignTop);
    calquor::TraceFirstExposure(this, "start-dialog");
    calquor::TracePageShown(m_wndTopAnim, "start-page");
    calquor::TracePageShown(m_wndBottomAnim, "start-page");
}

bool CStartDlg::OnInitDialog() {
    // The dialog's texts are blue, a light blue on dark windows. Chosen as it shows: the dialog
    // is made before the program knows whether the desktop asks for dark windows.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, platform::TextColourOn(pal, QColor(0, 0, 255)));
    setPalette(pal);
    calquor::NavigateAnimation(m_wndTopAnim, QStringLiteral("\\image\\calquor.swf"));
    calquor::NavigateAnimation(m_wndBottomAnim, QStringLiteral("\\image\\tarnwick.swf"));
    if (QWidget* pFirst = Control(IDC_DRAW)) pFirst->setFocus();
    return true;
}

void CStartDlg::done(int nResult) {
    // The animations stop with the dialog; the next showing starts them again.
    m_wndTopAnim->Navigate(QString());
    m_wndBottomAnim->Navigate(QString());
    platform::CDialog::done(nResult);
}

void CStartDlg::OnDraw() {
    OnOK();
}

void CStartDlg::OnTeach() {
    OnOK();
    m_pTeachDlg = CTeachDlg::CreateNew(calquor::MainWindow());
}

void CStartDlg::OnCalc() {
    OnOK();
    m_dlgCalc->DoModal();
}

void CStartDlg::OnHelpWizard() {
    OnOK();
    m_dlgHelp->m_strURL = platform::DataPath(CHelpWizardDlg::HelpPage());
    m_dlgHelp->DoModal();
}
