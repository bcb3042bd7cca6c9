// SPDX-License-Identifier: GPL-3.0-or-later
// The board on the screen keeps its last picture and paints it again only when the board
// changed: after every kind of change (a pan, a zoom, a new curve, undo and redo, a parameter,
// a colour, the background, clearing) the picture shown is, pixel for pixel, the board painted
// afresh for the control's size, never the picture from before.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "board/SceneRenderer.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

namespace board = calquor::board;
using namespace calquor::ids::view;

class BoardShownTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

    // The board control's picture on the screen.
    QImage Shown() {
        return m_pView->Control(IDC_BOARD)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The view's board painted now, from nothing, at the control's size.
    QImage Fresh() {
        QWidget* pBoard = m_pView->Control(IDC_BOARD);
        QImage img(pBoard->size() * pBoard->devicePixelRatioF(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        board::RenderBoard(painter, m_pView->State(), board::ViewportFor(img.size()));
        painter.end();
        return img;
    }
    void Wheel(QPointF ptBoard, int nDelta) {
        const QPointF at =
            m_pView->FormOffset() +
            (ptBoard + QPointF(board::kViewOffsetX, board::kViewOffsetY)) * m_pView->FormScale();
        QWheelEvent wheel(at, m_pView->mapToGlobal(at), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pView.get(), &wheel);
    }
    // The state with one change made, shown as a lesson would show it.
    void Change(const std::function<void(board::BoardState&)>& change) {
        board::BoardState state = m_pView->State();
        change(state);
        m_pView->SetState(state);
    }

private slots:
    void initTestCase() { CatchMessages(); }
    void cleanup() { m_pView.reset(); }

    void freshAfterEveryChange_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("the form's own size") << QSize();
        QTest::newRow("1280x760, scaled") << QSize(1280, 760);
        QTest::newRow("1920x1000, scaled") << QSize(1920, 1000);
        QTest::newRow("1001x777, scaled by an uneven factor") << QSize(1001, 777);
    }
    void freshAfterEveryChange() {
        QFETCH(QSize, size);
        ShowFreshView();
        if (size.isValid()) {
            m_pView->resize(size);
            QTRY_COMPARE(m_pView->size(), size);
        }
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"a curve",
             [this] {
                 Type(IDC_FORMULA, "x*x-2");
                 Click(IDC_DRAW);
             }},
            {"a pan by the arrow key", [this] { QTest::keyClick(m_pView.get(), Qt::Key_Right); }},
            {"a pan up", [this] { QTest::keyClick(m_pView.get(), Qt::Key_Up); }},
            {"a zoom by the key", [this] { QTest::keyClick(m_pView.get(), Qt::Key_Plus); }},
            {"a wheel zoom off the centre", [this] { Wheel(QPointF(500.5, 120.5), -120); }},
            {"a second curve",
             [this] {
                 Type(IDC_FORMULA, "sin(x)");
                 Click(IDC_DRAW);
             }},
            {"undo", [this] { m_pView->OnCmdMsg(ID_EDIT_UNDO); }},
            {"redo", [this] { m_pView->OnCmdMsg(ID_EDIT_REDO); }},
            {"a curve of a parameter",
             [this] {
                 Change([](board::BoardState& s) {
                     s.Add(board::CurveObject{"a*x+1", board::Pen{board::kBlue, 0, 2}});
                 });
             }},
            {"a parameter's value",
             [this] { Change([](board::BoardState& s) { s.parameters.at(0).dValue = -0.5; }); }},
            {"a curve's colour",
             [this] {
                 Change([](board::BoardState& s) {
                     auto curve = std::get<board::CurveObject>(*s.scene.objects.back());
                     curve.pen.cr = board::kRed;
                     s.scene.objects.back() = std::make_shared<const board::SceneObject>(curve);
                 });
             }},
            {"the background",
             [this] { Change([](board::BoardState& s) { s.crBack = 0x303030; }); }},
            {"clearing", [this] { Click(IDC_CLEAR_BOARD); }},
        };
        QImage before = Shown();
        QCOMPARE(before, Fresh());
        for (const auto& [pName, step] : steps) {
            step();
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            const QImage shown = Shown();
            // Each step changes the picture, and the picture is the board's now.
            QVERIFY2(shown != before, pName);
            QVERIFY2(shown == Fresh(), pName);
            // Shown again without a change: the same picture.
            QVERIFY2(Shown() == shown, pName);
            before = shown;
        }
    }
};

QTEST_MAIN(BoardShownTest)
#include "board_shown_test.moc"
