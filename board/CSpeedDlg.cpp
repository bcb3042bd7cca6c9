// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSpeedDlg.h"

#include "resources/ControlIds.h"

#include "board/appearance.h"

#include <QRadioButton>

using namespace calquor::ids::speed;

namespace {
constexpr platform::COLORREF kTextColor = 0x00FF0040;
} // namespace

CSpeedDlg::CSpeedDlg(QWidget* pParent) : CAcceptDlg(pParent) {
    SetViewDefaults();
    setWindowTitle(QStringLiteral("速度"));
    SetDialogFont(QStringLiteral("System"), 10);
    SetTextColor(kTextColor);
    SetDialogSize(150, 90);

    AddGroupBox(QStringLiteral("Calquor"), 6, 3, 138, 60);
    AddLabel(QStringLiteral("请选择曲线变形的速度："), 14, 17, 124, 11);
    QRadioButton* pFast = AddRadio(IDC_FAST, QStringLiteral("快速"), 14, 38, 38, 12);
    QRadioButton* pNormal = AddRadio(IDC_NORMAL, QStringLiteral("正常"), 56, 38, 38, 12);
    QRadioButton* pSlow = AddRadio(IDC_SLOW, QStringLiteral("慢速"), 98, 38, 38, 12);
    AddOkButton(IDC_OK, 18, 69, 50, 15);
    AddCancelButton(IDC_CANCEL, 82, 69, 50, 15);

    DdxRadio({pFast, pNormal, pSlow}, &m_nSpeed);
}

void CSpeedDlg::SetViewDefaults() {
    m_nSpeed = 1;
}

int CSpeedDlg::PauseMs() const {
    return calquor::board::MorphPauseMs(m_nSpeed);
}
