// SPDX-License-Identifier: GPL-3.0-or-later
#include "CBoardCtrl.h"

#include "platform/CDC.h"
#include "tools/figures.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace board = calquor::board;

CBoardCtrl::CBoardCtrl(const board::BoardState* pState, QWidget* pParent)
    : QWidget(pParent), m_pState(pState) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBoardCtrl::SetOverlay(board::Scene overlay, board::GrowingCurve growing) {
    m_overlay = std::move(overlay);
    m_growing = growing;
    update();
}

void CBoardCtrl::SetReadOut(const QString& strText) {
    if (strText == m_strReadOut) return;
    m_strReadOut = strText;
    update();
}

board::BoardViewport CBoardCtrl::DeviceViewport() const {
    const QSize sizeDevice = (QSizeF(size()) * devicePixelRatioF()).toSize();
    return board::ViewportFor(sizeDevice);
}

void CBoardCtrl::paintEvent(QPaintEvent*) {
    const double dRatio = devicePixelRatioF();
    const QSize sizeDevice = (QSizeF(size()) * dRatio).toSize();
    if (sizeDevice.isEmpty()) return;
    const board::BoardViewport viewport = board::ViewportFor(sizeDevice);
    // The board is rendered again only when it changed: a drag or the read-out costs a copy.
    // The picture is painted in the place of the last one (no new memory for each frame of a
    // pan); the board's background covers every pixel of it, whole pixels to the edges.
    if (!m_bCached || m_imgCache.size() != sizeDevice || !(m_stateCached == *m_pState)) {
        if (m_imgCache.size() != sizeDevice) {
            m_imgCache = QImage(sizeDevice, QImage::Format_RGB32);
            m_imgCache.fill(Qt::white);
        }
        QPainter painterCache(&m_imgCache);
        board::RenderBoard(painterCache, *m_pState, viewport);
        painterCache.end();
        m_stateCached = *m_pState;
        m_bCached = true;
    }
    QPainter painter(this);
    painter.save();
    // Device pixels from here: the picture and the overlay at the screen's own resolution.
    painter.scale(1 / dRatio, 1 / dRatio);
    painter.drawImage(QPoint(0, 0), m_imgCache);
    if (!m_overlay.objects.empty()) {
        board::BoardState overlay = *m_pState;
        overlay.scene = m_overlay;
        board::RenderSceneObjects(painter, overlay, viewport, m_growing);
    }
    if (!m_strReadOut.isEmpty()) {
        // The read-out in the board's corner, in board pixels scaled to the device.
        painter.translate(-viewport.rcBoard.left() * viewport.dScale,
                          -viewport.rcBoard.top() * viewport.dScale);
        painter.scale(viewport.dScale, viewport.dScale);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = platform::CDC::DefaultFont();
        painter.setFont(font);
        const QFontMetricsF fm(font);
        const QPointF at(calquor::tools::kReadOutAt.x - board::kViewOffsetX,
                         calquor::tools::kReadOutAt.y - board::kViewOffsetY);
        const QRectF rc(at, QSizeF(fm.horizontalAdvance(m_strReadOut), fm.height()));
        // A light veil behind the text: the curves under it still show through.
        painter.fillRect(rc, QColor(255, 255, 255, 210));
        const board::Colour cr = calquor::tools::kReadOutColour;
        painter.setPen(QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF)));
        painter.drawText(QPointF(at.x(), at.y() + fm.ascent()), m_strReadOut);
    }
    painter.restore();
}
