// SPDX-License-Identifier: GPL-3.0-or-later
// The board control of the view: paints the board's state for the control's size at the
// screen's own resolution (the 706 x 442 board pixels fill the control, however large), and over
// it what is shown but never part of the board: the figure being dragged, a curve growing, the
// position read-out. Mouse events pass through to the view, which handles the tools.
#pragma once

#include "board/BoardState.h"
#include "board/SceneRenderer.h"

#include <QImage>
#include <QString>
#include <QWidget>

class CBoardCtrl : public QWidget {
public:
    // The state is the view's own, read at every painting.
    CBoardCtrl(const calquor::board::BoardState* pState, QWidget* pParent);

    // What is shown over the board until replaced: objects (with one of them perhaps growing).
    void SetOverlay(calquor::board::Scene overlay, calquor::board::GrowingCurve growing = {});
    const calquor::board::Scene& Overlay() const { return m_overlay; }
    // The read-out text in the board's corner; empty: none.
    void SetReadOut(const QString& strText);
    const QString& ReadOut() const { return m_strReadOut; }
    // The viewport of the control's device pixels on the board.
    calquor::board::BoardViewport DeviceViewport() const;
    // Device pixels per board pixel.
    double DeviceScale() const { return DeviceViewport().dScale; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    const calquor::board::BoardState* m_pState;
    // The board as last rendered, and the state it was rendered from.
    QImage m_imgCache;
    calquor::board::BoardState m_stateCached;
    bool m_bCached = false;
    calquor::board::Scene m_overlay;
    calquor::board::GrowingCurve m_growing;
    QString m_strReadOut;
};
