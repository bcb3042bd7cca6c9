// SPDX-License-Identifier: GPL-3.0-or-later
#include "CLineStyleDlg.h"

#include "resources/ControlIds.h"

#include "board/appearance.h"

#include <QPushButton>
#include <QRadioButton>

using namespace calquor::ids::linestyle;

namespace {
constexpr platform::COLORREF kTextColor = 0x00FF0000;
} // namespace

CLineStyleDlg::CLineStyleDlg(QWidget* pParent) : CAcceptDlg(pParent) {
    SetViewDefaults();
    setWindowTitle(QStringLiteral("线条"));
    SetDialogFont(QStringLiteral("System"), 10);
    SetTextColor(kTextColor);
    SetDialogSize(189, 165);

    AddLabel(QStringLiteral("请选择绘图线条的样式和大小："), 12, 8, 170, 11);
    AddGroupBox(QStringLiteral("线条样式"), 10, 24, 80, 100);
    QRadioButton* pSolid = AddRadio(IDC_SOLID, QStringLiteral("实线"), 26, 44, 56, 12);
    QRadioButton* pDashed = AddRadio(IDC_DASHED, QStringLiteral("虚线"), 26, 70, 56, 12);
    QRadioButton* pDotted = AddRadio(IDC_DOTTED, QStringLiteral("点线"), 26, 96, 56, 12);
    AddGroupBox(QStringLiteral("线条大小"), 99, 24, 80, 100);
    QRadioButton* pThin = AddRadio(IDC_THIN, QStringLiteral("细"), 115, 44, 56, 12);
    QRadioButton* pMedium = AddRadio(IDC_MEDIUM, QStringLiteral("一般"), 115, 70, 56, 12);
    QRadioButton* pThick = AddRadio(IDC_THICK, QStringLiteral("粗"), 115, 96, 56, 12);
    AddOkButton(IDC_OK, 10, 138, 52, 15);
    AddCancelButton(IDC_CANCEL, 68, 138, 52, 15);
    QPushButton* pDefaults =
        AddButton(IDC_DEFAULTS, QStringLiteral("恢复默认值"), 126, 138, 53, 15);

    DdxRadio({pSolid, pDashed, pDotted}, &m_nStyle);
    DdxRadio({pThin, pMedium, pThick}, &m_nWidth);

    connect(pDefaults, &QPushButton::clicked, this, &CLineStyleDlg::OnRestoreDefaults);
}

void CLineStyleDlg::SetViewDefaults() {
    m_nStyle = 0;
    m_nWidth = 0;
}

int CLineStyleDlg::PenStyle() const {
    return calquor::board::PenStyleOfChoice(m_nStyle);
}

int CLineStyleDlg::PenWidth() const {
    return calquor::board::PenWidthOfChoice(m_nWidth);
}

void CLineStyleDlg::OnRestoreDefaults() {
    // Only shown here: the pen changes when the showing is confirmed.
    SetViewDefaults();
    UpdateData(false);
}
