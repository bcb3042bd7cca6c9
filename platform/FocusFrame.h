// SPDX-License-Identifier: GPL-3.0-or-later
// A frame drawn around whichever control of a window area has the keyboard focus, whatever the
// control's own style shows (the board's plain edit fields and picture buttons show none): a
// keyboard user always sees where Tab has gone.
#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class FocusFrame : public QWidget {
    Q_OBJECT
public:
    // Frames the focused controls among the descendants of pArea.
    explicit FocusFrame(QWidget* pArea);
    // The control framed now (null when the focus is elsewhere).
    QWidget* Target() const { return m_pTarget; }
    // A control the ring never covers, nor the one-pixel frame around it (the board).
    void KeepClear(QWidget* pControl) { m_pKeepClear = pControl; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void Follow(QWidget* pFocus);
    void Place();

    QWidget* m_pArea;
    QPointer<QWidget> m_pTarget;
    int m_nWidth = 3;
    QPointer<QWidget> m_pKeepClear;
};

} // namespace platform
