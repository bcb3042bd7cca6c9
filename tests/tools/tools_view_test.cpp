// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing sheet through the real board view: mouse events on the view, the dialogs answered
// through their widgets, the board's pixels and the clipboard read back.
#include "BoardTestKit.h"
#include "ModalAnswers.h"
#include "board/CVEKView.h"
#include "board/SceneRenderer.h"
#include "platform/CDC.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"
#include "tools/figures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

namespace board = calquor::board;
namespace tools = calquor::tools;
using boardtest::At;
using boardtest::CountColour;

namespace {

const QRgb kLineBlue = platform::ToQRgb(board::kBlue) & 0xFFFFFF;
const QRgb kWhiteRgb = 0xFFFFFF;
constexpr platform::COLORREF kYellow = 0x0000FFFF;
// The read-out's place on the board: left out where whole pictures are compared.
const QRect kReadOutArea(500, 418, 206, 24);

// Board pixel of a view point.
QPoint B(const QPoint& ptView) {
    return ptView - QPoint(board::kViewOffsetX, board::kViewOffsetY);
}

// The board with the read-out's corner painted over, for comparing pictures.
QImage Masked(const QImage& img) {
    QImage out = img.copy();
    platform::CDC dc(&out);
    dc.FillSolidRect(kReadOutArea.left(), kReadOutArea.top(), kReadOutArea.right() + 1,
                     kReadOutArea.bottom() + 1, 0);
    return out;
}

void TypeField(QWidget* pDlg, int nId, const QString& str) {
    auto* pEdit = pDlg->findChild<QLineEdit*>(QString::number(nId));
    QVERIFY2(pEdit, qPrintable(QString::number(nId)));
    boardtest::TypeInto(pEdit, QString());
    // Chinese comes from the input method in one piece, not as key presses.
    for (const QChar ch : str) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(pEdit, ch.toLatin1());
        else
            pEdit->insert(QString(ch));
    }
}

void Press(QWidget* pDlg, int nId) {
    auto* pButton = pDlg->findChild<QPushButton*>(QString::number(nId));
    QVERIFY2(pButton, qPrintable(QString::number(nId)));
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// A click on a radio button's round mark.
void ClickRadio(QWidget* pDlg, int nId) {
    QWidget* pRadio = pDlg->findChild<QWidget*>(QString::number(nId));
    QVERIFY2(pRadio, qPrintable(QString::number(nId)));
    QTest::mouseClick(pRadio, Qt::LeftButton, {}, QPoint(7, pRadio->height() / 2));
}

// Two paintings of the same part of the board: the same size and nearly every pixel the same
// (a painting of a part may smooth an edge pixel or set a label a pixel apart).
bool SamePicture(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    int nDifferent = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++nDifferent;
    return nDifferent <= a.width() * a.height() / 50;
}

QImage ClipboardImage() {
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

// A marker on the clipboard, so a capture that copies nothing is seen to leave it.
void MarkClipboard() {
    QImage marker(3, 3, QImage::Format_RGB32);
    marker.fill(0xFF123456);
    QGuiApplication::clipboard()->setImage(marker);
}

} // namespace

class ToolsViewTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

private:
    QWidget* View() { return m_pView.get(); }

    // A drag with the left button through the given view points.
    void DragThrough(const QList<QPoint>& points) {
        QTest::mousePress(View(), Qt::LeftButton, {}, points.front());
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::mouseMove(View(), points[i]);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, points.back());
    }
    void DragFromTo(const QPoint& from, const QPoint& to) {
        // A few positions on the way, as a real mouse sends them.
        QList<QPoint> points{from};
        for (int i = 1; i <= 4; ++i)
            points << from + (to - from) * i / 4;
        DragThrough(points);
    }
    // The first press on a fresh board clears it; later tests start from there.
    void FirstClick() {
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(700, 40));
        QCOMPARE(m_pView->State().nFirstUse, 2);
    }
    // A cleared board in yellow.
    void YellowBoard() {
        platform::SetColorDialogHandler([](QWidget*, platform::COLORREF, platform::COLORREF* p) {
            *p = kYellow;
            return true;
        });
        FirstClick();
        Click(1064);
    }
    // A mouse move with no button held, as the window system sends it to the view.
    void HoverAt(const QPoint& pt) {
        QMouseEvent move(QEvent::MouseMove, pt, View()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(View(), &move);
    }
    // The world point of a view point at zoom 1 and no offset.
    static board::WorldPoint W(const QPoint& ptView) {
        return board::WorldPoint{(ptView.x() - board::kViewOffsetX - 350) * 0.02,
                                 (250 - (ptView.y() - board::kViewOffsetY)) * 0.02};
    }
    // The board as it would be painted with one more object on the objects it had before.
    QImage WithObject(const board::Scene& before, board::SceneObject object) {
        board::BoardState expected = m_pView->State();
        expected.scene = before;
        expected.scene.Add(std::move(object));
        return board::RenderBoardImage(expected);
    }
    board::FigureObject Figure(board::FigureObject::Kind kind, board::WorldPoint p0,
                               board::WorldPoint p1) {
        board::FigureObject figure;
        figure.kind = kind;
        figure.p0 = p0;
        figure.p1 = p1;
        figure.pen = board::Pen{m_pView->State().crLine, 0, 1};
        return figure;
    }

private slots:
    void initTestCase() { CatchMessages(); }
    void init() { ShowFreshView(); }
    void cleanup() {
        m_pView.reset();
        platform::SetColorDialogHandler(nullptr);
    }

    // Choosing a tool on a fresh board: the first press clears the board and chooses no tool,
    // so that drag draws nothing.
    void firstPressClearsAndChoosesNoTool() {
        Click(1095);
        QCOMPARE(m_pView->Tool(), 1);
        DragFromTo(QPoint(100, 100), QPoint(300, 200));
        QCOMPARE(m_pView->Tool(), 0);
        QCOMPARE(At(Board(), 600, 100), kWhiteRgb);
        QCOMPARE(CountColour(Board(), QRect(60, 100, 200, 100), kLineBlue), 0);
        // The axes are there.
        QVERIFY(CountColour(Board(), QRect(0, 250, 706, 1),
                            platform::ToQRgb(board::kAxisBlue) & 0xFFFFFF) > 100);
    }

    void figures_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("kind");  // 0 line, 1 rectangle, 2 ellipse box, 3 centre mark only
        QTest::addColumn<QRect>("box"); // left, top, right, bottom in view points
        QTest::newRow("line") << 1095 << QPoint(100, 100) << QPoint(300, 200) << 0
                              << QRect(QPoint(100, 100), QPoint(300, 200));
        QTest::newRow("rectangle up-left") << 1096 << QPoint(300, 300) << QPoint(150, 200) << 1
                                           << QRect(QPoint(300, 300), QPoint(150, 200));
        // The side follows the horizontal distance only: dragged left, the square grows upward.
        QTest::newRow("square up-left") << 1104 << QPoint(400, 300) << QPoint(360, 420) << 1
                                        << QRect(QPoint(400, 300), QPoint(360, 260));
        QTest::newRow("circle") << 1097 << QPoint(400, 250) << QPoint(450, 60) << 2
                                << QRect(QPoint(350, 200), QPoint(450, 300));
        QTest::newRow("circle of radius 0") << 1097 << QPoint(400, 250) << QPoint(400, 350) << 3
                                            << QRect(QPoint(400, 250), QPoint(400, 250));
        QTest::newRow("ellipse") << 1099 << QPoint(400, 250) << QPoint(480, 300) << 2
                                 << QRect(QPoint(320, 200), QPoint(480, 300));
    }
    // Each figure tool dragged over the board leaves exactly its last figure, in the line colour
    // (no trail of the band); circle and ellipse keep their centre marked.
    void figures() {
        QFETCH(int, command);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, kind);
        QFETCH(QRect, box);
        FirstClick();
        const QImage before = Board().copy();
        const board::Scene sceneBefore = m_pView->State().scene;
        Click(command);
        DragFromTo(from, to);
        QCOMPARE(m_pView->Tool(), tools::ToolOfCommand(command));
        // Exactly the last figure, in world coordinates, with the line pen: no trail of the band.
        const board::FigureObject::Kind kinds[] = {
            board::FigureObject::Segment, board::FigureObject::Rectangle,
            board::FigureObject::Ellipse, board::FigureObject::Ellipse};
        board::FigureObject::Kind figureKind = kinds[kind];
        if (command == 1104) figureKind = board::FigureObject::Square;
        if (command == 1097) figureKind = board::FigureObject::Circle;
        const QImage expected =
            WithObject(sceneBefore, Figure(figureKind, W(box.topLeft()), W(box.bottomRight())));
        QCOMPARE(m_pView->State().scene.objects.size(), sceneBefore.objects.size() + 1);
        QVERIFY(Board() == expected);
        // The figure shows in the line colour where it passes.
        if (kind < 3) QVERIFY(CountColour(Board(), Board().rect(), kLineBlue) > 20);
        // Undo goes back to the board before the figure; redo brings it back.
        m_pView->OnCmdMsg(57643);
        QVERIFY(Board() == before);
        m_pView->OnCmdMsg(57644);
        QVERIFY(Board() == expected);
    }

    // Over a coloured background and over an earlier figure the band's figure keeps the line
    // colour: the figure is drawn once more when the drag ends.
    void figureKeepsTheLineColourOnColour() {
        YellowBoard();
        Click(1095);
        DragFromTo(QPoint(100, 200), QPoint(300, 200));
        DragFromTo(QPoint(200, 100), QPoint(200, 300));
        for (const QPoint& pt : {QPoint(150, 200), QPoint(200, 150), QPoint(200, 200)})
            QCOMPARE(At(Board(), B(pt).x(), B(pt).y()), kLineBlue);
    }

    void bandOutlineCoversTheFigure_data() {
        QTest::addColumn<int>("kind");  // 0 segment, 1 rectangle, 2 ellipse
        QTest::addColumn<QRect>("box"); // left, top, right, bottom
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        const QRect boxes[] = {
            QRect(QPoint(20, 30), QPoint(680, 420)), QRect(QPoint(300, 200), QPoint(310, 340)),
            QRect(QPoint(400, 100), QPoint(100, 101)), QRect(QPoint(350, 250), QPoint(351, 250)),
            QRect(QPoint(-300, -200), QPoint(1000, 700))};
        for (int kind : {0, 1, 2})
            for (int i = 0; i < int(std::size(boxes)); ++i)
                for (int width : {1, 4, 10})
                    for (int style : {platform::PS_SOLID, platform::PS_DOT})
                        QTest::addRow("kind %d box %d pen %d style %d", kind, i, width, style)
                            << kind << boxes[i] << width << style;
    }
    // A rubber band shows again only where its figures can lie: every pixel a figure changes
    // lies in the figure's outline rectangles.
    void bandOutlineCoversTheFigure() {
        QFETCH(int, kind);
        QFETCH(QRect, box);
        QFETCH(int, width);
        QFETCH(int, style);
        QImage img(board::kBoardWidth, board::kBoardHeight, QImage::Format_RGB32);
        img.fill(0xFFFFFFFF);
        platform::CDC dc(&img);
        dc.SelectPen(style, width, board::kBlack);
        dc.SelectBrush(platform::CBrush::Hollow());
        const tools::Box b{box.left(), box.top(), box.right(), box.bottom()};
        std::vector<tools::Box> outline;
        if (kind == 0) {
            dc.MoveTo(b.nLeft, b.nTop);
            dc.LineTo(b.nRight, b.nBottom);
            outline = tools::SegmentOutline(b, width);
        } else if (kind == 1) {
            dc.Rectangle(b.nLeft, b.nTop, b.nRight, b.nBottom);
            outline = tools::RectangleOutline(b, width);
        } else {
            dc.Ellipse(b.nLeft, b.nTop, b.nRight, b.nBottom);
            outline = tools::EllipseOutline(b, width);
        }
        QRegion rgn;
        int nArea = 0;
        for (const tools::Box& o : outline) {
            rgn += QRect(o.nLeft, o.nTop, o.Width(), o.Height());
            nArea += o.Width() * o.Height();
        }
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (At(img, x, y) != kWhiteRgb)
                    QVERIFY2(rgn.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        // A large ellipse's outline is a small part of its box.
        if (kind == 2 && box.width() > 600) QVERIFY(nArea < box.width() * box.height() / 3);
    }

    // Free-hand follows the mouse from the press point through every position, as a stroke of
    // world points; a click without moving draws nothing.
    void freeHand() {
        FirstClick();
        const QImage before = Board().copy();
        const board::Scene sceneBefore = m_pView->State().scene;
        Click(1098);
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(Board() == before);
        const QList<QPoint> path{{100, 100}, {120, 110}, {150, 160}, {150, 200}};
        DragThrough(path);
        board::StrokeObject stroke;
        for (const QPoint& pt : path)
            stroke.points.push_back(W(pt));
        stroke.pen = board::Pen{m_pView->State().crLine, 0, 1};
        QVERIFY(Board() == WithObject(sceneBefore, stroke));
        QVERIFY(CountColour(Board(), QRect(B({150, 170}), QSize(1, 20)), kLineBlue) > 10);
    }

    // The eraser erases to the board's own colour: on a yellow board a stroke across a line
    // leaves yellow, never white; choosing "大" in the size list while the line tool is chosen
    // switches to the eraser with a width of 10.
    void eraserOnYellow() {
        YellowBoard();
        Click(1095);
        DragFromTo(QPoint(200, 100), QPoint(200, 200));
        QVERIFY(CountColour(Board(), QRect(B({200, 145}), QSize(1, 10)), kLineBlue) == 10);
        auto* pSizes = qobject_cast<QComboBox*>(m_pView->Control(1110));
        pSizes->showPopup();
        QAbstractItemView* pList = pSizes->view();
        const QModelIndex big = pList->model()->index(pSizes->findText(QStringLiteral("大")), 0);
        QTRY_VERIFY(pList->isVisible());
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualRect(big).center());
        QCOMPARE(m_pView->Tool(), 6);
        DragFromTo(QPoint(100, 150), QPoint(300, 150));
        // Across the stroke: the line is gone for ten pixels, yellow there, and no white.
        const QRgb yellow = platform::ToQRgb(kYellow) & 0xFFFFFF;
        QCOMPARE(CountColour(Board(), QRect(B({200, 145}), QSize(1, 10)), kLineBlue), 0);
        QVERIFY(CountColour(Board(), QRect(B({200, 130}), QSize(1, 10)), kLineBlue) > 5);
        QVERIFY(CountColour(Board(), QRect(B({200, 160}), QSize(1, 10)), kLineBlue) > 5);
        QCOMPARE(At(Board(), B({200, 150}).x(), B({200, 150}).y()), yellow);
        QCOMPARE(CountColour(Board(), Board().rect(), kWhiteRgb), 0);
        const auto* pStroke =
            std::get_if<board::StrokeObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pStroke && pStroke->bEraser);
        QCOMPARE(pStroke->pen.nWidth, 10);
    }

    void eraserWidthFromTypedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("whole number") << "7" << 7;
        QTest::newRow("too wide") << "80" << 5;
        QTest::newRow("words") << "很大" << 5;
    }
    // A typed size that is none of the four is a width in pixels from 1 to 50, otherwise "中".
    void eraserWidthFromTypedText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        YellowBoard();
        Click(1102);
        auto* pSizes = qobject_cast<QComboBox*>(m_pView->Control(1110));
        pSizes->setEditText(text);
        DragFromTo(QPoint(100, 150), QPoint(300, 150));
        const auto* pStroke =
            std::get_if<board::StrokeObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pStroke && pStroke->bEraser);
        QCOMPARE(pStroke->pen.nWidth, width);
        QCOMPARE(pSizes->count(), 4);
    }

    // The point tool puts a small round point at the release position; undo takes it away.
    void pointAtRelease() {
        FirstClick();
        const QImage before = Board().copy();
        const board::Scene sceneBefore = m_pView->State().scene;
        Click(1103);
        DragFromTo(QPoint(150, 150), QPoint(200, 180));
        const QImage expected = WithObject(
            sceneBefore, Figure(board::FigureObject::Point, W({200, 180}), W({200, 180})));
        QVERIFY(Board() == expected);
        QCOMPARE(At(Board(), B({200, 180}).x(), B({200, 180}).y()), kLineBlue);
        m_pView->OnCmdMsg(57643);
        QVERIFY(Board() == before);
    }

    // A click with no tool chosen saves a snapshot: undo then shows the same picture.
    void clickWithoutToolSaves() {
        FirstClick();
        Click(1095);
        DragFromTo(QPoint(100, 100), QPoint(300, 200));
        const QImage withLine = Board().copy();
        Click(1058 /* 清屏: no tool */);
        QCOMPARE(m_pView->Tool(), 0);
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(600, 300));
        m_pView->OnCmdMsg(57643);
        QVERIFY(Masked(Board()) != Masked(withLine));
        QCOMPARE(CountColour(Board(), QRect(60, 100, 200, 100), kLineBlue), 0);
    }

    // Undo or any command in the middle of a drag takes the band off first, so no band ever
    // reaches a snapshot.
    void commandDuringDragCancelsIt() {
        FirstClick();
        const QImage before = Board().copy();
        Click(1096);
        QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(View(), QPoint(200, 200));
        QTest::mouseMove(View(), QPoint(250, 220));
        m_pView->OnCmdMsg(32795); // F5
        QCOMPARE(int(m_pView->IsDragging()), 0);
        QTest::mouseMove(View(), QPoint(300, 260));
        QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(300, 260));
        QVERIFY(Masked(Board()) == Masked(before));
        m_pView->OnCmdMsg(57643);
        QVERIFY(Masked(Board()) == Masked(before));
    }

    // The read-out under the mouse: at zoom 2 the world origin and (2, 2), right-aligned in
    // eight characters, written in its colour on white.
    void readOut() {
        Type(1056, QStringLiteral("2"));
        const QRgb crReadOut = platform::ToQRgb(tools::kReadOutColour) & 0xFFFFFF;
        for (auto [pt, psz] : {std::pair{QPoint(394, 253), " 位置: (   0.000,   0.000)   "},
                               std::pair{QPoint(444, 203), " 位置: (   2.000,   2.000)   "}}) {
            HoverAt(pt);
            QCOMPARE(m_pView->ReadOutText(), QString::fromUtf8(psz));
            // Shown over the board in its corner, in its colour; never part of the board.
            const QImage shown = m_pView->ShownImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(CountColour(shown, QRect(516, 424, 190, 16), crReadOut) > 30, psz);
            QCOMPARE(CountColour(Board(), Board().rect(), crReadOut), 0);
        }
        // A zoom being typed is no number yet: the read-out keeps the last one, without a box.
        Type(1056, QStringLiteral("-"));
        HoverAt(QPoint(300, 300));
        QVERIFY(m_messages.isEmpty());
    }

    void preciseFigures_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("values"); // edit id, text, edit id, text...
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("kind");  // 0 line, 1 rectangle, 2 ellipse, 3 point
        QTest::addColumn<QRect>("box"); // board pixels: left, top, right, bottom
        QTest::newRow("point") << 1114 << QStringList{"1115", "0", "1116", "0"} << 1118 << 3
                               << QRect(QPoint(349, 248), QPoint(353, 252));
        QTest::newRow("line") << 1115
                              << QStringList{"1119", "1", "1120", "1", "1123", "3", "1124", "2"}
                              << 1121 << 0 << QRect(QPoint(400, 200), QPoint(500, 150));
        QTest::newRow("square") << 1116 << QStringList{"1141", "2", "1139", "0", "1140", "0"}
                                << 1142 << 1 << QRect(QPoint(300, 200), QPoint(400, 300));
        QTest::newRow("rectangle")
            << 1117 << QStringList{"1133", "3", "1134", "-1", "1135", "-1", "1136", "2"} << 1137
            << 1 << QRect(QPoint(500, 300), QPoint(300, 150));
        QTest::newRow("circle") << 1118 << QStringList{"1127", "-1", "1128", "1", "1129", "1"}
                                << 1130 << 2 << QRect(QPoint(450, 250), QPoint(350, 150));
        QTest::newRow("ellipse") << 1119
                                 << QStringList{"1146", "2", "1132", "1", "1144", "0", "1145", "0"}
                                 << 1147 << 2 << QRect(QPoint(250, 200), QPoint(450, 300));
    }
    // Each precise figure from its dialog: drawn once on the board at the design's pixels with
    // the figure pen (the point with a thin solid ring), and the tool is left as it was.
    void preciseFigures() {
        QFETCH(int, command);
        QFETCH(QStringList, values);
        QFETCH(int, ok);
        QFETCH(int, kind);
        QFETCH(QRect, box);
        FirstClick();
        Click(1097);
        const board::Scene sceneBefore = m_pView->State().scene;
        ModalAnswers answers;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                TypeField(pDlg, values[i].toInt(), values[i + 1]);
            Press(pDlg, ok);
        });
        Click(command);
        QVERIFY(answers.AllAnswered());
        // The figure at the world points of the design's pixels (the point at its centre).
        const auto world = [](const QPoint& pt) {
            return board::WorldPoint{(pt.x() - 350) * 0.02, (250 - pt.y()) * 0.02};
        };
        board::FigureObject::Kind figureKind = board::FigureObject::Point;
        switch (command) {
        case 1115:
            figureKind = board::FigureObject::Segment;
            break;
        case 1116:
            figureKind = board::FigureObject::Square;
            break;
        case 1117:
            figureKind = board::FigureObject::Rectangle;
            break;
        case 1118:
            figureKind = board::FigureObject::Circle;
            break;
        case 1119:
            figureKind = board::FigureObject::Ellipse;
            break;
        default:
            break;
        }
        board::FigureObject figure =
            kind == 3 ? Figure(figureKind, world(box.center() - QPoint(1, 0)),
                               world(box.center() - QPoint(1, 0)))
                      : Figure(figureKind, world(box.topLeft()), world(box.bottomRight()));
        const auto* pAdded =
            std::get_if<board::FigureObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pAdded);
        QCOMPARE(pAdded->kind, figure.kind);
        // The corners may come in the other order; the figure is the same.
        const board::WorldRect rcAdded = board::BoundingBox(board::SceneObject(*pAdded));
        const board::WorldRect rcExpected = board::BoundingBox(board::SceneObject(figure));
        QVERIFY(std::fabs(rcAdded.dLeft - rcExpected.dLeft) < 1e-9 &&
                std::fabs(rcAdded.dRight - rcExpected.dRight) < 1e-9 &&
                std::fabs(rcAdded.dTop - rcExpected.dTop) < 1e-9 &&
                std::fabs(rcAdded.dBottom - rcExpected.dBottom) < 1e-9);
        QVERIFY(Board() == WithObject(sceneBefore, *pAdded));
        QVERIFY(CountColour(Board(), Board().rect(), kLineBlue) > (kind == 3 ? 4 : 50));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_pView->Tool(), 3);
    }

    // A segment from (1, 1) to (3, 2): the line dialog then opens with its start at (3, 2).
    void lineDialogStartsAtTheLastEnd() {
        ModalAnswers answers;
        answers.Expect<CPreciseDlg>([](QWidget* pDlg) {
            TypeField(pDlg, 1119, "1");
            TypeField(pDlg, 1120, "1");
            TypeField(pDlg, 1123, "3");
            TypeField(pDlg, 1124, "2");
            Press(pDlg, 1121);
        });
        QString strX1, strY1;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            strX1 = pDlg->findChild<QLineEdit*>("1119")->text();
            strY1 = pDlg->findChild<QLineEdit*>("1120")->text();
            Press(pDlg, 1122);
        });
        Click(1115);
        Click(1115);
        QCOMPARE(strX1, QStringLiteral("3"));
        QCOMPARE(strY1, QStringLiteral("2"));
    }

    // Letters in the circle's radius keep the dialog open at that field with the message;
    // a radius of 1e300 or a point at 1e20 is not drawn, and the user is told.
    void preciseFaultsDrawNothing() {
        FirstClick();
        const QImage before = Board().copy();
        ModalAnswers answers;
        bool bStayedOpen = false;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            TypeField(pDlg, 1127, "abc");
            Press(pDlg, 1130);
            bStayedOpen =
                pDlg->isVisible() && pDlg->focusWidget() == pDlg->findChild<QLineEdit*>("1127");
            Press(pDlg, 1131);
        });
        Click(1118);
        QVERIFY(bStayedOpen);
        QCOMPARE(m_messages, QStringList{QStringLiteral("请键入一个数。")});
        QVERIFY(Board() == before);

        m_messages.clear();
        answers.Expect<CPreciseDlg>([](QWidget* pDlg) {
            TypeField(pDlg, 1127, "1e300");
            Press(pDlg, 1130);
        });
        Click(1118);
        answers.Expect<CPreciseDlg>([](QWidget* pDlg) {
            TypeField(pDlg, 1115, "1e20");
            Press(pDlg, 1118);
        });
        Click(1114);
        QVERIFY(answers.AllAnswered());
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(Board() == before);
        // Esc after a confirmed showing draws nothing either.
        answers.Expect<CPreciseDlg>([](QWidget* pDlg) { QTest::keyClick(pDlg, Qt::Key_Escape); });
        Click(1114);
        QVERIFY(Board() == before);
    }

    void conics_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("ok");
        QTest::addColumn<QList<QPoint>>("drawn"); // board pixels in the line colour
        QTest::addColumn<QRect>("empty");         // no line colour in here
        QTest::addColumn<int>("messages");
        QTest::newRow("parabola Y²=2X")
            << 1107 << QStringList{"1149", "1"} << 1155 << 1150
            << QList<QPoint>{{450, 150}, {450, 350}} << QRect(0, 0, 347, 442) << 0;
        QTest::newRow("parabola P2 = 0") << 1107 << QStringList{"1153", "0"} << 1156 << 1150
                                         << QList<QPoint>{} << QRect(0, 0, 706, 442) << 1;
        QTest::newRow("hyperbola a = b = 1")
            << 1108 << QStringList{"1161", "1", "1162", "1"} << 1164 << 1159
            << QList<QPoint>{{300, 250}, {400, 250}} << QRect(304, 0, 93, 442) << 0;
    }
    // The conics at the design's examples, with the dotted axes through the board centre; a
    // conic with nothing on the board says so.
    void conics() {
        QFETCH(int, command);
        QFETCH(QStringList, values);
        QFETCH(int, radio);
        QFETCH(int, ok);
        QFETCH(QList<QPoint>, drawn);
        QFETCH(QRect, empty);
        QFETCH(int, messages);
        FirstClick();
        ModalAnswers answers;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            ClickRadio(pDlg, radio);
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                TypeField(pDlg, values[i].toInt(), values[i + 1]);
            Press(pDlg, ok);
        });
        Click(command);
        for (const QPoint& pt : drawn)
            QVERIFY2(boardtest::HasColourNear(Board(), pt.x(), pt.y(), kLineBlue),
                     qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
        // Nothing of the line colour there but where the dotted axes cross their own dots.
        const int nOnAxes =
            CountColour(Board(), QRect(0, 249, 706, 3).intersected(empty), kLineBlue) +
            CountColour(Board(), QRect(349, 0, 3, 442).intersected(empty), kLineBlue);
        QCOMPARE(CountColour(Board(), empty, kLineBlue) - nOnAxes, 0);
        QCOMPARE(m_messages.size(), messages);
        QCOMPARE(At(Board(), 1, 250), platform::ToQRgb(tools::kConicAxisColour) & 0xFFFFFF);
    }

    // Each dialog writes its labels in its own colour, also under the board view's style sheet.
    void preciseDialogColours() {
        const std::pair<CPreciseDlg*, platform::COLORREF> dialogs[] = {
            {m_pView->PreciseDialog(1114), 0x00FF00FF}, {m_pView->PreciseDialog(1115), 0x00004000},
            {m_pView->PreciseDialog(1116), 0x00FF0000}, {m_pView->PreciseDialog(1117), 0x000000FF},
            {m_pView->PreciseDialog(1118), 0x00004080}, {m_pView->PreciseDialog(1119), 0x00A00000},
            {m_pView->PreciseDialog(1107), 0x00FF00FF}, {m_pView->PreciseDialog(1108), 0x00FF00FF}};
        for (auto [pDlg, cr] : dialogs) {
            pDlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(pDlg));
            const QImage img = pDlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
            pDlg->hide();
            // Glyph cores in the colour itself, give or take the smoothing of their edges.
            const QColor want = platform::ColorFromRef(cr);
            int nNear = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (std::abs(c.red() - want.red()) < 24 &&
                        std::abs(c.green() - want.green()) < 24 &&
                        std::abs(c.blue() - want.blue()) < 24)
                        ++nNear;
                }
            QVERIFY2(nNear > 20, qPrintable(pDlg->windowTitle()));
        }
    }

    // The equations are written as in the textbook: squares, a multiplication dot, minus signs
    // and fractions with a slash, each whole on its label.
    void preciseDialogEquations() {
        const std::pair<CPreciseDlg*, QStringList> dialogs[] = {
            {m_pView->PreciseDialog(1118), {QStringLiteral("(X−x)² + (Y−y)² = R²")}},
            {m_pView->PreciseDialog(1119), {QStringLiteral("(X−x)²/a² + (Y−y)²/b² = 1")}},
            {m_pView->PreciseDialog(1107),
             {QStringLiteral(" Y² = 2·P1·X    （焦点在 X 轴）"),
              QStringLiteral(" X² = 2·P2·Y    （焦点在 Y 轴）")}},
            {m_pView->PreciseDialog(1108),
             {QStringLiteral("X²/a² − Y²/b² = 1"), QStringLiteral("Y²/a² − X²/b² = 1")}}};
        for (const auto& [pDlg, equations] : dialogs) {
            pDlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(pDlg));
            QStringList texts;
            for (const QLabel* pLabel : pDlg->findChildren<QLabel*>()) {
                texts << pLabel->text();
                QVERIFY2(pLabel->width() >= pLabel->sizeHint().width() - 1,
                         qPrintable(pLabel->text()));
            }
            for (const QRadioButton* pRadio : pDlg->findChildren<QRadioButton*>())
                texts << pRadio->text();
            pDlg->hide();
            for (const QString& strEquation : equations)
                QVERIFY2(texts.contains(strEquation), qPrintable(strEquation));
            for (const QString& strText : texts)
                QVERIFY2(!strText.contains(QLatin1Char('^')) &&
                             !strText.contains(QStringLiteral("-----")),
                         qPrintable(strText));
        }
    }

    // The parabola's radios enable the field of their own equation.
    void parabolaRadiosEnableTheirField() {
        bool bP1 = false, bP2 = true;
        ModalAnswers answers;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            ClickRadio(pDlg, 1156);
            bP1 = pDlg->findChild<QWidget*>("1149")->isEnabled();
            bP2 = pDlg->findChild<QWidget*>("1153")->isEnabled();
            Press(pDlg, 1151);
        });
        Click(1107);
        QVERIFY(!bP1);
        QVERIFY(bP2);
    }

    // Right-click, "文字": the forced font dialog first (only on the first placement), then the
    // text dialog with the world point of the right-click; the text in the chosen colour at
    // (bx + 1, by + 2). The next "文字" arms the left click, which opens only the text dialog.
    void textPlacement() {
        FirstClick();
        QTest::mousePress(View(), Qt::RightButton, {}, QPoint(394, 253));
        QTest::mouseRelease(View(), Qt::RightButton, {}, QPoint(394, 253));
        QCOMPARE(int(m_pView->HasRightClickPoint()), 1);
        ModalAnswers answers;
        answers.Expect<QFontDialog>([](QWidget* pDlg) {
            auto* pColour = pDlg->findChild<QComboBox*>("FontColour");
            QVERIFY(pColour);
            QCOMPARE(pColour->currentText(), QStringLiteral("黑色"));
            pColour->setCurrentIndex(pColour->findText(QStringLiteral("红色")));
            qobject_cast<QDialog*>(pDlg)->accept();
        });
        QString strX, strY;
        answers.Expect<CTextDlg>([&](QWidget* pDlg) {
            strX = pDlg->findChild<QLineEdit*>("1102")->text();
            strY = pDlg->findChild<QLineEdit*>("1103")->text();
            TypeField(pDlg, 1104, QStringLiteral("ABC"));
            Press(pDlg, 1107);
        });
        m_pView->OnCmdMsg(1100);
        QCOMPARE(answers.m_opened, (QStringList{"QFontDialog", "CTextDlg"}));
        QVERIFY(answers.AllAnswered());
        QCOMPARE(strX, QStringLiteral("0"));
        QCOMPARE(strY, QStringLiteral("0"));
        QCOMPARE(int(m_pView->HasRightClickPoint()), 0);
        QCOMPARE(m_pView->State().crText, platform::RGB(255, 0, 0));
        // "ABC" in the chosen colour, anchored at the world point (0, 0), its top left at
        // (351, 252).
        {
            const auto* pText =
                std::get_if<board::TextObject>(m_pView->State().scene.objects.back().get());
            QVERIFY(pText);
            QCOMPARE(pText->strText, std::string("ABC"));
            QCOMPARE(pText->at, (board::WorldPoint{0, 0}));
            const QRect rc(QPoint(351, 252), QFontMetrics(m_pView->TextFont()).size(0, "ABC"));
            QVERIFY(CountColour(Board(), rc, 0x0000FF) == 0);
            QVERIFY(CountColour(Board(), rc, 0xFF0000) > 5);
            QCOMPARE(CountColour(Board(), QRect(340, 230, 11, 22), 0xFF0000), 0);
        }

        // Now "文字" arms the left click; the release places the text, with no font dialog.
        m_pView->OnCmdMsg(1100);
        QCOMPARE(m_pView->Tool(), 9);
        answers.m_opened.clear();
        answers.Expect<CTextDlg>([&](QWidget* pDlg) {
            strX = pDlg->findChild<QLineEdit*>("1102")->text();
            strY = pDlg->findChild<QLineEdit*>("1103")->text();
            TypeField(pDlg, 1104, QStringLiteral("数学"));
            Press(pDlg, 1107);
        });
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(444, 203));
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.m_opened, QStringList{"CTextDlg"});
        QCOMPARE(strX, QStringLiteral("1"));
        QCOMPARE(strY, QStringLiteral("1"));
        QCOMPARE(m_pView->Tool(), 0);
        QVERIFY(CountColour(Board(), QRect(401, 202, 30, 16), 0xFF0000) > 5);
    }

    // A cancelled placement keeps the right-clicked point; text drawn before any font was
    // confirmed is black; "字体" before the first text means no forced font dialog.
    void textCancelledAndBlackBeforeAnyFont() {
        FirstClick();
        QTest::mousePress(View(), Qt::RightButton, {}, QPoint(244, 153));
        QTest::mouseRelease(View(), Qt::RightButton, {}, QPoint(244, 153));
        ModalAnswers answers;
        answers.Expect<QFontDialog>([](QWidget* pDlg) { qobject_cast<QDialog*>(pDlg)->reject(); });
        answers.Expect<CTextDlg>([](QWidget* pDlg) { Press(pDlg, 1106); });
        m_pView->OnCmdMsg(1100);
        QCOMPARE(int(m_pView->HasRightClickPoint()), 1);
        QString strX;
        answers.Expect<CTextDlg>([&](QWidget* pDlg) {
            strX = pDlg->findChild<QLineEdit*>("1102")->text();
            Press(pDlg, 1107);
        });
        m_pView->OnCmdMsg(1100);
        QVERIFY(answers.AllAnswered());
        QCOMPARE(strX, QStringLiteral("-3"));
        // "Calquor!" at (201, 152), black.
        QVERIFY(CountColour(Board(), QRect(201, 152, 50, 14), 0x000000) > 10);
        QCOMPARE(answers.m_opened, (QStringList{"QFontDialog", "CTextDlg", "CTextDlg"}));
    }

    void fontFirstMeansNoForcedFontDialog() {
        FirstClick();
        ModalAnswers answers;
        answers.Expect<QFontDialog>([](QWidget* pDlg) { qobject_cast<QDialog*>(pDlg)->reject(); });
        Click(1177);
        answers.Expect<CTextDlg>([](QWidget* pDlg) { Press(pDlg, 1106); });
        Click(1100);
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.m_opened, (QStringList{"QFontDialog", "CTextDlg"}));
    }

    // A text over 48 bytes (25 Chinese characters) is told once and the dialog stays open.
    void textLimitToldOnce() {
        board::BoardState state = m_pView->State();
        state.nFirstText = 2;
        m_pView->SetState(state);
        QTest::mousePress(View(), Qt::RightButton, {}, QPoint(200, 200));
        QTest::mouseRelease(View(), Qt::RightButton, {}, QPoint(200, 200));
        ModalAnswers answers;
        bool bStayedOpen = false;
        answers.Expect<CTextDlg>([&](QWidget* pDlg) {
            TypeField(pDlg, 1104, QString(25, QChar(0x4E2D)));
            Press(pDlg, 1107);
            bStayedOpen = pDlg->isVisible();
            TypeField(pDlg, 1104, QString(24, QChar(0x4E2D)));
            Press(pDlg, 1107);
        });
        m_pView->OnCmdMsg(1100);
        QVERIFY(bStayedOpen);
        QCOMPARE(m_messages, QStringList{QStringLiteral("“请填入不多于48个的字符。”")});
        QCOMPARE(m_pView->TextDialog().m_strText, QString(24, QChar(0x4E2D)));
    }

    // The region dragged with the capture tool: the inside of the dotted frame goes to the
    // clipboard, the band is gone, the tool is none again, and the user is told.
    void captureRegionByMouse() {
        FirstClick();
        Click(1095);
        DragFromTo(QPoint(120, 60), QPoint(280, 140));
        const QImage before = Board().copy();
        m_pView->OnCmdMsg(32784);
        QCOMPARE(m_pView->Tool(), 10);
        // The band is shown over the board while dragged, in every mode.
        QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(300, 150));
        QTest::mouseMove(View(), QPoint(200, 100));
        QTest::mouseMove(View(), QPoint(100, 50));
        QCOMPARE(m_pView->Overlay().objects.size(), std::size_t(1));
        QVERIFY(Board() == before);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(100, 50));
        QVERIFY(m_pView->Overlay().objects.empty());
        // The inside of the frame, painted at the screen's resolution (here the board's own).
        QVERIFY(SamePicture(ClipboardImage(), Board().copy(QRect(57, 48, 198, 98))));
        QVERIFY(Board() == before);
        QCOMPARE(m_pView->Tool(), 0);
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("已经把矩形区域内的图象复制到剪贴板上了！")});
        // Under three pixels across nothing is copied, and the user hears why.
        MarkClipboard();
        m_messages.clear();
        m_pView->OnCmdMsg(32784);
        DragFromTo(QPoint(100, 50), QPoint(102, 150));
        QCOMPARE(ClipboardImage().size(), QSize(3, 3));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_messages.front().contains(QStringLiteral("已经")));
    }

    void capturePrecise_data() {
        QTest::addColumn<QStringList>("values"); // X1, Y1, X2, Y2
        QTest::addColumn<QRect>("copied");       // empty: nothing copied
        QTest::newRow("design's example")
            << QStringList{"1", "1", "-1", "-1"} << QRect(300, 200, 100, 100);
        QTest::newRow("beyond the board")
            << QStringList{"6", "-3", "9", "-9"} << QRect(650, 400, 56, 42);
        QTest::newRow("wholly outside") << QStringList{"20", "20", "30", "30"} << QRect();
    }
    // The typed region: clipped to the board, copied without a message; empty once clipped:
    // nothing copied and the user is told.
    void capturePrecise() {
        QFETCH(QStringList, values);
        QFETCH(QRect, copied);
        FirstClick();
        MarkClipboard();
        ModalAnswers answers;
        answers.Expect<CPreciseDlg>([&](QWidget* pDlg) {
            TypeField(pDlg, 1167, values[0]);
            TypeField(pDlg, 1168, values[1]);
            TypeField(pDlg, 1169, values[2]);
            TypeField(pDlg, 1170, values[3]);
            Press(pDlg, 1171);
        });
        m_pView->OnCmdMsg(32787);
        QVERIFY(answers.AllAnswered());
        if (copied.isEmpty()) {
            QCOMPARE(ClipboardImage().size(), QSize(3, 3));
            QCOMPARE(m_messages.size(), 1);
        } else {
            QVERIFY(SamePicture(ClipboardImage(), Board().copy(copied)));
            QVERIFY(m_messages.isEmpty());
        }
        // Esc copies nothing.
        MarkClipboard();
        answers.Expect<CPreciseDlg>([](QWidget* pDlg) { QTest::keyClick(pDlg, Qt::Key_Escape); });
        m_pView->OnCmdMsg(32787);
        QCOMPARE(ClipboardImage().size(), QSize(3, 3));
    }

    // The whole board with its banner, by "全屏截图" and by the copy command alike.
    void captureWholeBoard() {
        for (int nCommand : {32785, 57634}) {
            ShowFreshView();
            FirstClick();
            MarkClipboard();
            m_pView->OnCmdMsg(nCommand);
            const QImage copied = ClipboardImage();
            QCOMPARE(copied.size(), QSize(706, 442));
            // The banner in the picture only, at (510, 424); the board never gets it.
            const QString str = QString::fromLatin1(tools::kBanner);
            const QRect rc(QPoint(510, 424),
                           QFontMetrics(platform::CDC::DefaultFont()).size(0, str));
            QVERIFY(CountColour(copied, rc, 0) > 30);
            QCOMPARE(CountColour(Board(), rc, 0), 0);
            QImage outside = copied.copy();
            QImage board = Board();
            for (QImage* pImg : {&outside, &board}) {
                QPainter painter(pImg);
                painter.fillRect(rc, Qt::black);
            }
            QVERIFY(SamePicture(outside, board));
            QCOMPARE(m_messages, QStringList{QStringLiteral("已经把全屏的图象复制到剪贴板上了！")});
        }
    }

    // "粘贴" puts the clipboard's picture on the board with its top left at the mouse, as an
    // object anchored at that world point; with the mouse away from the board, in the board's
    // middle. Each is one step; a clipboard without a picture changes nothing.
    void pastePutsThePictureAtThePointer() {
        FirstClick();
        const board::Scene sceneBefore = m_pView->State().scene;
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        HoverAt(QPoint(200, 150));
        const int nSteps = m_pView->StepCount();
        QVERIFY(m_pView->OnCmdMsg(57637));
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        const auto* pPicture =
            std::get_if<board::PictureObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pPicture);
        const board::WorldPoint topLeft = W({200, 150});
        const board::WorldPoint bottomRight = W({220, 160});
        QVERIFY(std::fabs(pPicture->rect.dLeft - topLeft.x) < 1e-9);
        QVERIFY(std::fabs(pPicture->rect.dTop - topLeft.y) < 1e-9);
        QVERIFY(std::fabs(pPicture->rect.dRight - bottomRight.x) < 1e-9);
        QVERIFY(std::fabs(pPicture->rect.dBottom - bottomRight.y) < 1e-9);
        QCOMPARE(CountColour(Board(), QRect(B({200, 150}), QSize(20, 10)), 0xFF0000), 200);
        QCOMPARE(CountColour(Board(), QRect(B({200, 150}) - QPoint(4, 4), QSize(28, 18)), 0xFF0000),
                 200);

        // Away from the board: in its middle.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(View(), &leave);
        QVERIFY(m_pView->OnCmdMsg(57637));
        QCOMPARE(CountColour(Board(), QRect(340, 245, 20, 10), 0xFF0000), 200);
        m_pView->OnCmdMsg(57643);
        m_pView->OnCmdMsg(57643);
        QVERIFY(m_pView->State().scene == sceneBefore);

        // Text on the clipboard is no picture.
        QGuiApplication::clipboard()->setText(QStringLiteral("x*x"));
        const int nStepsNow = m_pView->StepCount();
        m_pView->OnCmdMsg(57637);
        QCOMPARE(m_pView->StepCount(), nStepsNow);
    }

    // Every tool button and the precise buttons work; the eraser list stays as it was made.
    void buttonsAreLive() {
        for (int nId : {1103, 1114, 1095, 1115, 1104, 1116, 1096, 1117, 1097, 1118, 1099, 1119,
                        1107, 1108, 1100, 1177, 1098, 1102})
            QVERIFY2(m_pView->Control(nId)->isEnabled(), qPrintable(QString::number(nId)));
        for (int nId : {32784, 32785, 32787, 57634})
            QVERIFY(m_pView->HasCommandHandler(nId));
    }
};

QTEST_MAIN(ToolsViewTest)
#include "tools_view_test.moc"
