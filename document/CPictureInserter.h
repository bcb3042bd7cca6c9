// SPDX-License-Identifier: GPL-3.0-or-later
// "插入新对象…": a picture (PNG, JPEG, SVG or BMP) placed on the board where the user clicks next.
// It becomes an object of the board, anchored where it was placed, so it zooms and pans with
// the board and one undo takes it away like any figure.
#pragma once

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>

class CVEKView;

class CPictureInserter : public QObject {
    Q_OBJECT
public:
    // fnStatus shows a text in the status bar (an empty text clears it).
    CPictureInserter(CVEKView* pView, std::function<void(const QString&)> fnStatus);
    ~CPictureInserter() override;

    // Reads the picture, shrunk to fit the board when it is larger, and waits for the click.
    // A file that is no such picture gives a message and false.
    bool BeginInsert(const QString& strPath);
    bool IsPlacing() const { return !m_imgPicture.isNull(); }
    void Cancel();
    // Puts the picture on the board with its top left at the board point: one step.
    void PlaceAt(const QPointF& ptBoard);

    // The picture as it would be placed (for the tests and the preview).
    const QImage& Picture() const { return m_imgPicture; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void EndPlacing();

    CVEKView* m_pView;
    std::function<void(const QString&)> m_fnStatus;
    QImage m_imgPicture;
    QCursor m_cursorBefore;
    bool m_bEatRelease = false;
};
