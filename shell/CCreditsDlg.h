// SPDX-License-Identifier: GPL-3.0-or-later
// The credits box: the thanks text above the list of those who made the program.
#pragma once

#include "resources/ControlIds.h"

#include "platform/CDialog.h"

#include <QString>

class QListWidget;
class QPlainTextEdit;

class CCreditsDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CCreditsDlg(QWidget* pParent = nullptr);

    using enum calquor::ids::credits::Id;

    QListWidget* m_cbCredits = nullptr;
    QString m_strThanks;

protected:
    bool OnInitDialog() override;

private:
    QPlainTextEdit* m_pThanks = nullptr;
};
