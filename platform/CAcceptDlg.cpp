// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAcceptDlg.h"

#include "Platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace platform {

CAcceptDlg::CAcceptDlg(QWidget* pParent) : CDialog(pParent) {}

bool CAcceptDlg::UpdateData(bool bSaveAndValidate) {
    if (!bSaveAndValidate) {
        m_dx.UpdateData(false);
        for (const RadioBinding& r : m_radios) {
            const QList<QAbstractButton*> buttons = r.pGroup->buttons();
            if (QAbstractButton* pButton = r.pGroup->button(*r.pn)) {
                pButton->setChecked(true);
            } else {
                // An exclusive group cannot uncheck its last checked button.
                r.pGroup->setExclusive(false);
                for (QAbstractButton* p : buttons)
                    p->setChecked(false);
                r.pGroup->setExclusive(true);
            }
        }
        return true;
    }
    if (!m_dx.UpdateData(true)) return false;
    // The reading accepts "1e999"; an infinite zoom or centre would spoil every later drawing.
    for (const DoubleBinding& d : m_doubles) {
        if (std::isfinite(*d.pd)) continue;
        MessageBox(this, QStringLiteral("请键入一个数。"), QString(), MB_OK | MB_ICONEXCLAMATION);
        d.pEdit->setFocus();
        d.pEdit->selectAll();
        return false;
    }
    for (const RadioBinding& r : m_radios)
        *r.pn = r.pGroup->checkedId();
    return true;
}

int CAcceptDlg::exec() {
    m_bAccepted = 0;
    for (DoubleBinding& d : m_doubles)
        d.dSaved = *d.pd;
    for (IntBinding& n : m_ints)
        n.nSaved = *n.pn;
    const int nResult = CDialog::exec();
    if (!m_bAccepted) {
        for (const DoubleBinding& d : m_doubles)
            *d.pd = d.dSaved;
        for (const IntBinding& n : m_ints)
            *n.pn = n.nSaved;
        UpdateData(false);
    }
    return nResult;
}

bool CAcceptDlg::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CAcceptDlg::OnOK() {
    if (!UpdateData(true) || !CheckFields()) return;
    m_bAccepted = 1;
    OnAccept();
    UpdateData(false);
    EndDialog(IDOK);
}

void CAcceptDlg::OnCancel() {
    m_bAccepted = 0;
    EndDialog(IDCANCEL);
}

void CAcceptDlg::DdxDouble(QLineEdit* pEdit, double* pd) {
    m_dx.Double(pEdit, pd);
    m_doubles.push_back({pEdit, pd, *pd});
}

void CAcceptDlg::DdxCheck(QCheckBox* pCheck, int* pb) {
    m_dx.Check(pCheck, pb);
    m_ints.push_back({pb, *pb});
}

void CAcceptDlg::DdxRadio(const QList<QRadioButton*>& radios, int* pn) {
    auto* pGroup = new QButtonGroup(this);
    for (int i = 0; i < radios.size(); ++i)
        pGroup->addButton(radios[i], i);
    m_radios.push_back({pGroup, pn});
    m_ints.push_back({pn, *pn});
}

QLabel* CAcceptDlg::AddLabel(int nId, const QString& strText, int x, int y, int w, int h,
                             Qt::Alignment align) {
    QLabel* pLabel = CDialog::AddLabel(strText, x, y, w, h, align);
    pLabel->setObjectName(QString::number(nId));
    return pLabel;
}

QRadioButton* CAcceptDlg::AddRadio(int nId, const QString& strText, int x, int y, int w, int h) {
    auto* pRadio = new QRadioButton(strText, this);
    pRadio->setObjectName(QString::number(nId));
    pRadio->setGeometry(DluRect(x, y, w, h));
    return pRadio;
}

QCheckBox* CAcceptDlg::AddCheck(int nId, const QString& strText, int x, int y, int w, int h) {
    auto* pCheck = new QCheckBox(strText, this);
    pCheck->setObjectName(QString::number(nId));
    pCheck->setGeometry(DluRect(x, y, w, h));
    return pCheck;
}

QGroupBox* CAcceptDlg::AddGroupBox(const QString& strText, int x, int y, int w, int h) {
    auto* pGroup = new QGroupBox(strText, this);
    pGroup->setGeometry(DluRect(x, y, w, h));
    // A frame only: the controls inside are the dialog's own children, placed over it.
    pGroup->lower();
    return pGroup;
}

QPushButton* CAcceptDlg::AddOkButton(int nId, int x, int y, int w, int h) {
    QPushButton* pButton = AddButton(nId, QStringLiteral("确定"), x, y, w, h);
    connect(pButton, &QPushButton::clicked, this, [this] { OnOK(); });
    return pButton;
}

QPushButton* CAcceptDlg::AddCancelButton(int nId, int x, int y, int w, int h) {
    QPushButton* pButton = AddButton(nId, QStringLiteral("取消"), x, y, w, h);
    connect(pButton, &QPushButton::clicked, this, [this] { OnCancel(); });
    return pButton;
}

void CAcceptDlg::EnableControls(std::initializer_list<int> ids, bool bEnable) {
    for (int nId : ids)
        if (QWidget* pControl = Control(nId)) pControl->setEnabled(bEnable);
}

void CAcceptDlg::SetDialogFont(const QString& strFace, int nPointSize) {
    QFont font(MapFontFamily(strFace));
    font.setPointSize(nPointSize);
    setFont(font);
}

void CAcceptDlg::SetTextColor(COLORREF cr) {
    const QColor color = ColorFromRef(cr);
    QPalette palette = this->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, color);
    setPalette(palette);
    // A style sheet of an owner (the board view has one) makes the style ignore palettes; the
    // dialog's own sheet wins over it. Disabled controls keep their grey.
    setStyleSheet(QStringLiteral("QLabel:enabled, QGroupBox:enabled, QAbstractButton:enabled, "
                                 "QLineEdit:enabled { color: %1; }")
                      .arg(color.name()));
}

} // namespace platform
