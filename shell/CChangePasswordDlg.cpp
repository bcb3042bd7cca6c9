// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CChangePasswordDlg.h"

#include "platform/Platform.h"
#include "resources/ShellWindowTexts.h"
#include "shell/LowerCaseEdit.h"
#include "shell/UnlockPassword.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
QString T(const char* psz) {
    return QString::fromUtf8(psz);
}
} // namespace

CChangePasswordDlg::CChangePasswordDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setObjectName(QStringLiteral("CChangePasswordDlg"));
    setWindowTitle(T(shellwnd::kChangeCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetDialogSize(180, 96);
    const struct {
        int nId;
        const char* pszLabel;
        int y;
        QString* pstr;
    } fields[] = {{IDC_CURRENT, shellwnd::kCurrentPassword, 10, &m_strCurrent},
                  {IDC_NEW, shellwnd::kNewPassword, 30, &m_strNew},
                  {IDC_AGAIN, shellwnd::kNewPasswordAgain, 50, &m_strAgain}};
    for (const auto& field : fields) {
        AddLabel(T(field.pszLabel), 8, field.y + 1, 72, 10, Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* pEdit = calquor::NewLowerCasePasswordField(this);
        pEdit->setObjectName(QString::number(field.nId));
        pEdit->setGeometry(platform::DluRect(84, field.y, 86, 12));
        m_dx.Text(pEdit, field.pstr);
    }
    QPushButton* pOk = AddButton(IDC_OK, T(shellwnd::kOk), 44, 72, 40, 16);
    QPushButton* pCancel = AddButton(IDC_CANCEL, T(shellwnd::kCancel), 96, 72, 40, 16);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_pfnClock = [] { return calquor::WallClockMs(); };
}

bool CChangePasswordDlg::OnInitDialog() {
    ClearFields();
    Control(IDC_CURRENT)->setFocus();
    return true;
}

void CChangePasswordDlg::ClearFields() {
    m_strCurrent.clear();
    m_strNew.clear();
    m_strAgain.clear();
    UpdateData(false);
}

void CChangePasswordDlg::OnOK() {
    UpdateData(true);
    // The current password is guessed here as at the lock: the same pause, counted together.
    const std::int64_t nNow = m_pfnClock();
    const std::int64_t nWait = calquor::UnlockWaitLeft(nNow);
    const calquor::GuessResult result =
        nWait > 0 ? calquor::GuessResult::Waiting : calquor::CheckUnlockGuess(m_strCurrent, nNow);
    const QString strNew = m_strNew;
    const bool bSame = m_strNew == m_strAgain;
    ClearFields();
    if (result == calquor::GuessResult::Waiting) {
        platform::MessageBox(this, T(shellwnd::kLockPause).arg((nWait + 999) / 1000), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        Control(IDC_CURRENT)->setFocus();
        return;
    }
    const char* pszProblem = nullptr;
    if (result != calquor::GuessResult::Right)
        pszProblem = shellwnd::kCurrentWrong;
    else if (strNew.isEmpty())
        pszProblem = shellwnd::kNewEmpty;
    else if (!bSame)
        pszProblem = shellwnd::kNewMismatch;
    else if (!calquor::SetUnlockPassword(strNew))
        pszProblem = shellwnd::kPasswordNotSaved;
    if (pszProblem) {
        platform::MessageBox(this, T(pszProblem), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        Control(IDC_CURRENT)->setFocus();
        return;
    }
    platform::MessageBox(this, T(shellwnd::kPasswordChanged), QString(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    EndDialog(platform::IDOK);
}
