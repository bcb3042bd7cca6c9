// SPDX-License-Identifier: GPL-3.0-or-later
// Changes the unlock password: the current one, then the new one twice. The fields force lower
// case like the lock's own field, so every password that can be set can be typed there.
#pragma once

#include "resources/ControlIds.h"

#include "platform/CDialog.h"

#include <QString>
#include <cstdint>
#include <functional>

class QLineEdit;

class CChangePasswordDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CChangePasswordDlg(QWidget* pParent = nullptr);

    using enum calquor::ids::changepassword::Id;

    // The clock of the pause after wrong passwords, which this dialog shares with the lock;
    // tests put their own in.
    std::function<std::int64_t()> m_pfnClock;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ClearFields();

    QString m_strCurrent;
    QString m_strNew;
    QString m_strAgain;
};
