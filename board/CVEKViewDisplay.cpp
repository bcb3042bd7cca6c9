// SPDX-License-Identifier: GPL-3.0-or-later
// The board view on a large screen: the form scaled as one piece to fill the view, the mouse
// brought back to the form's own coordinates, and the finer board behind the board control.
#include "board/CBoardCtrl.h"
#include "board/CVEKView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// The geometry, font and icon size a control was given on the form, before any scaling.
constexpr const char* kFormRect = "calquorFormRect";
constexpr const char* kFormFont = "calquorFormFont";
constexpr const char* kFormIcon = "calquorFormIcon";

// Below this the finer board is not worth its memory: the form is shown at its own size.
constexpr double kMinFineScale = 1.2;

} // namespace

double CVEKView::FineScaleForScreen(QSize sizeForm) {
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen || sizeForm.isEmpty()) return 1.0;
    const QSize sizeRoom = pScreen->availableGeometry().size();
    const double dScale = std::min(double(sizeRoom.width()) / sizeForm.width(),
                                   double(sizeRoom.height()) / sizeForm.height()) *
                          pScreen->devicePixelRatio();
    return dScale >= kMinFineScale ? dScale : 1.0;
}

void CVEKView::EnsureFineBoard() {
    if (!m_bFineDeferred) return;
    m_bFineDeferred = false;
    const QImage imgBoard = m_imgBoard;
    m_imgFine =
        QImage(platform::CDC::DisplaySize(imgBoard.size(), m_dFineScale), QImage::Format_RGB32);
    // Until now the board can only hold what start-up drew: the blank board and its axes. Drawn
    // again at the finer scale they look as if the finer board had been there from the start;
    // a board that is something else is enlarged.
    m_imgFine.fill(Qt::white);
    QImage imgAgain(imgBoard.size(), QImage::Format_RGB32);
    {
        platform::CDC dc(&imgAgain);
        dc.SetDisplayScale(m_dFineScale, &m_imgFine);
        DrawBlankBoard(dc);
        DrawAxesOn(dc);
    }
    if (imgAgain != imgBoard) {
        QPainter painter(&m_imgFine);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.scale(m_dFineScale, m_dFineScale);
        painter.drawImage(QPointF(0, 0), imgBoard);
    }
    m_pBoard->SetDisplayImage(&m_imgFine);
    // The last committed board takes the finer board along, still sharing the pixels.
    if (m_committed.imgBoard.cacheKey() == imgBoard.cacheKey()) m_committed.imgFine = m_imgFine;
    m_pBoard->update();
}

void CVEKView::SetProjectorMode(bool bOn) {
    m_bProjector = bOn;
    LayOutForm();
}

void CVEKView::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    LayOutForm();
}

void CVEKView::LayOutForm() {
    const QSize sizeForm = sizeHint();
    double dScale = 1.0;
    // Only a screen of 1024 x 768 or more is taken for a projector's; a smaller one keeps the
    // form's own size, as it was made for 800 x 600.
    const QScreen* pScreen = screen();
    const bool bLargeScreen =
        pScreen && pScreen->size().width() >= 1024 && pScreen->size().height() >= 768;
    if (m_bProjector && bLargeScreen)
        dScale = std::min(double(width()) / sizeForm.width(), double(height()) / sizeForm.height());
    // A view smaller than the form scrolls; it is never shrunk.
    if (dScale < 1.0) dScale = 1.0;
    m_dFormScale = dScale;
    if (dScale > 1.0) EnsureFineBoard();
    m_ptFormOffset = dScale > 1.0 ? QPointF((width() - sizeForm.width() * dScale) / 2,
                                            (height() - sizeForm.height() * dScale) / 2)
                                  : QPointF();
    const auto scaled = [this](const QRect& rc) {
        const QPointF ptTopLeft = m_ptFormOffset + QPointF(rc.topLeft()) * m_dFormScale;
        const QPointF ptBottomRight =
            m_ptFormOffset + QPointF(rc.x() + rc.width(), rc.y() + rc.height()) * m_dFormScale;
        return QRect(QPoint(int(std::lround(ptTopLeft.x())), int(std::lround(ptTopLeft.y()))),
                     QPoint(int(std::lround(ptBottomRight.x())) - 1,
                            int(std::lround(ptBottomRight.y())) - 1));
    };
    for (QWidget* pControl : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pControl->isWindow()) continue;
        // A control is taken as the form placed it the first time it is laid out.
        if (!pControl->property(kFormRect).isValid()) {
            pControl->setProperty(kFormRect, pControl->geometry());
            pControl->setProperty(kFormFont, pControl->font());
            if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
                pControl->setProperty(kFormIcon, pButton->iconSize());
        }
        pControl->setGeometry(scaled(pControl->property(kFormRect).toRect()));
        QFont font = pControl->property(kFormFont).value<QFont>();
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_dFormScale))));
        else
            font.setPointSizeF(font.pointSizeF() * m_dFormScale);
        pControl->setFont(font);
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
            pButton->setIconSize(pControl->property(kFormIcon).toSize() * m_dFormScale);
    }
    update();
}

bool CVEKView::event(QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (m_dFormScale == 1.0) break;
        // The handlers and the tools work in the form's own coordinates, whatever its scale.
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QPointF ptForm = (pMouse->position() - m_ptFormOffset) / m_dFormScale;
        QMouseEvent mapped(pMouse->type(), ptForm, pMouse->scenePosition(),
                           pMouse->globalPosition(), pMouse->button(), pMouse->buttons(),
                           pMouse->modifiers(), pMouse->pointingDevice());
        mapped.setAccepted(pMouse->isAccepted());
        const bool bHandled = QWidget::event(&mapped);
        pEvent->setAccepted(mapped.isAccepted());
        return bHandled;
    }
    default:
        break;
    }
    return QWidget::event(pEvent);
}
