// The board control of the view: shows the board image pixel for pixel. Mouse events pass
// through to the view, which handles the tools in view coordinates.
#pragma once

#include <QImage>
#include <QWidget>

class CBoardCtrl : public QWidget {
public:
    CBoardCtrl(const QImage* pImage, QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    const QImage* m_pImage;
};
