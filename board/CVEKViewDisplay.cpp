// SPDX-License-Identifier: GPL-3.0-or-later
// The board view on a large screen (the form scaled as one piece to fill the view, the mouse
// brought back to the form's own coordinates), and the view of the board: wheel zoom about the
// mouse, panning with the middle button, Ctrl with the left button or the arrow keys, +/-.
#include "board/CBoardCtrl.h"
#include "board/CVEKView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

namespace board = calquor::board;

namespace {

// The geometry, font and icon size a control was given on the form, before any scaling.
constexpr const char* kFormRect = "calquorFormRect";
constexpr const char* kFormFont = "calquorFormFont";
constexpr const char* kFormIcon = "calquorFormIcon";

// The zooms the wheel and +/- step through: a few round numbers in each decade, about a
// quarter apart, so the axis labels stay readable.
constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
// The zoom field shows what the mapping allows; beyond these the board would lose its numbers.
constexpr double kMinZoom = 1e-9;
constexpr double kMaxZoom = 1e9;
// A pan key moves the view by one unit of the grid (50 board pixels).
constexpr double kPanKeyStep = 50.0;

// The next round zoom above (or below) a zoom.
double NextZoom(double dZoom, bool bUp) {
    const double dDecade = std::pow(10.0, std::floor(std::log10(dZoom)));
    // Every round value in this decade and the ones beside it, in ascending order.
    std::vector<double> values;
    for (double d : {dDecade / 10, dDecade, dDecade * 10})
        for (double dStep : kZoomSteps)
            values.push_back(dStep * d);
    if (bUp) {
        for (double d : values)
            if (d > dZoom * (1 + 1e-9)) return d;
    } else {
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            if (*it < dZoom * (1 - 1e-9)) return *it;
    }
    return dZoom;
}

} // namespace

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
    const bool bScaleChanged = dScale != m_dFormScale;
    m_dFormScale = dScale;
    if (bScaleChanged) emit FormScaleChanged();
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

bool CVEKView::IsViewPoint(const QPoint& ptForm) const {
    // Children stand where the scaled form put them: look there, not at the form's point.
    const QPoint ptWidget = (m_ptFormOffset + QPointF(ptForm) * m_dFormScale).toPoint();
    QWidget* pChild = childAt(ptWidget);
    return !pChild || pChild == m_pBoard || qobject_cast<QLabel*>(pChild);
}

QPointF CVEKView::BoardPointOf(const QPointF& ptView) {
    return ptView - QPointF(board::kViewOffsetX, board::kViewOffsetY);
}

board::WorldPoint CVEKView::WorldOf(const QPointF& ptBoard) const {
    const board::Mapping map = CurrentMapping();
    return board::WorldPoint{map.WorldX(ptBoard.x()), map.WorldY(ptBoard.y())};
}

void CVEKView::ViewChanged() {
    ShowFields();
    UpdateBoard();
}

void CVEKView::ZoomAbout(const QPointF& ptBoard, double dFactor) {
    ReadFieldsQuietly();
    const double dZoom = std::clamp(m_state.dZoom * dFactor, kMinZoom, kMaxZoom);
    if (!(dZoom > 0) || dZoom == m_state.dZoom) return;
    // The world point under the board point stays there.
    const board::WorldPoint at = WorldOf(ptBoard);
    m_state.dOriginX = at.x / dZoom - (ptBoard.x() - board::kCentreX) * board::kUnitsPerPixel;
    m_state.dOriginY = at.y / dZoom - (board::kCentreY - ptBoard.y()) * board::kUnitsPerPixel;
    m_state.dZoom = dZoom;
    ViewChanged();
}

void CVEKView::ZoomStep(const QPointF& ptBoard, bool bIn) {
    ReadFieldsQuietly();
    // In: fewer world units per 50 pixels.
    const double dTarget = NextZoom(m_state.dZoom, !bIn);
    ZoomAbout(ptBoard, dTarget / m_state.dZoom);
}

void CVEKView::PanBy(const QPointF& deltaBoard) {
    ReadFieldsQuietly();
    m_state.dOriginX -= deltaBoard.x() * board::kUnitsPerPixel;
    m_state.dOriginY += deltaBoard.y() * board::kUnitsPerPixel;
    ViewChanged();
}

void CVEKView::wheelEvent(QWheelEvent* pEvent) {
    const QPointF ptForm = (pEvent->position() - m_ptFormOffset) / m_dFormScale;
    const QPointF ptBoard = BoardPointOf(ptForm);
    const QRectF rcBoard(0, 0, board::kBoardWidth, board::kBoardHeight);
    const int nDelta = pEvent->angleDelta().y();
    if (!rcBoard.contains(ptBoard) || nDelta == 0 || m_bDrawing) {
        QWidget::wheelEvent(pEvent);
        return;
    }
    ZoomStep(ptBoard, nDelta > 0);
    pEvent->accept();
}

void CVEKView::keyPressEvent(QKeyEvent* pEvent) {
    const QPointF ptCentre(board::kCentreX, board::kCentreY);
    switch (pEvent->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomStep(ptCentre, true);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        ZoomStep(ptCentre, false);
        break;
    // An arrow looks further that way: the board moves the other way.
    case Qt::Key_Left:
        PanBy(QPointF(kPanKeyStep, 0));
        break;
    case Qt::Key_Right:
        PanBy(QPointF(-kPanKeyStep, 0));
        break;
    case Qt::Key_Up:
        PanBy(QPointF(0, kPanKeyStep));
        break;
    case Qt::Key_Down:
        PanBy(QPointF(0, -kPanKeyStep));
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}

void CVEKView::leaveEvent(QEvent* pEvent) {
    m_bMouseOverBoard = false;
    m_pBoard->SetReadOut(QString());
    QWidget::leaveEvent(pEvent);
}
