#include "CBoardCtrl.h"

#include <QPaintEvent>
#include <QPainter>

CBoardCtrl::CBoardCtrl(const QImage* pImage, QWidget* pParent)
    : QWidget(pParent), m_pImage(pImage) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBoardCtrl::paintEvent(QPaintEvent* pEvent) {
    QPainter painter(this);
    // One board pixel per logical pixel: on a dense screen Qt scales by the device pixel ratio,
    // and without smoothing every board pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect rc = pEvent->rect();
    painter.drawImage(rc, *m_pImage, rc);
}
