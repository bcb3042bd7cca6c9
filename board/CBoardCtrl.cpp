// SPDX-License-Identifier: GPL-3.0-or-later
#include "CBoardCtrl.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

CBoardCtrl::CBoardCtrl(const QImage* pImage, QWidget* pParent)
    : QWidget(pParent), m_pImage(pImage) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBoardCtrl::UpdateBoardRect(const QRect& rcBoard) {
    if (size() == m_pImage->size()) {
        update(rcBoard);
        return;
    }
    const double dX = double(width()) / m_pImage->width();
    const double dY = double(height()) / m_pImage->height();
    const QRect rc(
        QPoint(int(std::floor(rcBoard.left() * dX)), int(std::floor(rcBoard.top() * dY))),
        QPoint(int(std::ceil((rcBoard.right() + 1) * dX)),
               int(std::ceil((rcBoard.bottom() + 1) * dY))));
    // Smoothing reaches a pixel beyond the rectangle.
    update(rc.adjusted(-1, -1, 1, 1));
}

void CBoardCtrl::paintEvent(QPaintEvent* pEvent) {
    QPainter painter(this);
    const QRect rc = pEvent->rect();
    if (size() == m_pImage->size()) {
        // One board pixel per logical pixel: on a dense screen Qt scales by the device pixel
        // ratio, and without smoothing every board pixel stays a sharp block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rc, *m_pImage, rc);
        return;
    }
    // Scaled: the finer board where there is one, fitted smoothly; only the exposed part.
    const QImage& image = m_pFine && !m_pFine->isNull() ? *m_pFine : *m_pImage;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, &image == m_pFine);
    const double dX = double(image.width()) / width();
    const double dY = double(image.height()) / height();
    painter.drawImage(QRectF(rc), image,
                      QRectF(rc.x() * dX, rc.y() * dY, rc.width() * dX, rc.height() * dY));
}
