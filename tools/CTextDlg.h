// SPDX-License-Identifier: GPL-3.0-or-later
// The text dialog: where the text goes (world X and Y, set by the view before each showing) and
// the text itself, at most 48 bytes in the Chinese multi-byte encoding.
#pragma once

#include "platform/CAcceptDlg.h"

#include <QString>

class QLineEdit;

class CTextDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum { IDD = 154 };
    explicit CTextDlg(QWidget* pParent = nullptr);

    double m_dX = 0.0;
    double m_dY = 0.0;
    QString m_strText;

    int exec() override;

protected:
    // A text over the limit is told once and the dialog stays open at the text.
    bool CheckFields() override;

private:
    QLineEdit* m_pTextEdit = nullptr;
};
