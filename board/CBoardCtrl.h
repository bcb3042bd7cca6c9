// SPDX-License-Identifier: GPL-3.0-or-later
// The board control of the view: shows the board image pixel for pixel at the board's own size,
// and the finer board, smoothly fitted, when the form is scaled up. Mouse events pass through to
// the view, which handles the tools in view coordinates.
#pragma once

#include <QImage>
#include <QWidget>

class CBoardCtrl : public QWidget {
public:
    CBoardCtrl(const QImage* pImage, QWidget* pParent);

    // The finer board to show when the control is larger than the board; nullptr: none.
    void SetDisplayImage(const QImage* pFine) { m_pFine = pFine; }
    // Repaints what shows a rectangle of board pixels.
    void UpdateBoardRect(const QRect& rcBoard);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    const QImage* m_pImage;
    const QImage* m_pFine = nullptr;
};
