// SPDX-License-Identifier: GPL-3.0-or-later
// The screen lock: a small window above every other one that keeps the whole program closed to
// input until the unlock password is typed. Escape and close requests do not end it; after five
// wrong passwords in a row each further check waits a growing pause, shown in the window.
#pragma once

#include "platform/CDialog.h"
#include "shell/UnlockThrottle.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

class CWebBrowser2;
class QLabel;
class QLineEdit;
class QPushButton;

class CLockDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CLockDlg(QWidget* pParent = nullptr);

    enum : int { IDC_LOGO = 1053, IDC_PASSWORD = 1054, IDC_OK = 1051 };

    // The clock of the pause after wrong passwords, in milliseconds; tests put their own in.
    std::function<std::int64_t()> m_pfnClock;

    // The password check of "O K !" and Enter.
    void OnCheck();
    // The pause text in the window, "" when a check may run now.
    QString PauseText() const;
    QLabel* PauseLabel() const { return m_pPause; }

    CWebBrowser2* m_wndLogo = nullptr;
    QString m_strPassword;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    void UpdatePause();
    void RollIn();
    std::int64_t Now() const;

    QLineEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
    QLabel* m_pPause = nullptr;
    QTimer m_timerPause;
    calquor::UnlockThrottle m_throttle;
};
