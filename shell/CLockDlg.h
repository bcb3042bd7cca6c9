// SPDX-License-Identifier: GPL-3.0-or-later
// The screen lock: a small window above every other one that keeps the whole program closed to
// input until the unlock password is typed. While it is up an opaque backdrop covers every screen,
// so nothing of the lesson can be read behind it; minimised or hidden by the window manager, the
// lock (and its backdrop) comes back at once. Escape and close requests do not end it; after five
// wrong passwords in a row each further check waits a growing pause, shown in the window.
#pragma once

#include "resources/ControlIds.h"

#include "platform/CDialog.h"

#include <QList>
#include <QPointer>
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
    ~CLockDlg() override;

    using enum calquor::ids::lock::Id;

    // The clock of the pause after wrong passwords (the wall clock in milliseconds, since the pause
    // is kept across restarts); tests put their own in.
    std::function<std::int64_t()> m_pfnClock;

    // The password check of "O K !" and Enter.
    void OnCheck();
    // The pause text in the window, "" when a check may run now.
    QString PauseText() const;
    QLabel* PauseLabel() const { return m_pPause; }
    // The backdrops that cover the screens while the lock is up (one per screen).
    QList<QWidget*> Backdrops() const;

    CWebBrowser2* m_wndLogo = nullptr;
    QString m_strPassword;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void UpdatePause();
    void ShowBackdrops();
    void HideBackdrops();
    // Brings the lock back to the front, restored, after the window manager minimised or hid it.
    void ComeBack();
    void RollIn();
    std::int64_t Now() const;

    QLineEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
    QLabel* m_pPause = nullptr;
    QTimer m_timerPause;
    QList<QPointer<QWidget>> m_backdrops;
    bool m_bComingBack = false;
};
