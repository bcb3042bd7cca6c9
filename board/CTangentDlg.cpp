// SPDX-License-Identifier: GPL-3.0-or-later
#include "CTangentDlg.h"

#include "resources/ControlIds.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace calquor::ids::tangent;

CTangentDlg::CTangentDlg(QWidget* pParent) : CAcceptDlg(pParent) {
    SetViewDefaults();
    setWindowTitle(QStringLiteral("切线"));
    SetDialogFont(QStringLiteral("System"), 10);
    SetDialogSize(197, 165);

    AddLabel(QStringLiteral("请选择绘制当前曲线切线的方式："), 12, 8, 175, 11);
    AddGroupBox(QString(), 8, 22, 181, 48);
    QRadioButton* pTangent =
        AddRadio(IDC_TANGENT, QStringLiteral("切线经过曲线上的点"), 16, 29, 165, 12);
    AddLabel(IDC_LABEL_X, QStringLiteral("X ="), 34, 50, 24, 11, Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* pX = AddEdit(IDC_TANGENT_X, 62, 48, 90, 14);
    AddGroupBox(QString(), 8, 75, 181, 64);
    QRadioButton* pSecant =
        AddRadio(IDC_SECANT, QStringLiteral("割线经过曲线上固定两点"), 16, 82, 165, 12);
    AddLabel(IDC_LABEL_X1, QStringLiteral("X1 ="), 34, 101, 24, 11,
             Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* pX1 = AddEdit(IDC_SECANT_X1, 62, 99, 90, 14);
    AddLabel(IDC_LABEL_X2, QStringLiteral("X2 ="), 34, 119, 24, 11,
             Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* pX2 = AddEdit(IDC_SECANT_X2, 62, 117, 90, 14);
    AddOkButton(IDC_OK, 36, 145, 55, 15);
    AddCancelButton(IDC_CANCEL, 106, 145, 55, 15);

    DdxRadio({pTangent, pSecant}, &m_nTangentMode);
    DdxDouble(pX, &m_dTangentX);
    DdxDouble(pX1, &m_dSecantX1);
    DdxDouble(pX2, &m_dSecantX2);

    connect(pTangent, &QRadioButton::clicked, this, &CTangentDlg::OnTangentRadio);
    connect(pSecant, &QRadioButton::clicked, this, &CTangentDlg::OnSecantRadio);
}

void CTangentDlg::SetViewDefaults() {
    m_nTangentMode = 0;
}

bool CTangentDlg::OnInitDialog() {
    // Every field opens usable, whichever way was chosen last.
    EnableControls(
        {IDC_LABEL_X, IDC_TANGENT_X, IDC_LABEL_X1, IDC_LABEL_X2, IDC_SECANT_X1, IDC_SECANT_X2},
        true);
    return CAcceptDlg::OnInitDialog();
}

void CTangentDlg::OnTangentRadio() {
    EnableControls({IDC_LABEL_X, IDC_TANGENT_X}, true);
    EnableControls({IDC_LABEL_X1, IDC_LABEL_X2, IDC_SECANT_X1, IDC_SECANT_X2}, false);
}

void CTangentDlg::OnSecantRadio() {
    EnableControls({IDC_LABEL_X, IDC_TANGENT_X}, false);
    EnableControls({IDC_LABEL_X1, IDC_LABEL_X2, IDC_SECANT_X1, IDC_SECANT_X2}, true);
}
