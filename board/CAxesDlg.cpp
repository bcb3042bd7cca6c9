// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAxesDlg.h"

#include "board/appearance.h"
#include "resources/ControlIds.h"
#include "resources/ViewTexts.h"

#include "platform/Platform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace calquor::ids::axes;

namespace {
constexpr platform::COLORREF kTextColor = 0x00C800C8;
} // namespace

CAxesDlg::CAxesDlg(QWidget* pParent) : CAcceptDlg(pParent) {
    SetViewDefaults();
    setWindowTitle(QStringLiteral("坐标系"));
    SetDialogFont(QStringLiteral("System"), 10);
    SetTextColor(kTextColor);
    SetDialogSize(197, 194);

    AddLabel(QStringLiteral("% 修改坐标系："), 10, 6, 120, 11);
    AddGroupBox(QString(), 6, 19, 185, 150);
    QRadioButton* pTrig = AddRadio(
        IDC_TRIG, QStringLiteral("使用三角坐标系          Pi 表示圆周率"), 14, 27, 172, 12);
    QRadioButton* pCentre =
        AddRadio(IDC_CENTRE, QStringLiteral("修改坐标原点为："), 14, 44, 172, 12);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    AddLabel(IDC_LABEL_X, QStringLiteral("X ="), 22, 62, 18, 11, right);
    QLineEdit* pX = AddEdit(IDC_CENTRE_X, 42, 60, 52, 14);
    AddLabel(IDC_LABEL_Y, QStringLiteral("Y ="), 102, 62, 18, 11, right);
    QLineEdit* pY = AddEdit(IDC_CENTRE_Y, 122, 60, 52, 14);
    AddLabel(QStringLiteral("坐标缩放：修改为"), 14, 86, 72, 11, Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit* pScale = AddEdit(IDC_SCALE, 86, 84, 42, 14);
    AddLabel(QStringLiteral("倍数的坐标系。"), 131, 86, 58, 11, Qt::AlignLeft | Qt::AlignVCenter);
    QCheckBox* pHide = AddCheck(IDC_HIDE_AXES, QStringLiteral("禁止显示坐标系"), 14, 108, 170, 12);
    QCheckBox* pBlack =
        AddCheck(IDC_BLACK_AXES, QStringLiteral("使用黑色实线坐标系"), 14, 126, 170, 12);
    QCheckBox* pCoords = AddCheck(IDC_SHOW_COORDS, QStringLiteral("显示坐标"), 30, 144, 154, 12);
    AddOkButton(IDC_OK, 8, 175, 56, 15);
    AddCancelButton(IDC_CANCEL, 70, 175, 56, 15);
    QPushButton* pDefaults =
        AddButton(IDC_DEFAULTS, QStringLiteral("恢复默认值"), 132, 175, 58, 15);

    DdxRadio({pTrig, pCentre}, &m_nAxesMode);
    DdxDouble(pX, &m_dCenterX);
    DdxDouble(pY, &m_dCenterY);
    DdxDouble(pScale, &m_dScale);
    DdxCheck(pHide, &m_bHideAxes);
    DdxCheck(pBlack, &m_bBlackAxes);
    DdxCheck(pCoords, &m_bShowCoords);

    connect(pTrig, &QRadioButton::clicked, this, &CAxesDlg::OnTrigRadio);
    connect(pCentre, &QRadioButton::clicked, this, &CAxesDlg::OnCentreRadio);
    connect(pHide, &QCheckBox::clicked, this, &CAxesDlg::OnHideAxes);
    connect(pBlack, &QCheckBox::clicked, this, &CAxesDlg::OnBlackAxes);
    connect(pDefaults, &QPushButton::clicked, this, &CAxesDlg::OnRestoreDefaults);
}

void CAxesDlg::SetViewDefaults() {
    m_nAxesMode = 1;
}

bool CAxesDlg::OnInitDialog() {
    // Each showing starts from the coloured look with coordinates, every control usable.
    m_bHideAxes = 0;
    m_bBlackAxes = 0;
    m_bShowCoords = 1;
    EnableControls({IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y, IDC_TRIG, IDC_CENTRE,
                    IDC_BLACK_AXES, IDC_HIDE_AXES, IDC_SHOW_COORDS},
                   true);
    return CAcceptDlg::OnInitDialog();
}

bool CAxesDlg::CheckFields() {
    // The view divides the centre by the scale, and the scale is the zoom of every mapping; a
    // negative one would mirror the board against its own axis labels. A centre of 1e308 at a
    // scale of 0.5 is an origin from which no pixel can be computed. The trigonometric axes
    // keep no centre.
    using calquor::board::MappingCheck;
    MappingCheck check = calquor::board::CheckZoom(m_dScale);
    if (check == MappingCheck::Ok && m_nAxesMode != 0)
        check = calquor::board::CheckCentre(m_dCenterX, m_dCenterY, m_dScale);
    if (check == MappingCheck::Ok) return true;
    platform::MessageBox(this, QString::fromUtf8(calquor::board::MappingCheckText(check)),
                         QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    if (check != MappingCheck::OriginTooFar)
        FocusField(IDC_SCALE);
    else
        FocusField(calquor::board::CheckOrigin(m_dCenterX / m_dScale, 0) != MappingCheck::Ok
                       ? IDC_CENTRE_X
                       : IDC_CENTRE_Y);
    return false;
}

void CAxesDlg::FocusField(int nId) {
    auto* pField = static_cast<QLineEdit*>(Control(nId));
    pField->setFocus();
    pField->selectAll();
}

void CAxesDlg::OnAccept() {
    // The black and the blank looks are looks of the centred axes.
    if (m_bBlackAxes || m_bHideAxes) m_nAxesMode = 1;
}

void CAxesDlg::OnRestoreDefaults() {
    m_dScale = 1.0;
    m_dCenterX = 0.0;
    m_dCenterY = 0.0;
    m_nAxesMode = 1;
    m_bBlackAxes = 0;
    m_bHideAxes = 0;
    m_bShowCoords = 1;
    EnableControls({IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y, IDC_TRIG, IDC_CENTRE,
                    IDC_BLACK_AXES, IDC_HIDE_AXES, IDC_SHOW_COORDS},
                   true);
    UpdateData(false);
}

void CAxesDlg::OnCentreRadio() {
    EnableControls({IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y}, true);
}

void CAxesDlg::OnTrigRadio() {
    EnableControls({IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y}, false);
}

void CAxesDlg::OnHideAxes() {
    // With no axes shown, nothing else here means anything until the defaults are restored.
    EnableControls({IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y, IDC_TRIG, IDC_CENTRE,
                    IDC_BLACK_AXES, IDC_SHOW_COORDS},
                   false);
}

void CAxesDlg::OnBlackAxes() {
    EnableControls(
        {IDC_LABEL_X, IDC_LABEL_Y, IDC_CENTRE_X, IDC_CENTRE_Y, IDC_TRIG, IDC_CENTRE, IDC_HIDE_AXES},
        false);
}
