// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDialog.h"

#include "Platform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform {

QRect DluRect(int x, int y, int w, int h) {
    return QRect(int(x * kDluX), int(y * kDluY), int(w * kDluX), int(h * kDluY));
}

CDialog::CDialog(QWidget* pParent) : QDialog(pParent) {}

int CDialog::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    done(nResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

void CDialog::SetDialogSize(int w, int h) {
    setFixedSize(int(w * kDluX), int(h * kDluY));
}

QLabel* CDialog::AddLabel(const QString& strText, int x, int y, int w, int h, Qt::Alignment align) {
    auto* pLabel = new QLabel(this);
    // Labels of the forms show file names and typed text too: never read as HTML.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setText(strText);
    pLabel->setGeometry(DluRect(x, y, w, h));
    pLabel->setAlignment(align);
    return pLabel;
}

QLineEdit* CDialog::AddEdit(int nId, int x, int y, int w, int h, bool bCentred) {
    auto* pEdit = new QLineEdit(this);
    TakeAnyLength(pEdit);
    pEdit->setObjectName(QString::number(nId));
    pEdit->setGeometry(DluRect(x, y, w, h));
    if (bCentred) pEdit->setAlignment(Qt::AlignCenter);
    return pEdit;
}

QPushButton* CDialog::AddButton(int nId, const QString& strText, int x, int y, int w, int h) {
    auto* pButton = new QPushButton(strText, this);
    pButton->setObjectName(QString::number(nId));
    pButton->setGeometry(DluRect(x, y, w, h));
    // Enter is the dialog's OK key, not a click on the focused button.
    pButton->setAutoDefault(false);
    pButton->setDefault(false);
    return pButton;
}

QWidget* CDialog::Control(int nId) const {
    return findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

void CDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (!pEvent->modifiers() || (pEvent->modifiers() & Qt::KeypadModifier)) {
        switch (pEvent->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            OnOK();
            return;
        case Qt::Key_Escape:
            OnCancel();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(pEvent);
}

void CDialog::closeEvent(QCloseEvent* pEvent) {
    pEvent->ignore();
    OnCancel();
}

void CDialog::reject() {
    OnCancel();
}

} // namespace platform
