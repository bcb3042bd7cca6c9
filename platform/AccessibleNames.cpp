// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <limits>

namespace platform {

namespace {

QString Plain(QString str) {
    str.remove(QLatin1Char('&'));
    str.remove(QLatin1Char('\n'));
    return str.trimmed();
}

// The label a user reads for the control: one that names it as its buddy, else the nearest one
// ending left of it on its row, else the nearest one just above it.
QString LabelFor(QWidget* pWidget) {
    QWidget* pParent = pWidget->parentWidget();
    if (!pParent) return QString();
    const QRect rc = pWidget->geometry();
    QLabel* pBest = nullptr;
    int nBest = std::numeric_limits<int>::max();
    for (QLabel* pLabel : pParent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pLabel->text().trimmed().isEmpty()) continue;
        if (pLabel->buddy() == pWidget) return Plain(pLabel->text());
        const QRect rcLabel = pLabel->geometry();
        const bool bSameRow =
            rcLabel.center().y() >= rc.top() && rcLabel.center().y() <= rc.bottom();
        int nDistance = std::numeric_limits<int>::max();
        if (bSameRow && rcLabel.right() <= rc.left() + 2)
            nDistance = rc.left() - rcLabel.right();
        else if (rcLabel.bottom() <= rc.top() + 2 && rcLabel.right() > rc.left() &&
                 rcLabel.left() < rc.right())
            nDistance = 4 * (rc.top() - rcLabel.bottom()); // a label above counts for less
        if (nDistance < nBest) {
            nBest = nDistance;
            pBest = pLabel;
        }
    }
    // Far away labels are another control's.
    return pBest && nBest < 200 ? Plain(pBest->text()) : QString();
}

} // namespace

QString AccessibleName(QWidget* pWidget) {
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pWidget);
    return pInterface ? pInterface->text(QAccessible::Name).trimmed() : QString();
}

void NameControls(QWidget* pWindow) {
    QList<QWidget*> controls = pWindow->findChildren<QWidget*>();
    for (QWidget* pWidget : controls) {
        if (pWidget->isWindow() || !(pWidget->focusPolicy() & Qt::TabFocus)) continue;
        if (pWidget->accessibleDescription().isEmpty()) {
            QString strDescription = pWidget->whatsThis();
            if (strDescription.isEmpty()) strDescription = pWidget->toolTip();
            if (strDescription.isEmpty()) strDescription = pWidget->statusTip();
            if (!strDescription.isEmpty()) pWidget->setAccessibleDescription(strDescription);
        }
        if (!AccessibleName(pWidget).isEmpty()) continue;
        QString strName = Plain(pWidget->toolTip());
        if (strName.isEmpty()) strName = LabelFor(pWidget);
        if (strName.isEmpty())
            if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
                strName = Plain(pButton->text());
        if (!strName.isEmpty()) pWidget->setAccessibleName(strName);
    }
}

} // namespace platform
