// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

// The ring's width: three pixels (two of colour, one of white inside them) on a control of
// the size the forms were made for, up to six on one shown larger (a projector's scaled form).
int RingWidth(const QWidget* pTarget) {
    return std::clamp(std::min(pTarget->height(), pTarget->width()) / 12, 3, 6);
}

} // namespace

FocusFrame::FocusFrame(QWidget* pArea) : QWidget(pArea), m_pArea(pArea) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* pNow) { Follow(pNow); });
}

void FocusFrame::Follow(QWidget* pFocus) {
    // A control inside a control (the text field of an editable list) is framed as the whole.
    while (pFocus && pFocus->parentWidget() && pFocus->parentWidget() != m_pArea &&
           m_pArea->isAncestorOf(pFocus->parentWidget()))
        pFocus = pFocus->parentWidget();
    if (!pFocus || pFocus == m_pArea || !m_pArea->isAncestorOf(pFocus)) pFocus = nullptr;
    if (pFocus == m_pTarget) {
        Place();
        return;
    }
    if (m_pTarget) m_pTarget->removeEventFilter(this);
    m_pTarget = pFocus;
    if (m_pTarget) m_pTarget->installEventFilter(this);
    Place();
}

void FocusFrame::Place() {
    if (!m_pTarget || !m_pTarget->isVisible()) {
        hide();
        return;
    }
    const QRect rc(m_pTarget->mapTo(m_pArea, QPoint(0, 0)), m_pTarget->size());
    m_nWidth = RingWidth(m_pTarget);
    const int w = m_nWidth;
    setGeometry(rc.adjusted(-w, -w, w, w));
    // Only the ring is drawn: the control inside stays as it is, clickable and visible.
    QRegion ring = QRegion(rect()).subtracted(QRegion(rect().adjusted(w, w, -w, -w)));
    if (m_pKeepClear && m_pKeepClear->parentWidget() == m_pArea)
        ring -= QRegion(m_pKeepClear->geometry().adjusted(-1, -1, 1, 1).translated(-pos()));
    // Nor does it hide the controls beside the one it frames (on a tightly scaled form the
    // narrow buttons next to the board would vanish under it): it shows in the gaps between.
    // Texts and pictures around it (whose boxes are often larger than what they show) may be
    // touched by it.
    for (QWidget* pOther : m_pArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pOther == this || pOther == m_pTarget || pOther->isWindow() || !pOther->isVisible())
            continue;
        if (pOther->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(pOther))
            continue;
        ring -= QRegion(pOther->geometry().translated(-pos()));
    }
    if (ring.isEmpty()) {
        // An empty mask would show the whole frame over the control.
        hide();
        return;
    }
    setMask(ring);
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject* pObject, QEvent* pEvent) {
    if (pObject == m_pTarget) {
        switch (pEvent->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(pObject, pEvent);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect rc = rect();
    const QColor crRing = palette().color(QPalette::Active, QPalette::Highlight);
    painter.fillRect(rc, crRing);
    const int nColour = m_nWidth - std::max(1, m_nWidth / 3);
    painter.fillRect(rc.adjusted(nColour, nColour, -nColour, -nColour), Qt::white);
}

} // namespace platform
