// SPDX-License-Identifier: GPL-3.0-or-later
// The credits box: the thanks text above the list of those who made the program.
#pragma once

#include "platform/CDialog.h"

#include <QString>

class QListWidget;
class QPlainTextEdit;

class CCreditsDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CCreditsDlg(QWidget* pParent = nullptr);

    enum : int { IDC_CREDITS = 1126, IDC_THANKS = 1139 };

    QListWidget* m_cbCredits = nullptr;
    QString m_strThanks;

protected:
    bool OnInitDialog() override;

private:
    QPlainTextEdit* m_pThanks = nullptr;
};
