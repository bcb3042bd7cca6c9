// SPDX-License-Identifier: GPL-3.0-or-later
// The board view through its real widgets: typing into the fields, clicking the buttons, and
// reading the board's pixels and the fields afterwards.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "evaluator/AngleUnit.h"
#include "platform/FocusFrame.h"
#include "platform/Platform.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

namespace board = calquor::board;
using namespace calquor::ids::view;

namespace {

const QRgb kLineBlue = platform::ToQRgb(board::kBlue) & 0xFFFFFF;
const QRgb kMarkRed = platform::ToQRgb(board::kRed) & 0xFFFFFF;
const QRgb kWhiteRgb = 0xFFFFFF;
// "No such colour" in the tables below.
constexpr quint32 kNone = 0xFFFFFFFF;

using boardtest::At;
using boardtest::CountColour;
using boardtest::HasColourNear;

// The cell of a text written at (x, y) in the board's font, and the same text written alone on a
// white surface: the board's cell must equal it pixel for pixel.
struct TextCell {
    QRect rc;
    QImage image;
};
TextCell RenderText(const QString& str, int x, int y, platform::COLORREF crText,
                    platform::COLORREF crBack = board::kWhite) {
    QImage img(board::kBoardWidth, board::kBoardHeight, QImage::Format_RGB32);
    img.fill(platform::ToQRgb(crBack));
    platform::CDC dc(&img);
    dc.SetTextColor(crText);
    dc.SetBkColor(crBack);
    dc.TextOut(x, y, str);
    const QRect rc(QPoint(x, y), dc.GetTextExtent(str));
    return {rc, img.copy(rc)};
}

} // namespace

class BoardViewTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

private:
    void Plot(const QString& strFormula, const QString& strZoom = QStringLiteral("1")) {
        Type(IDC_FORMULA, strFormula);
        Type(IDC_ZOOM, strZoom);
        Click(IDC_DRAW);
    }

private slots:
    void initTestCase() { CatchMessages(); }

    void init() { ShowFreshView(); }

    void cleanup() { m_pView.reset(); }

    // The board control shows the 706 x 442 board at (44, 3) and no other control covers it or
    // its frame; the controls do not overlap one another either (the empty music-page places
    // aside), and all of them fit the form.
    void layoutKeepsTheBoardFree() {
        QWidget* pBoard = m_pView->Control(IDC_BOARD);
        QVERIFY(pBoard);
        QCOMPARE(pBoard->geometry(), QRect(44, 3, 706, 442));
        const QRect rcFramed = pBoard->geometry().adjusted(-1, -1, 1, 1);
        const QRect rcForm(QPoint(0, 0), m_pView->sizeHint());
        QList<QWidget*> controls;
        for (QWidget* p : m_pView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The settings dialogs the view owns are windows of their own.
            if (p == pBoard || p->isWindow()) continue;
            // The focus frame is a ring around the focused control, drawn only where its mask
            // lets it: never over the board or its frame.
            if (auto* pFrame = qobject_cast<platform::FocusFrame*>(p)) {
                QVERIFY(!pFrame->isVisible() ||
                        !pFrame->mask().translated(pFrame->pos()).intersects(rcFramed));
                continue;
            }
            QVERIFY2(!p->geometry().intersects(rcFramed), qPrintable(p->objectName()));
            QVERIFY2(rcForm.contains(p->geometry()), qPrintable(p->objectName()));
            if (p->objectName() != QString::number(IDC_MUSIC_PAGE) &&
                p->objectName() != QString::number(IDC_MUSIC_PLAYER))
                controls << p;
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
    }

    void controls_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("image");
        QTest::newRow("draw") << int(IDC_DRAW) << "绘制函数图象" << true;
        QTest::newRow("point") << int(IDC_POINT) << "点" << true;
        QTest::newRow("precise point") << int(IDC_PRECISE_POINT) << "精确画点" << true;
        QTest::newRow("hyperbola") << int(IDC_HYPERBOLA) << "双曲线" << true;
        QTest::newRow("eraser") << int(IDC_ERASER) << "橡皮擦" << true;
        QTest::newRow("credit") << int(IDC_LOGO) << "" << true;
        QTest::newRow("clear board") << int(IDC_CLEAR_BOARD) << "清空绘图区域" << false;
        QTest::newRow("calc y") << int(IDC_CALC_Y) << "计算函数解析式" << false;
        QTest::newRow("mark") << int(IDC_MARK) << "标记点(X,Y)的坐标" << false;
        QTest::newRow("area") << int(IDC_AREA) << "计算两个函数构成的封闭区域的面积" << false;
        QTest::newRow("formula") << int(IDC_FORMULA) << "输入函数解析式" << false;
        QTest::newRow("zoom") << int(IDC_ZOOM) << "设置坐标系的缩放倍数" << false;
        QTest::newRow("music") << int(IDC_MUSIC_CHOICE) << "选择音乐曲目" << false;
    }
    // Tooltips and images as the user meets them; a button works exactly when the view has a
    // handler for its command or passes it on to the frame (the music and the logo).
    void controls() {
        QFETCH(int, id);
        QFETCH(QString, tooltip);
        QFETCH(bool, image);
        QWidget* p = m_pView->Control(id);
        QVERIFY(p);
        if (!tooltip.isEmpty()) QCOMPARE(p->toolTip(), tooltip);
        if (auto* pButton = qobject_cast<QPushButton*>(p)) {
            QCOMPARE(!pButton->icon().isNull(), image);
            const bool bFrame = id == IDC_MUSIC || id == IDC_LOGO;
            QCOMPARE(pButton->isEnabled(), bFrame || m_pView->HasCommandHandler(id));
            QCOMPARE(m_pView->HasCommandHandler(id) && bFrame, false);
        }
    }

    // The fields start with their defaults and the combo boxes list their items sorted.
    void fieldsStartWithDefaults() {
        QCOMPARE(Edit(IDC_FORMULA)->text(), QStringLiteral("x*x-2"));
        QCOMPARE(Edit(IDC_ZOOM)->text(), QStringLiteral("1"));
        QCOMPARE(Edit(IDC_VALUE_X)->text(), QStringLiteral("1"));
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), QStringLiteral("0"));
        QVERIFY(qobject_cast<QCheckBox*>(m_pView->Control(IDC_ANIMATE))->isChecked());
        auto* pEraser = qobject_cast<QComboBox*>(m_pView->Control(IDC_ERASER_SIZE));
        QCOMPARE(pEraser->currentText(), QStringLiteral("中"));
        QCOMPARE(pEraser->count(), 4);
        auto* pMusic = qobject_cast<QComboBox*>(m_pView->Control(IDC_MUSIC_CHOICE));
        QCOMPARE(pMusic->currentText(), QStringLiteral("1古典"));
        QVERIFY(!pMusic->isEditable());
        QCOMPARE(m_pView->cursor().hotSpot(), QPoint(15, 15));
    }

    void plot_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QPoint>("onCurve");
        QTest::addColumn<bool>("leavesAtTop"); // the curve goes on beyond the board's top
        QTest::newRow("default vertex") << "x*x-2"
                                        << "1" << QPoint(350, 350) << true;
        QTest::newRow("default at x=-2") << "x*x-2"
                                         << "1" << QPoint(250, 150) << true;
        QTest::newRow("zoom 2 vertex") << "x*x-2"
                                       << "2" << QPoint(350, 300) << true;
        // sin(pi/2) = 1: the board samples in radians.
        QTest::newRow("radians") << "sin(x)"
                                 << "1" << QPoint(428, 200) << false;
    }
    // Plotting draws the curve in the line colour right up to the board's edge where it leaves
    // the board, and nowhere it does not go; the angle unit is back to degrees afterwards.
    void plot() {
        QFETCH(QString, formula);
        QFETCH(QString, zoom);
        QFETCH(QPoint, onCurve);
        QFETCH(bool, leavesAtTop);
        Plot(formula, zoom);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(HasColourNear(Board(), onCurve.x(), onCurve.y(), kLineBlue));
        QCOMPARE(CountColour(Board(), QRect(0, 0, 706, 1), kLineBlue) > 0, leavesAtTop);
        QCOMPARE(CountColour(Board(), QRect(0, 440, 706, 2), kLineBlue), 0);
        QCOMPARE(calquor::TheAngleUnit().m_bRadians, 0);
    }

    // A formula longer than Qt's default field limit (32767) is pasted and plotted whole: cut at
    // the limit, this one would lose its "-2" (or end in a dangling "+").
    void longFormulaIsTakenWhole() {
        const QString strFormula =
            QStringLiteral("x*x") + QStringLiteral("+0").repeated(20000) + QStringLiteral("-2");
        QLineEdit* pEdit = Edit(1138);
        pEdit->setFocus();
        pEdit->selectAll();
        QGuiApplication::clipboard()->setText(strFormula);
        QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pEdit->text().size(), strFormula.size());
        Click(1055);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(QString::fromStdString(m_pView->State().strFormula), strFormula);
        QVERIFY(HasColourNear(Board(), 350, 350, kLineBlue));
        QVERIFY(!HasColourNear(Board(), 350, 250, kLineBlue));
    }

    void axesLabels_data() {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<double>("originX");
        QTest::addColumn<double>("originY");
        QTest::addColumn<int>("axisRow");       // the x axis: y = 0
        QTest::addColumn<int>("axisColumn");    // the y axis: x = 0
        QTest::addColumn<QStringList>("texts"); // labels that must be on the board
        QTest::newRow("zoom 1") << "1" << 0.0 << 0.0 << 250 << 350
                                << QStringList{"-6", "0", "5", "-3", "7"};
        QTest::newRow("zoom 0.5") << "0.5" << 0.0 << 0.0 << 250 << 350
                                  << QStringList{"-3", "-2.5", "0.5", "2.5"};
        // Centre (2, 1) at zoom 2: the vertex of x*x lies on the x axis.
        QTest::newRow("zoom 2, centre (2, 1)")
            << "2" << 1.0 << 0.5 << 275 << 300 << QStringList{"-10", "2", "16", "8", "-6"};
        QTest::newRow("zoom 0.0001")
            << "0.0001" << 0.0 << 0.0 << 250 << 350 << QStringList{"0.0002", "-0.0006", "0.0004"};
        // 0 off the board: the y axis along the left edge, and an arrow to where 0 lies.
        QTest::newRow("centre (100, 0)")
            << "1" << 100.0 << 0.0 << 250 << 1 << QStringList{"\u2190x=0", "100", "94", "3"};
    }
    // "清屏" draws the axes through the origin (or along the nearest edge) and writes each label
    // where the layout puts it, black on the background.
    void axesLabels() {
        QFETCH(QString, zoom);
        QFETCH(double, originX);
        QFETCH(double, originY);
        QFETCH(int, axisRow);
        QFETCH(int, axisColumn);
        QFETCH(QStringList, texts);
        board::BoardState state = m_pView->State();
        state.dOriginX = originX;
        state.dOriginY = originY;
        m_pView->SetState(state);
        Type(IDC_ZOOM, zoom);
        Click(IDC_CLEAR_BOARD);
        const double dZoom = zoom.toDouble();
        const board::AxesLayout layout = board::LayoutAxes(board::Mapping{dZoom, originX, originY});
        for (const QString& strText : texts) {
            const auto it = std::find_if(layout.labels.begin(), layout.labels.end(),
                                         [&](const board::Label& l) {
                                             return QString::fromStdString(l.strText) == strText;
                                         });
            QVERIFY2(it != layout.labels.end(), qPrintable(strText));
            // The label's ink where the layout puts it (moved by a pixel or two to the exact
            // place of its value).
            const TextCell cell = RenderText(strText, it->nX, it->nY, board::kBlack);
            const int nInk = CountColour(cell.image, cell.image.rect(), 0);
            QVERIFY2(CountColour(Board(), cell.rc.adjusted(-6, -4, 6, 4), 0) >= nInk / 3,
                     qPrintable(strText));
        }
        // The axes in the dotted light blue, along y = 0 and x = 0.
        const QRgb blue = platform::ToQRgb(board::kAxisBlue) & 0xFFFFFF;
        QVERIFY(CountColour(Board(), QRect(0, axisRow, 706, 1), blue) > 100);
        QVERIFY(CountColour(Board(), QRect(axisColumn, 0, 1, 442), blue) > 100);
        QCOMPARE(layout.xAxis.nY0, axisRow);
        QCOMPARE(layout.yAxis.nX0, axisColumn);
    }

    void axesLooks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("black");
        QTest::addColumn<int>("hide");
        QTest::addColumn<int>("coords");
        QTest::addColumn<quint32>("back");
        QTest::addColumn<QString>("leftLabel"); // expected at (leftX, 252); empty: no labels
        QTest::addColumn<int>("leftX");
        QTest::addColumn<quint32>("axisColour"); // on the x axis at px 1; kNone: no axes
        QTest::addColumn<quint32>("tickColour"); // at (tickX, 249); kNone: no tick
        QTest::addColumn<int>("tickX");
        const quint32 kCream = 0x00C0F0FF;
        QTest::newRow("coloured on cream") << 1 << 0 << 0 << 0 << kCream << "-6" << 43
                                           << board::kAxisBlue << board::kTickPurple << 50;
        QTest::newRow("black") << 1 << 1 << 0 << 0 << board::kWhite << "" << 40 << board::kBlack
                               << kNone << 50;
        QTest::newRow("black with coordinates") << 1 << 1 << 0 << 1 << board::kWhite << "-6" << 43
                                                << board::kBlack << board::kBlack << 50;
        QTest::newRow("blank") << 1 << 0 << 1 << 0 << kCream << "" << 40 << kNone << kNone << 50;
        // Clearing in the trigonometric mode draws the trigonometric axes.
        QTest::newRow("trigonometric") << 0 << 0 << 0 << 0 << board::kWhite << "\u22122\u03c0" << 25
                                       << board::kAxisBlue << board::kTickPurple << 35;
    }
    // "清屏" in each look: the fill of the background colour with its frame, the axes, the
    // ticks, and the labels black on the background colour.
    void axesLooks() {
        QFETCH(int, mode);
        QFETCH(int, black);
        QFETCH(int, hide);
        QFETCH(int, coords);
        QFETCH(quint32, back);
        QFETCH(QString, leftLabel);
        QFETCH(int, leftX);
        QFETCH(quint32, axisColour);
        QFETCH(quint32, tickColour);
        QFETCH(int, tickX);
        board::BoardState state = m_pView->State();
        state.nAxesMode = mode;
        state.bBlackAxes = black;
        state.bHideAxes = hide;
        state.bShowCoords = coords;
        state.crBack = back;
        m_pView->SetState(state);
        Click(IDC_CLEAR_BOARD);
        const QRgb backRgb = platform::ToQRgb(back) & 0xFFFFFF;
        // The whole board in the background colour (its frame is the control's, around it).
        QCOMPARE(At(Board(), 0, 0), backRgb);
        QCOMPARE(At(Board(), 600, 100), backRgb);
        if (axisColour == kNone)
            QCOMPARE(CountColour(Board(), QRect(0, 0, 706, 442), backRgb), 706 * 442);
        else
            QVERIFY(CountColour(Board(), QRect(0, 250, 40, 1),
                                platform::ToQRgb(axisColour) & 0xFFFFFF) > 10);
        if (tickColour == kNone)
            QCOMPARE(At(Board(), tickX, 248), backRgb);
        else
            QVERIFY(CountColour(Board(), QRect(tickX - 1, 247, 3, 2),
                                platform::ToQRgb(tickColour) & 0xFFFFFF) > 0);
        if (leftLabel.isEmpty()) {
            QCOMPARE(CountColour(Board(), QRect(1, 252, 300, 20), 0), 0);
        } else {
            const TextCell cell = RenderText(leftLabel, leftX, 252, board::kBlack, back);
            QVERIFY(CountColour(Board(), cell.rc.adjusted(-3, -3, 3, 3), 0) >=
                    CountColour(cell.image, cell.image.rect(), 0) / 2);
        }
    }

    // The board control shows the board image pixel for pixel.
    void boardShownAsIs() {
        Plot("x*x-2");
        const QImage shown =
            m_pView->Control(IDC_BOARD)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), Board().size());
        QVERIFY(shown == Board());
    }

    void calcY_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("message");
        QTest::newRow("default") << "x*x-2"
                                 << "1"
                                 << "-1"
                                 << "";
        QTest::newRow("just below 3") << "2.9999995"
                                      << "1"
                                      << "3"
                                      << "";
        QTest::newRow("just above 3") << "3.0000005"
                                      << "1"
                                      << "3.0000005"
                                      << "";
        QTest::newRow("just above -3") << "-2.9999995"
                                       << "1"
                                       << "-3"
                                       << "";
        QTest::newRow("just below -3") << "-3.0000005"
                                       << "1"
                                       << "-3.0000005"
                                       << "";
        // Radians and pi, as the curve is drawn.
        QTest::newRow("radians") << "sin(x)"
                                 << "1.5"
                                 << "0.9974949866"
                                 << "";
        QTest::newRow("pi") << "cos(pi*x)"
                            << "1"
                            << "-1"
                            << "";
        QTest::newRow("no minus zero") << "-x*0"
                                       << "1"
                                       << "0"
                                       << "";
        // An infinite value would leave "inf" in Y, which no later command could read; Y stays
        // empty, as the new formula left it.
        QTest::newRow("overflow") << "1e308*x"
                                  << "10"
                                  << ""
                                  << "该点函数值不存在或超出范围";
    }
    // "计算 Y" computes at X, snaps toward the integer and beeps; a formula it cannot evaluate
    // is reported and Y keeps its value.
    void calcY() {
        QFETCH(QString, formula);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, message);
        Type(IDC_FORMULA, formula);
        Type(IDC_VALUE_X, x);
        Click(IDC_CALC_Y);
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), y);
        QCOMPARE(m_messages.join('|'), message);
        const int nBeeps = platform::CountEvents(platform::Event::Beep);
        QCOMPARE(nBeeps, message.isEmpty() ? 1 : 0);
        if (nBeeps) {
            const platform::Event& beep = platform::Events().back();
            QCOMPARE(beep.nA, 1000);
            QCOMPARE(beep.nB, 500);
        }
    }

    // Y shows as many significant digits as fit (up to ten) from its first digit, the whole
    // value in its tooltip; a new formula empties it; "标记" then marks the curve's own point,
    // and a point off the board is refused in one line.
    void yFieldAndMarks() {
        Type(IDC_FORMULA, "769483112904.123+0*x");
        Type(IDC_VALUE_X, "1");
        Click(IDC_CALC_Y);
        QLineEdit* pY = Edit(IDC_VALUE_Y);
        QCOMPARE(pY->cursorPosition(), 0);
        QVERIFY(pY->fontMetrics().horizontalAdvance(pY->text()) <= pY->contentsRect().width());
        QVERIFY(std::fabs(pY->text().toDouble() / 769483112904.123 - 1) < 1e-6);
        QCOMPARE(pY->toolTip().toDouble(), 769483112904.123);
        // Read back unchanged, Y keeps its whole value.
        Click(IDC_CALC_Y);
        QCOMPARE(m_pView->State().dValueY, 769483112904.123);

        boardtest::TypeInto(Edit(IDC_FORMULA), "sin(x)");
        QCOMPARE(pY->text(), QString());
        Click(IDC_DRAW);
        Type(IDC_VALUE_X, "1.5");
        Click(IDC_MARK);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(m_pView->State().dValueY, std::sin(1.5));
        QCOMPARE(pY->text(), QStringLiteral("0.9974949866"));
        // The cross's centre lies on the curve: (425, 250 - 49.87).
        QVERIFY(HasColourNear(Board(), 425, 200, kMarkRed));

        const int nSnapshot = m_pView->StepCount();
        Type(IDC_VALUE_X, "20");
        Type(IDC_VALUE_Y, "0");
        Click(IDC_MARK);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("不在绘图板")));
        QVERIFY(!m_messages[0].contains(QLatin1Char('\n')));
        QCOMPARE(m_pView->StepCount(), nSnapshot);
    }

    // "清空" empties the formula and zeroes X and Y.
    void clearFormula() {
        Type(IDC_VALUE_X, "2.5");
        Click(IDC_CLEAR_FORMULA);
        QCOMPARE(Edit(IDC_FORMULA)->text(), QString());
        QCOMPARE(Edit(IDC_VALUE_X)->text(), QStringLiteral("0"));
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), QStringLiteral("0"));
    }

    // "标记" after "计算 Y": a red cross at (1, -1) with its ends left out, and the red
    // coordinates at its lower right; the mark is saved.
    void markAfterCalcY() {
        Click(IDC_CLEAR_BOARD);
        Click(IDC_CALC_Y);
        const int nSnapshot = m_pView->StepCount();
        Click(IDC_MARK);
        QCOMPARE(m_pView->StepCount(), nSnapshot + 1);
        // A cross of three pixels each way around (1, -1), pixel (400, 300).
        QCOMPARE(CountColour(Board(), QRect(397, 300, 7, 1), kMarkRed), 7);
        QCOMPARE(CountColour(Board(), QRect(400, 297, 1, 7), kMarkRed), 7);
        QCOMPARE(CountColour(Board(), QRect(395, 295, 11, 2), kMarkRed), 0);
        QVERIFY(CountColour(Board(), QRect(401, 302, 120, 16), kMarkRed) > 20);
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(1));
        m_pView->OnCmdMsg(ID_REFRESH);
        QCOMPARE(At(Board(), 400, 300), kMarkRed);
    }

    // Undo goes back step by step and stops at the oldest; redo goes forward again step by step;
    // refresh shows the last step and drops what was drawn without one.
    void undoAndRefresh() {
        Click(IDC_CLEAR_BOARD);
        const QImage axes = Board();
        Click(IDC_DRAW);
        const QImage curve = Board();
        Type(IDC_FORMULA, "x+1");
        Click(IDC_DRAW);
        const QImage twoCurves = Board();
        QVERIFY(axes != curve && curve != twoCurves);
        QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
        QCOMPARE(Board(), curve);
        QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
        QCOMPARE(Board(), axes);
        QVERIFY(m_pView->IsCommandEnabled(ID_EDIT_REDO));
        for (int i = 0; i < 3; ++i)
            m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Board(), axes);
        QVERIFY(!m_pView->IsCommandEnabled(ID_EDIT_UNDO));
        // Undo leaves the formula as typed: it belongs to the next drawing, not to the board.
        QCOMPARE(Edit(IDC_FORMULA)->text(), QStringLiteral("x+1"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(m_pView->OnCmdMsg(ID_EDIT_REDO));
        QCOMPARE(Board(), curve);
        QVERIFY(m_pView->OnCmdMsg(ID_EDIT_REDO));
        QCOMPARE(Board(), twoCurves);
        QVERIFY(!m_pView->IsCommandEnabled(ID_EDIT_REDO));
        // A new step after an undo drops the steps that were undone.
        QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
        Click(IDC_MARK);
        QVERIFY(!m_pView->IsCommandEnabled(ID_EDIT_REDO));
        QVERIFY(m_pView->OnCmdMsg(ID_EDIT_UNDO));
        QCOMPARE(Board(), curve);
        // A figure being dragged is shown over the board only: refresh keeps the board.
        m_pView->ShowPreview(board::Scene{});
        QVERIFY(m_pView->OnCmdMsg(ID_REFRESH));
        QCOMPARE(Board(), curve);
    }

    // A fresh board shows its axes as "清屏" draws them, and both snapshots hold them: undo and
    // refresh before anything else show the axes, never a blank board.
    void freshBoardShowsAxes() {
        const QImage fresh = Board();
        QCOMPARE(At(fresh, 0, 0), kWhiteRgb);
        QVERIFY(CountColour(fresh, QRect(350, 1, 1, 439), kWhiteRgb) < 300);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Board(), fresh);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Board(), fresh);
        QVERIFY(m_pView->OnCmdMsg(ID_REFRESH));
        QCOMPARE(Board(), fresh);
        Click(IDC_CLEAR_BOARD);
        QCOMPARE(Board(), fresh);
    }

    // The first plot starts on the axes; later plots at the same mapping add to the board.
    void firstUseClearsOnce() {
        Plot("x*x-2");
        QCOMPARE(m_pView->State().nFirstUse, 2);
        QVERIFY(HasColourNear(Board(), 350, 350, kLineBlue));
        Plot("x+3");
        QCOMPARE(m_pView->State().nFirstUse, 3);
        QVERIFY(HasColourNear(Board(), 350, 350, kLineBlue));
        QVERIFY(HasColourNear(Board(), 350, 100, kLineBlue));
    }

    void gaps_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QRect>("empty");
        QTest::addColumn<QRect>("drawn");
        // No value left of 0: nothing there, and no false stretch along y = 0.
        QTest::newRow("sqrt") << "sqrt(x)" << QRect(0, 0, 349, 442) << QRect(351, 0, 355, 442);
        QTest::newRow("x^0.5") << "x^0.5" << QRect(0, 0, 349, 442) << QRect(351, 0, 355, 442);
        // No value at the check abscissa 18 only: still drawn.
        QTest::newRow("pole at 18") << "1/(x-18)" << QRect() << QRect(4, 240, 690, 20);
        QTest::newRow("log edge at 18") << "ln(18-x)" << QRect() << QRect(4, 100, 690, 100);
    }
    void gaps() {
        QFETCH(QString, formula);
        QFETCH(QRect, empty);
        QFETCH(QRect, drawn);
        Plot(formula);
        QVERIFY(m_messages.isEmpty());
        if (!empty.isNull()) QCOMPARE(CountColour(Board(), empty, kLineBlue), 0);
        QVERIFY(CountColour(Board(), drawn, kLineBlue) > 50);
    }

    void refusedFormula_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        // The message says where the formula could not be read.
        QTest::newRow("dangling operator") << "x*"
                                           << "函数式输入错误！\n算式不完整";
        // Other names are parameters with sliders; y is no parameter of y = f(x).
        QTest::newRow("unknown name") << "y+x"
                                      << "函数式输入错误！\n第1个字符“y”有误";
        QTest::newRow("bang") << "!x"
                              << "函数式输入错误！\n第1个字符“!”有误";
    }
    // A formula that cannot be read is refused with the message, nothing is drawn and no
    // snapshot is taken.
    void refusedFormula() {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        Plot("x*x-2");
        const QImage before = Board();
        const int nSnapshot = m_pView->StepCount();
        Plot(formula);
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(Board(), before);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
        QCOMPARE(calquor::TheAngleUnit().m_bRadians, 0);
    }

    // A formula typed with a Chinese input method (committed as full-width text) plots like its
    // ASCII form; what still cannot be read is named with its position.
    void fullWidthFormula() {
        Plot("x*x-2");
        const QImage ascii = Board();
        ShowFreshView();
        const auto commit = [&](const QString& strText) {
            Type(1138, QString());
            QInputMethodEvent event;
            event.setCommitString(strText);
            QApplication::sendEvent(Edit(1138), &event);
            Click(1055);
        };
        commit(QStringLiteral("ｘ＊ｘ－２"));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(Board(), ascii);
        commit(QStringLiteral("ｘ＊ｘ　＋＃"));
        QCOMPARE(m_messages, QStringList{"函数式输入错误！\n第6个字符“#”有误"});
    }

    void zeroZoom_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("plot") << int(IDC_DRAW);
        QTest::newRow("clear board") << int(IDC_CLEAR_BOARD);
        QTest::newRow("mark") << int(IDC_MARK);
    }
    // A zoom of 0 is refused before anything is drawn; the zoom in use stays and shows again.
    void zeroZoom() {
        QFETCH(int, command);
        Plot("x*x-2", "2");
        const QImage before = Board();
        const int nSnapshot = m_pView->StepCount();
        const int nFirstUse = m_pView->State().nFirstUse;
        Type(IDC_ZOOM, "0");
        Click(command);
        QCOMPARE(m_messages, QStringList{"缩放倍数不能为0，请输入一个非零的数。"});
        QCOMPARE(Edit(IDC_ZOOM)->text(), QStringLiteral("2"));
        QCOMPARE(m_pView->State().dZoom, 2.0);
        QCOMPARE(Board(), before);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
        QCOMPARE(m_pView->State().nFirstUse, nFirstUse);
    }

    // tan(x) at zoom 10: the samples on both sides of the pole at pi/2 (px 357.9) both fall in
    // the band, yet no line joins them; the branches themselves are drawn.
    void noLineAcrossAPole() {
        Plot("tan(x)", "10");
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(CountColour(Board(), QRect(354, 262, 3, 150), kLineBlue), 0);
        QCOMPARE(CountColour(Board(), QRect(343, 88, 2, 150), kLineBlue), 0);
        QVERIFY(HasColourNear(Board(), 350, 250, kLineBlue));
        QVERIFY(CountColour(Board(), QRect(351, 0, 7, 250), kLineBlue) > 5);
    }
};

QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
