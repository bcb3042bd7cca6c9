// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher meets in a first lesson, through the real widgets: fields that always read back,
// a zoom that must be positive, axes that follow the mapping a curve is drawn with, texts that
// stay readable on a dark board, commands that say when they find nothing.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "board/geometry.h"
#include "platform/CDC.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"

#include <QtTest>

namespace board = calquor::board;
using boardtest::Rgb;
using namespace calquor::ids::view;
using boardtest::At;
using boardtest::CountColour;

namespace {

// The cell of a text the board writes at (x, y) in its font.
QRect TextCell(const std::string& strText, int x, int y) {
    const platform::CDC dc;
    return QRect(QPoint(x, y), dc.GetTextExtent(QString::fromStdString(strText)));
}

} // namespace

class BoardClassroomTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

    void Plot(const QString& strFormula) {
        Type(IDC_FORMULA, strFormula);
        Click(IDC_DRAW);
    }

private slots:
    void initTestCase() { CatchMessages(); }
    void init() {
        platform::SetColorDialogHandler(nullptr);
        ShowFreshView();
    }
    void cleanup() { m_pView.reset(); }

    void calcYTellsWhatIsNotANumber_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y"); // shown afterwards
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("该点函数值不存在或超出范围");
        // Y stays as the new formula left it: empty.
        QTest::newRow("overflow") << "x*x"
                                  << "1e308"
                                  << "" << none;
        QTest::newRow("negative overflow") << "x*x*x"
                                           << "-1e200"
                                           << "" << none;
        QTest::newRow("largest number") << "x"
                                        << "1e308"
                                        << "1e308"
                                        << "";
        QTest::newRow("no value") << "sqrt(x)"
                                  << "-1"
                                  << ""
                                  << "输入错误!";
    }
    // "计算 Y" writes only finite numbers into Y: what has none is told, Y keeps what it shows, and
    // every command that reads the fields afterwards still works.
    void calcYTellsWhatIsNotANumber() {
        QFETCH(QString, formula);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, message);
        Type(IDC_FORMULA, formula);
        Type(IDC_VALUE_X, x);
        Click(IDC_CALC_Y);
        QCOMPARE(m_messages.join('|'), message);
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), y);
        QCOMPARE(platform::CountEvents(platform::Event::Beep), message.isEmpty() ? 1 : 0);
        m_messages.clear();
        Type(IDC_VALUE_X, "1");
        Plot("x*x-2");
        // The new formula emptied Y: the mark is the curve's own point at X.
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), QString());
        Click(IDC_MARK);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(m_pView->State().dValueY, -1.0);
    }

    void zoomMustBePositive_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << "-2"
                                  << "缩放倍数必须是正数";
        QTest::newRow("small negative") << "-0.001"
                                        << "缩放倍数必须是正数";
        QTest::newRow("zero") << "0"
                              << "缩放倍数不能为0，请输入一个非零的数。";
    }
    // A zoom that is not positive is refused at every command that reads it: the zoom in use is
    // kept and shown again, and nothing is drawn.
    void zoomMustBePositive() {
        QFETCH(QString, zoom);
        QFETCH(QString, message);
        const QImage axes = Board();
        for (int nCommand : {int(IDC_DRAW), int(IDC_MARK), int(IDC_CLEAR_BOARD)}) {
            m_messages.clear();
            Type(IDC_ZOOM, zoom);
            Click(nCommand);
            QCOMPARE(m_messages, QStringList{message});
            QCOMPARE(Edit(IDC_ZOOM)->text(), QStringLiteral("1"));
            QCOMPARE(m_pView->State().dZoom, 1.0);
            QCOMPARE(Board(), axes);
        }
    }

    void axesFollowTheMapping_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("command");
        QTest::newRow("plot at zoom 2") << "2" << int(IDC_DRAW);
        QTest::newRow("plot at zoom 0.5") << "0.5" << int(IDC_DRAW);
        QTest::newRow("mark at zoom 3") << "3" << int(IDC_MARK);
        QTest::newRow("plot at the same zoom") << "1" << int(IDC_DRAW);
    }
    // After the zoom changed, the axes are labelled for the new zoom and what was on the board
    // is plotted again for it: nothing is lost, unlike "清屏" followed by the same command.
    void axesFollowTheMapping() {
        QFETCH(QString, zoom);
        QFETCH(int, command);
        Plot("x*x-2");
        Type(IDC_ZOOM, zoom);
        Type(IDC_FORMULA, "sin(x)");
        Click(command);
        const QImage after = Board();
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(2));
        // The parabola's vertex (0, -2) where the new zoom puts it.
        const int nVertexRow = int(250 + 100 / zoom.toDouble());
        if (nVertexRow < board::kBoardHeight)
            QVERIFY(boardtest::HasColourNear(after, 350, nVertexRow,
                                             platform::ToQRgb(board::kBlue) & 0xFFFFFF));
        Click(IDC_CLEAR_BOARD);
        Click(command);
        QVERIFY(after != Board());
        QCOMPARE(m_messages, QStringList());
    }

    void textsOnDarkBoards_data() {
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("labels");   // colour of the axis numbers
        QTest::addColumn<quint32>("crossing"); // colour of the crossing texts
        QTest::newRow("black") << quint32(board::kBlack) << quint32(board::kWhite)
                               << quint32(board::kWhite);
        QTest::newRow("navy") << quint32(0x00800000) << quint32(board::kWhite)
                              << quint32(board::kWhite);
        QTest::newRow("white") << quint32(board::kWhite) << quint32(board::kBlack)
                               << quint32(0x00FF00FF);
        QTest::newRow("cream") << quint32(0x00C0F0FF) << quint32(board::kBlack)
                               << quint32(0x00FF00FF);
    }
    // On a dark background the axis numbers and the crossings' texts are white; on a light one
    // they keep their colours. Either way no text cell is left without its text.
    void textsOnDarkBoards() {
        QFETCH(quint32, background);
        QFETCH(quint32, labels);
        QFETCH(quint32, crossing);
        platform::SetColorDialogHandler(
            [&](QWidget*, platform::COLORREF, platform::COLORREF* pcrChosen) {
                *pcrChosen = background;
                return true;
            });
        Click(IDC_BACK_COLOR);
        QCOMPARE(At(Board(), 5, 5), Rgb(background));
        const board::AxesLayout layout = board::LayoutAxes(board::Mapping{1, 0, 0});
        for (const board::Label& label : layout.labels) {
            // Where the layout puts it, moved by a pixel or two to the exact place of its value.
            const QRect rc = TextCell(label.strText, label.nX, label.nY)
                                 .adjusted(-6, -4, 6, 4)
                                 .intersected(Board().rect());
            // White letters are thin strokes on a dark board: light pixels, if not all pure white.
            const QImage img = Board();
            int nInk = CountColour(img, rc, Rgb(labels));
            if (labels == board::kWhite)
                for (int y = rc.top(); y <= rc.bottom(); ++y)
                    for (int x = rc.left(); x <= rc.right(); ++x)
                        if (qGray(img.pixel(x, y)) > 150) ++nInk;
            QVERIFY2(nInk > 0, label.strText.c_str());
        }

        Type(IDC_FORMULA, "0");
        Click(IDC_SAVE_FUNCTION);
        Plot("x*x-2");
        Click(IDC_INTERSECT);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(int(m_pView->State().crossings.size()), 2);
        for (int i = 0; i < 2; ++i) {
            const board::MarkLayout mark =
                board::LayoutMark(m_pView->State().crossings[i], 0, board::Mapping{1, 0, 0});
            const QRect rc =
                TextCell(mark.strText, mark.nTextX, mark.nTextY).adjusted(-40, -20, 40, 20);
            const QImage img = Board();
            int nInk = CountColour(img, rc, Rgb(crossing));
            if (crossing == board::kWhite)
                for (int y = rc.top(); y <= rc.bottom(); ++y)
                    for (int x = rc.left(); x <= rc.right(); ++x)
                        if (qGray(img.pixel(x, y)) > 150) ++nInk;
            QVERIFY(nInk > 10);
            // On a dark board the text has no white box: its cell is the board's colour around
            // the letters.
            if (crossing == board::kWhite)
                QVERIFY(CountColour(Board(), rc, Rgb(background)) > rc.width() * rc.height() / 2);
        }
    }
};

QTEST_MAIN(BoardClassroomTest)
#include "board_classroom_test.moc"
