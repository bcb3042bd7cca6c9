// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDialog.h"

#include "Platform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace platform {

QRect DluRect(int x, int y, int w, int h) {
    return QRect(int(x * kDluX), int(y * kDluY), int(w * kDluX), int(h * kDluY));
}

void OrderTabsByPlace(QWidget* pWindow) {
    std::vector<QWidget*> controls;
    for (QObject* pChild : pWindow->children()) {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        if (pWidget && !pWidget->isWindow() && (pWidget->focusPolicy() & Qt::TabFocus))
            controls.push_back(pWidget);
    }
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* pA, QWidget* pB) {
        return pA->geometry().top() < pB->geometry().top();
    });
    // A control whose top is above the middle of the row's first control is in that row.
    std::vector<QWidget*> ordered;
    size_t nRowStart = 0;
    for (size_t i = 0; i <= controls.size(); ++i) {
        if (i < controls.size() && i > nRowStart &&
            controls[i]->geometry().top() < controls[nRowStart]->geometry().center().y())
            continue;
        if (i > nRowStart) {
            std::stable_sort(controls.begin() + qsizetype(nRowStart),
                             controls.begin() + qsizetype(i), [](QWidget* pA, QWidget* pB) {
                                 return pA->geometry().left() < pB->geometry().left();
                             });
            ordered.insert(ordered.end(), controls.begin() + qsizetype(nRowStart),
                           controls.begin() + qsizetype(i));
        }
        nRowStart = i;
    }
    for (size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

CDialog::CDialog(QWidget* pParent) : QDialog(pParent) {}

void CDialog::showEvent(QShowEvent* pEvent) {
    // A window laid out by hand gets the reading order once; a layout's order is its own.
    if (!m_bTabsOrdered && !layout()) OrderTabsByPlace(this);
    m_bTabsOrdered = true;
    QDialog::showEvent(pEvent);
}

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
