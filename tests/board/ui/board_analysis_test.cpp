// SPDX-License-Identifier: GPL-3.0-or-later
// The board's analysis and appearance commands through the real view: the saved function and
// its crossings, the double-click region with its area, tangents and secants, the morph, and the
// colour, line-style and coordinate-system settings, checked on the board's pixels and fields.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "evaluator/AngleUnit.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace board = calquor::board;
using boardtest::Rgb;
using namespace calquor::ids::view;

namespace {

const QRgb kLineBlue = Rgb(board::kBlue);
const QRgb kMagenta = Rgb(0x00FF00FF);
const QRgb kNavy = Rgb(0x00800000);
// The morph's first frame is pure blue, its last red 240 with blue 15.
const QRgb kFirstFrame = Rgb(platform::RGB(0, 0, 255));
const QRgb kLastFrame = Rgb(platform::RGB(240, 0, 15));

using boardtest::At;
using boardtest::CountColour;
using boardtest::HasColourNear;

// Pixels of the morph's colours (green 0, red a multiple of 10 up to 240, blue 255 - red).
int CountMorphColours(const QImage& img, const QRect& rc) {
    int n = 0;
    for (int s = 0; s < 25; ++s)
        n += CountColour(img, rc, Rgb(platform::RGB(10 * s, 0, 255 - 10 * s)));
    return n;
}

// The columns of a rectangle that hold the colour, one for each run of neighbouring columns
// (an antialiased vertical line between two columns shows in both).
QList<int> ColumnsWith(const QImage& img, const QRect& rc, QRgb colour) {
    QList<int> columns;
    for (int x = rc.left(); x <= rc.right(); ++x)
        if (CountColour(img, QRect(x, rc.top(), 1, rc.height()), colour) > 0 &&
            (columns.isEmpty() || columns.back() != x - 1 ||
             CountColour(img, QRect(x - 1, rc.top(), 1, rc.height()), colour) == 0))
            columns << x;
    return columns;
}

// A text as the board writes it at (x, y), alone on a white surface.
struct TextCell {
    QRect rc;
    QImage image;
};
TextCell RenderText(const QString& str, int x, int y, platform::COLORREF crText) {
    QImage img(board::kBoardWidth, board::kBoardHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::CDC dc(&img);
    dc.SetTextColor(crText);
    dc.TextOut(x, y, str);
    const QRect rc(QPoint(x, y), dc.GetTextExtent(str));
    return {rc, img.copy(rc)};
}

// The view point of a world point at zoom 1 and no offset: the board's top left lies at (44, 3).
QPoint ViewPoint(double x, double y) {
    return QPoint(44 + 350 + int(std::lround(50 * x)), 3 + 250 - int(std::lround(50 * y)));
}

using boardtest::TypeInto;

// Clicks a dialog's control: radio buttons and check boxes on their indicator.
void ClickControl(QWidget* pControl) {
    const QPoint pt = qobject_cast<QPushButton*>(pControl) ? pControl->rect().center()
                                                           : QPoint(6, pControl->height() / 2);
    QTest::mouseClick(pControl, Qt::LeftButton, {}, pt);
}

} // namespace

class BoardAnalysisTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

private:
    void Plot(const QString& strFormula) {
        Type(IDC_FORMULA, strFormula);
        Click(IDC_DRAW);
    }
    void SaveFunction(const QString& strFormula) {
        Type(IDC_FORMULA, strFormula);
        Click(IDC_SAVE_FUNCTION);
    }
    void DoubleClick(QPoint pt) { QTest::mouseDClick(m_pView.get(), Qt::LeftButton, {}, pt); }

    // Presses the command's button and, once its dialog is up, runs the steps on it. A watchdog
    // closes a dialog the steps left open, so a failed step cannot hang the run.
    bool WithDialog(int nCommand, platform::CDialog& dlg,
                    const std::function<void(platform::CDialog&)>& steps) {
        return boardtest::RunDialog<platform::CDialog>(
            dlg, [&] { Click(nCommand); }, steps);
    }

private slots:
    void initTestCase() { CatchMessages(); }

    void init() {
        platform::SetColorDialogHandler(nullptr);
        ShowFreshView();
    }

    void cleanup() {
        m_pView.reset();
        platform::SetColorDialogHandler(nullptr);
    }

    // "保存函数" beeps for a second; "交点" beeps for half a second, marks the two crossings of
    // the parabola with the x axis in magenta with their texts, records them, and leaves the
    // formula as it was.
    void intersectDefaultExample() {
        SaveFunction("0");
        QCOMPARE(QString::fromStdString(m_pView->State().strSavedFunc), QStringLiteral("0"));
        QCOMPARE(platform::Events().back().kind, platform::Event::Beep);
        QCOMPARE(platform::Events().back().nB, 1000);
        Plot("x*x-2");
        const int nSnapshot = m_pView->StepCount();
        Click(IDC_INTERSECT);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(platform::Events().back().nA, 1000);
        QCOMPARE(platform::Events().back().nB, 500);
        QCOMPARE(int(m_pView->State().crossings.size()), 2);
        QVERIFY(std::fabs(m_pView->State().crossings[0] + std::sqrt(2.0)) < 1e-5);
        QVERIFY(std::fabs(m_pView->State().crossings[1] - std::sqrt(2.0)) < 1e-5);
        // Crosses at px 279 and 420 on the x axis, end pixels left out, texts at their lower right.
        for (int nCentre : {279, 420}) {
            QVERIFY(CountColour(Board(), QRect(nCentre - 3, 250, 7, 1), kMagenta) >= 5);
            QVERIFY(CountColour(Board(), QRect(nCentre - 1, 247, 3, 7), kMagenta) >= 5);
        }
        // Their texts at their lower right.
        for (int nText : {280, 421})
            QVERIFY(CountColour(Board(), QRect(nText - 60, 232, 220, 40), kMagenta) > 20);
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(3));
        QCOMPARE(m_pView->StepCount(), nSnapshot + 1);
        QCOMPARE(QString::fromStdString(m_pView->State().strFormula), QStringLiteral("x*x-2"));
        QCOMPARE(Edit(IDC_FORMULA)->text(), QStringLiteral("x*x-2"));
    }

    void crossings_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("在当前显示的范围内两个函数没有交点。");
        QTest::newRow("parabola and x axis") << "x*x-2"
                                             << "0" << 2 << -std::sqrt(2.0) << std::sqrt(2.0) << "";
        // The sign change of 1/x goes through its pole, not through a meeting point.
        QTest::newRow("pole") << "1/x"
                              << "0" << 0 << 0.0 << 0.0 << none;
        // One function saved and plotted again meets itself everywhere and crosses nowhere.
        QTest::newRow("same function") << "x*x-2"
                                       << "x*x-2" << 0 << 0.0 << 0.0 << none;
        // Touching without a change of sign is meeting too.
        QTest::newRow("touching, no sign change") << "x*x"
                                                  << "0" << 1 << 0.0 << 0.0 << "";
        QTest::newRow("no value left of 0") << "sqrt(x)-1"
                                            << "0" << 1 << 1.0 << 1.0 << "";
        // A zero at every integer from -30 to 30: the ten nearest the middle of the board as
        // shown are kept.
        QTest::newRow("more than ten") << "sin(pi*x)"
                                       << "0" << 10 << -4.0 << 5.0 << "";
        // Found beyond the board's edge: kept for the area, but the user is told.
        QTest::newRow("out of view") << "x"
                                     << "20" << 1 << 20.0 << 20.0 << none;
    }
    // Crossings are recorded only where the curves really meet, at most ten; only those are
    // marked. When none of them lies on the board as shown, the user is told.
    void crossings() {
        QFETCH(QString, current);
        QFETCH(QString, saved);
        QFETCH(int, count);
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(QString, message);
        Click(IDC_CLEAR_BOARD);
        SaveFunction(saved);
        Type(IDC_FORMULA, current);
        Click(IDC_INTERSECT);
        QCOMPARE(m_messages.join('|'), message);
        QCOMPARE(int(m_pView->State().crossings.size()), count);
        if (count > 0) {
            QVERIFY(std::fabs(m_pView->State().crossings[0] - first) < 1e-4);
            QVERIFY(std::fabs(m_pView->State().crossings[count - 1] - last) < 1e-4);
        }
        if (count == 0) QCOMPARE(CountColour(Board(), Board().rect(), kMagenta), 0);
        QCOMPARE(QString::fromStdString(m_pView->State().strFormula), current);
    }

    // Without a saved function "交点" and "变形" say so and draw nothing.
    void needsSavedFunction_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("intersect") << int(IDC_INTERSECT) << "求交点之前必须有保存了的函数！";
        QTest::newRow("morph") << int(IDC_MORPH) << "曲线变形之前必须有保存了的函数！";
    }
    void needsSavedFunction() {
        QFETCH(int, command);
        QFETCH(QString, message);
        Click(IDC_CLEAR_BOARD);
        const QImage before = Board();
        const int nSnapshot = m_pView->StepCount();
        Click(command);
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(Board(), before);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
    }

    void regionAndArea_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QPointF>("world");
        QTest::addColumn<int>("hatchLines");
        QTest::addColumn<QString>("message");
        QTest::newRow("between the curves")
            << "x*x-2" << QPointF(0, -1) << 9 << "选定封闭曲线面积为：\n\n     3.771236";
        QTest::newRow("above both curves") << "x*x-2" << QPointF(0, 1) << 0
                                           << "求面积之前必须先用鼠标<双击> 封闭区域选定封闭区域！";
        // No value for |x| < 0.5: the hatch leaves out the lines there, and no area is made up.
        QTest::newRow("no value inside") << "x*x-2+0*sqrt(x*x-0.25)" << QPointF(1, -0.5) << 6
                                         << "选定区域内函数没有定义，无法计算面积。";
    }
    // A double-click searches the crossings first (beep and marks), hatches the region between
    // two neighbouring crossings around the point in navy and takes a snapshot; "面积" then
    // gives its area, or says why it cannot.
    void regionAndArea() {
        QFETCH(QString, current);
        QFETCH(QPointF, world);
        QFETCH(int, hatchLines);
        QFETCH(QString, message);
        Click(IDC_CLEAR_BOARD);
        SaveFunction("0");
        Plot(current);
        platform::ClearEvents();
        const int nSnapshot = m_pView->StepCount();
        DoubleClick(ViewPoint(world.x(), world.y()));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(platform::CountEvents(platform::Event::Beep), 1);
        QCOMPARE(int(m_pView->State().crossings.size()), 2);
        // The search and the selection are a step each.
        QCOMPARE(m_pView->StepCount(), nSnapshot + 2);
        int nHatches = 0;
        for (const board::ObjectPtr& p : m_pView->State().scene.objects)
            if (std::holds_alternative<board::HatchObject>(*p)) ++nHatches;
        QCOMPARE(nHatches, hatchLines > 0 ? 1 : 0);
        const QList<int> columns =
            hatchLines > 0 ? ColumnsWith(Board(), QRect(283, 252, 134, 100), kNavy) : QList<int>();
        QVERIFY(columns.size() >= hatchLines);
        // The lines run from the parabola up to the x axis, not beyond.
        for (int x : columns) {
            QVERIFY2(x > 279 && x < 420, qPrintable(QString::number(x)));
            QCOMPARE(CountColour(Board(), QRect(x, 230, 2, 19), kNavy), 0);
        }
        if (hatchLines > 0) {
            QVERIFY(std::fabs(m_pView->State().dRegionLeft + std::sqrt(2.0)) < 1e-5);
            QVERIFY(std::fabs(m_pView->State().dRegionRight - std::sqrt(2.0)) < 1e-5);
        } else {
            QCOMPARE(m_pView->State().dRegionLeft, 0.0);
            QCOMPARE(m_pView->State().dRegionRight, 0.0);
        }
        // Another formula typed after the selection does not change the area.
        Type(IDC_FORMULA, "x*x-3");
        Click(IDC_AREA);
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(QString::fromStdString(m_pView->State().strFormula), current);
    }

    // A region reaching a million boards above the board: its hatch lines end far off the board,
    // and drawing them walks only the board's own rows.
    void steepRegionHatchesOnlyTheBoard() {
        SaveFunction("1e12*(1-x*x)");
        Plot("0");
        Click(1059);
        QCOMPARE(int(m_pView->State().crossings.size()), 2);
        const qint64 nBefore = platform::CDC::PixelsWalked();
        DoubleClick(ViewPoint(0, 0.5));
        QVERIFY(platform::CDC::PixelsWalked() - nBefore <= 9 * board::kBoardHeight);
        const QList<int> columns = ColumnsWith(Board(), QRect(0, 0, 706, 442), kNavy);
        QCOMPARE(columns.size(), 9);
        for (int x : columns) {
            QCOMPARE(At(Board(), x, 1), kNavy);
            QCOMPARE(At(Board(), x, 249), kNavy);
        }
    }

    // After an explicit "交点" the first double-click selects without searching; the next one
    // searches again.
    void doubleClickSearchesEverySecondTime() {
        SaveFunction("0");
        Plot("x*x-2");
        Click(IDC_INTERSECT);
        platform::ClearEvents();
        DoubleClick(ViewPoint(0, -1));
        QCOMPARE(platform::CountEvents(platform::Event::Beep), 0);
        QVERIFY(ColumnsWith(Board(), QRect(283, 252, 134, 100), kNavy).size() >= 9);
        DoubleClick(ViewPoint(0, -1));
        QCOMPARE(platform::CountEvents(platform::Event::Beep), 1);

        // Beside the board (the tool column) a double-click chooses nothing and saves nothing.
        platform::ClearEvents();
        const int nSnapshot = m_pView->StepCount();
        const QImage before = Board();
        DoubleClick(QPoint(20, 200));
        QCOMPARE(platform::CountEvents(platform::Event::Beep), 0);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
        QCOMPARE(Board(), before);
    }

    void tangent_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("x2");
        QTest::addColumn<QList<QPoint>>("onLine"); // board pixels the line passes; none: no line
        QTest::addColumn<QString>("message");
        QTest::newRow("tangent at 1") << "x*x-2" << 0 << "1"
                                      << ""
                                      << "" << QList<QPoint>{{400, 300}, {425, 250}} << "";
        QTest::newRow("secant -1, 2")
            << "x*x-2" << 1 << ""
            << "-1"
            << "2" << QList<QPoint>{{350, 250}, {400, 200}, {300, 300}} << "";
        // Radians, as the curve is drawn: the tangent of sin at 0 is y = x.
        QTest::newRow("radians") << "sin(x)" << 0 << "0"
                                 << ""
                                 << "" << QList<QPoint>{{400, 200}, {300, 300}} << "";
        QTest::newRow("no value at X")
            << "sqrt(x)" << 0 << "-1"
            << ""
            << "" << QList<QPoint>{} << "该点函数值不存在，无法绘制切线。";
        QTest::newRow("no value at X2")
            << "sqrt(x)" << 1 << ""
            << "1"
            << "-4" << QList<QPoint>{} << "割线经过的点函数值不存在，无法绘制割线。";
        QTest::newRow("X1 = X2") << "x*x-2" << 1 << ""
                                 << "1"
                                 << "1" << QList<QPoint>{} << "";
    }
    // "切线" starts at the X of the row under the board and writes the line's equation and slope
    // beside its point.
    void tangentStartsAtXAndTellsItsLine() {
        Click(IDC_CLEAR_BOARD);
        Type(IDC_FORMULA, "x*x-2");
        Type(IDC_VALUE_X, "1");
        QString strShownX;
        QVERIFY(WithDialog(IDC_TANGENT, m_pView->TangentDialog(), [&](platform::CDialog& dlg) {
            ClickControl(dlg.Control(calquor::ids::tangent::IDC_TANGENT));
            strShownX =
                qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::tangent::IDC_TANGENT_X))->text();
            ClickControl(dlg.Control(calquor::ids::tangent::IDC_OK));
        }));
        QCOMPARE(strShownX, QStringLiteral("1"));
        // The point (1, -1) is at pixel (400, 300); the text starts just right of it.
        const TextCell cell =
            RenderText(QStringLiteral("切线 y = 2x − 3，斜率 k = 2"), 405, 302, board::kBlue);
        QVERIFY(CountColour(Board(), cell.rc.adjusted(-3, -3, 3, 3), kLineBlue) >=
                CountColour(cell.image, cell.image.rect(), kLineBlue) / 3);
        const auto* pLine =
            std::get_if<board::LineObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pLine);
        QCOMPARE(pLine->strLabel, std::string("切线 y = 2x − 3，斜率 k = 2"));
        QVERIFY(HasColourNear(Board(), 425, 250, kLineBlue));
    }

    // "切线" draws the tangent or the secant across the board in the line colour. Where a point
    // it needs has no value the user is told and nothing is drawn or saved; X1 = X2 draws nothing
    // and is saved like a line.
    void tangent() {
        QFETCH(QString, formula);
        QFETCH(int, mode);
        QFETCH(QString, x);
        QFETCH(QString, x1);
        QFETCH(QString, x2);
        QFETCH(QList<QPoint>, onLine);
        QFETCH(QString, message);
        Click(IDC_CLEAR_BOARD);
        Type(IDC_FORMULA, formula);
        const int nSnapshot = m_pView->StepCount();
        QVERIFY(WithDialog(IDC_TANGENT, m_pView->TangentDialog(), [&](platform::CDialog& dlg) {
            ClickControl(dlg.Control(mode == 0 ? calquor::ids::tangent::IDC_TANGENT
                                               : calquor::ids::tangent::IDC_SECANT));
            // The radios enable the fields of their way only.
            QCOMPARE(dlg.Control(calquor::ids::tangent::IDC_TANGENT_X)->isEnabled(), mode == 0);
            QCOMPARE(dlg.Control(calquor::ids::tangent::IDC_SECANT_X1)->isEnabled(), mode == 1);
            if (mode == 0) {
                TypeInto(
                    qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::tangent::IDC_TANGENT_X)), x);
            } else {
                TypeInto(
                    qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::tangent::IDC_SECANT_X1)),
                    x1);
                TypeInto(
                    qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::tangent::IDC_SECANT_X2)),
                    x2);
            }
            ClickControl(dlg.Control(calquor::ids::tangent::IDC_OK));
        }));
        QCOMPARE(m_pView->TangentDialog().m_bAccepted, 1);
        const int nDrawn = CountColour(Board(), Board().rect(), kLineBlue);
        if (onLine.isEmpty())
            QCOMPARE(nDrawn, 0);
        else
            QVERIFY(nDrawn > 300);
        for (const QPoint& pt : onLine)
            QVERIFY2(HasColourNear(Board(), pt.x(), pt.y(), kLineBlue),
                     qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
        QCOMPARE(m_messages.join('|'), message);
        QCOMPARE(m_pView->StepCount(), message.isEmpty() ? nSnapshot + 1 : nSnapshot);
        QCOMPARE(calquor::TheAngleUnit().m_bRadians, 0);
    }

    void cancelledDialogs_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("cancelId"); // 0: the colour dialog is cancelled
        QTest::addColumn<int>("editId");   // a field changed before cancelling, 0 none
        QTest::newRow("tangent") << int(IDC_TANGENT) << int(calquor::ids::tangent::IDC_CANCEL)
                                 << int(calquor::ids::tangent::IDC_TANGENT_X);
        QTest::newRow("tangent by Esc")
            << int(IDC_TANGENT) << -1 << int(calquor::ids::tangent::IDC_TANGENT_X);
        QTest::newRow("coordinate system") << int(IDC_AXES) << int(calquor::ids::axes::IDC_CANCEL)
                                           << int(calquor::ids::axes::IDC_SCALE);
        QTest::newRow("line style")
            << int(IDC_LINE_STYLE) << int(calquor::ids::linestyle::IDC_CANCEL) << 0;
        QTest::newRow("speed") << int(IDC_MORPH_SPEED) << int(calquor::ids::speed::IDC_CANCEL) << 0;
        QTest::newRow("line colour") << int(IDC_LINE_COLOR) << 0 << 0;
        QTest::newRow("background") << int(IDC_BACK_COLOR) << 0 << 0;
    }
    // A cancelled dialog draws nothing, takes no snapshot and changes no setting of the view.
    void cancelledDialogs() {
        QFETCH(int, command);
        QFETCH(int, cancelId);
        QFETCH(int, editId);
        Plot("x*x-2");
        const QImage before = Board();
        const int nSnapshot = m_pView->StepCount();
        const int nFirstUse = m_pView->State().nFirstUse;
        platform::CDialog* pDialog = nullptr;
        switch (command) {
        case IDC_TANGENT:
            pDialog = &m_pView->TangentDialog();
            break;
        case IDC_AXES:
            pDialog = &m_pView->AxesDialog();
            break;
        case IDC_LINE_STYLE:
            pDialog = &m_pView->LineStyleDialog();
            break;
        case IDC_MORPH_SPEED:
            pDialog = &m_pView->SpeedDialog();
            break;
        }
        if (pDialog) {
            QVERIFY(WithDialog(command, *pDialog, [&](platform::CDialog& dlg) {
                if (editId) TypeInto(qobject_cast<QLineEdit*>(dlg.Control(editId)), "3");
                // A second choice in whichever dialog it is: dashed, thick, fast.
                for (int nId : {1067, 1071, 1061})
                    if (QWidget* p = dlg.Control(nId)) ClickControl(p);
                if (cancelId < 0)
                    QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
                else
                    ClickControl(dlg.Control(cancelId));
            }));
        } else {
            int nAsked = 0;
            platform::SetColorDialogHandler([&](QWidget*, platform::COLORREF, platform::COLORREF*) {
                ++nAsked;
                return false;
            });
            Click(command);
            QCOMPARE(nAsked, 1);
        }
        QCOMPARE(Board(), before);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
        QCOMPARE(m_pView->State().dZoom, 1.0);
        QCOMPARE(m_pView->State().nPenStyle, int(platform::PS_SOLID));
        QCOMPARE(m_pView->State().nPenWidth, 1);
        QCOMPARE(m_pView->State().crLine, board::kBlue);
        QCOMPARE(m_pView->State().crBack, board::kWhite);
        QCOMPARE(m_pView->SpeedDialog().m_nSpeed, 1);
        // Only the coordinate system counts as a use of the board, confirmed or not.
        QCOMPARE(m_pView->State().nFirstUse, nFirstUse + (command == IDC_AXES ? 1 : 0));
        QVERIFY(m_messages.isEmpty());
    }

    void morph_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("animate");
        QTest::addColumn<QPoint>("lastFrameAt");
        QTest::addColumn<int>("width"); // measured where the last frame is flat; 0 not
        QTest::newRow("AVI") << "x*x-2" << true << QPoint(350, 350) << 0;
        QTest::newRow("fan") << "x*x-2" << false << QPoint(350, 350) << 0;
        QTest::newRow("AVI, flat") << "1" << true << QPoint(350, 200) << 2;
        QTest::newRow("fan, flat") << "1" << false << QPoint(350, 200) << 1;
        // Radians while morphing: sin(pi/2) = 1.
        QTest::newRow("radians") << "sin(x)" << true << QPoint(428, 200) << 0;
    }
    // "变形" from the saved 0 to the current curve: the last frame in red 240, blue 15; with
    // "AVI" each frame clears the board and is two pixels wide, without it the frames stay, one
    // pixel wide, from blue to red. Degrees afterwards, the formula unchanged, a snapshot taken.
    void morph() {
        QFETCH(QString, current);
        QFETCH(bool, animate);
        QFETCH(QPoint, lastFrameAt);
        QFETCH(int, width);
        Click(IDC_CLEAR_BOARD);
        SaveFunction("0");
        Type(IDC_FORMULA, current);
        auto* pAnimate = qobject_cast<QCheckBox*>(m_pView->Control(IDC_ANIMATE));
        if (pAnimate->isChecked() != animate) QTest::mouseClick(pAnimate, Qt::LeftButton);
        QCOMPARE(pAnimate->isChecked(), animate);
        const int nSnapshot = m_pView->StepCount();
        Click(IDC_MORPH);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(HasColourNear(Board(), lastFrameAt.x(), lastFrameAt.y(), kLastFrame));
        // Across a flat last frame, the pen's width.
        if (width > 0) {
            const auto* pLast =
                std::get_if<board::MorphFrameObject>(m_pView->State().scene.objects.back().get());
            QVERIFY(pLast);
            QCOMPARE(pLast->nFrame, 24);
            QCOMPARE(pLast->nPenWidth, width);
        }
        // Frame 0 lies on the x axis: gone when every frame clears the board.
        const int nFirst = CountColour(Board(), QRect(200, 249, 100, 3), kFirstFrame);
        if (animate)
            QCOMPARE(nFirst, 0);
        else
            QVERIFY(nFirst > 50);
        // Frames in between: one object per frame, all of them on the board only in the fan.
        int nFrames = 0;
        for (const board::ObjectPtr& p : m_pView->State().scene.objects)
            if (std::holds_alternative<board::MorphFrameObject>(*p)) ++nFrames;
        QCOMPARE(nFrames, animate ? 1 : 25);
        QCOMPARE(calquor::TheAngleUnit().m_bRadians, 0);
        QCOMPARE(QString::fromStdString(m_pView->State().strFormula), current);
        QCOMPARE(Edit(IDC_FORMULA)->text(), current);
        QCOMPARE(m_pView->StepCount(), nSnapshot + 1);
    }

    // A curve with no value left of the y axis morphs only where both curves have values.
    void morphLeavesOutNoValue() {
        Click(IDC_CLEAR_BOARD);
        SaveFunction("0");
        Type(IDC_FORMULA, "sqrt(x)");
        QTest::mouseClick(m_pView->Control(IDC_ANIMATE),
                          Qt::LeftButton); // the fan: all frames stay
        Click(IDC_MORPH);
        QCOMPARE(CountMorphColours(Board(), QRect(0, 0, 349, 442)), 0);
        QVERIFY(CountMorphColours(Board(), QRect(351, 0, 355, 442)) > 1000);
    }

    // "速度" sets the pause through dialog 150 and keeps it for the next showing.
    void speed() {
        QCOMPARE(m_pView->SpeedDialog().PauseMs(), 100);
        QVERIFY(WithDialog(IDC_MORPH_SPEED, m_pView->SpeedDialog(), [](platform::CDialog& dlg) {
            ClickControl(dlg.Control(calquor::ids::speed::IDC_FAST));
            ClickControl(dlg.Control(calquor::ids::speed::IDC_OK));
        }));
        QCOMPARE(m_pView->SpeedDialog().PauseMs(), 40);
        QVERIFY(WithDialog(IDC_MORPH_SPEED, m_pView->SpeedDialog(), [](platform::CDialog& dlg) {
            QVERIFY(qobject_cast<QRadioButton*>(dlg.Control(calquor::ids::speed::IDC_FAST))
                        ->isChecked());
            ClickControl(dlg.Control(calquor::ids::speed::IDC_SLOW));
            ClickControl(dlg.Control(calquor::ids::speed::IDC_OK));
        }));
        QCOMPARE(m_pView->SpeedDialog().PauseMs(), 200);
    }

    // "颜色" colours the next curve and leaves the board and the tool alone; "背景" clears the
    // board in the new colour and takes a snapshot.
    void colours() {
        platform::COLORREF crOffered = 0;
        platform::COLORREF crAnswer = board::kRed;
        platform::SetColorDialogHandler(
            [&](QWidget*, platform::COLORREF crInitial, platform::COLORREF* pcrChosen) {
                crOffered = crInitial;
                *pcrChosen = crAnswer;
                return true;
            });
        Click(IDC_CLEAR_BOARD);
        const QImage axes = Board();
        m_pView->SetTool(5);
        Click(IDC_LINE_COLOR);
        QCOMPARE(crOffered, board::kBlue);
        QCOMPARE(m_pView->Tool(), 5);
        QCOMPARE(Board(), axes);
        Plot("x*x-2");
        QVERIFY(HasColourNear(Board(), 350, 350, Rgb(board::kRed)));
        QCOMPARE(CountColour(Board(), Board().rect(), kLineBlue), 0);

        const platform::COLORREF crCream = 0x00C0F0FF;
        crAnswer = crCream;
        const int nSnapshot = m_pView->StepCount();
        Click(IDC_BACK_COLOR);
        QCOMPARE(crOffered, board::kWhite);
        QCOMPARE(m_pView->Tool(), 0);
        QCOMPARE(m_pView->State().crBack, crCream);
        QCOMPARE(At(Board(), 600, 100), Rgb(crCream));
        // The background changes under the board's objects: the red curve stays.
        QVERIFY(HasColourNear(Board(), 350, 350, Rgb(board::kRed)));
        QCOMPARE(m_pView->State().scene.objects.size(), std::size_t(1));
        QCOMPARE(m_pView->StepCount(), nSnapshot + 1);
    }

    void lineStyle_data() {
        QTest::addColumn<int>("styleRadio");
        QTest::addColumn<int>("widthRadio");
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("maxRun"); // longest unbroken stretch of the line, in columns
        QTest::addColumn<int>("minRun");
        QTest::newRow("实线 细") << int(calquor::ids::linestyle::IDC_SOLID)
                                 << int(calquor::ids::linestyle::IDC_THIN)
                                 << int(platform::PS_SOLID) << 1 << 1000 << 140;
        QTest::newRow("虚线 is dotted")
            << int(calquor::ids::linestyle::IDC_DASHED) << int(calquor::ids::linestyle::IDC_THIN)
            << int(platform::PS_DOT) << 1 << 4 << 2;
        QTest::newRow("点线 is dash-dot")
            << int(calquor::ids::linestyle::IDC_DOTTED) << int(calquor::ids::linestyle::IDC_THIN)
            << int(platform::PS_DASHDOT) << 1 << 20 << 6;
        QTest::newRow("一般") << int(calquor::ids::linestyle::IDC_SOLID)
                              << int(calquor::ids::linestyle::IDC_MEDIUM) << int(platform::PS_SOLID)
                              << 2 << 1000 << 250;
        QTest::newRow("粗") << int(calquor::ids::linestyle::IDC_SOLID)
                            << int(calquor::ids::linestyle::IDC_THICK) << int(platform::PS_SOLID)
                            << 4 << 1000 << 250;
    }
    // "线条" sets the pen of the next curve: "虚线" dotted, "点线" dash-dot, widths 1, 2, 4.
    void lineStyle() {
        QFETCH(int, styleRadio);
        QFETCH(int, widthRadio);
        QFETCH(int, penStyle);
        QFETCH(int, penWidth);
        QFETCH(int, maxRun);
        QFETCH(int, minRun);
        QVERIFY(WithDialog(IDC_LINE_STYLE, m_pView->LineStyleDialog(), [&](platform::CDialog& dlg) {
            ClickControl(dlg.Control(styleRadio));
            ClickControl(dlg.Control(widthRadio));
            ClickControl(dlg.Control(calquor::ids::linestyle::IDC_OK));
        }));
        QCOMPARE(m_pView->State().nPenStyle, penStyle);
        QCOMPARE(m_pView->State().nPenWidth, penWidth);
        Plot("x");
        // Along y = x from px 200 to 500: which columns hold the line near (px, 600 - px).
        int nRun = 0;
        int nLongest = 0;
        int nGaps = 0;
        for (int x = 200; x <= 500; ++x) {
            if (CountColour(Board(), QRect(x, 600 - x - 3, 1, 7), kLineBlue) > 0) {
                nLongest = std::max(nLongest, ++nRun);
            } else {
                nRun = 0;
                ++nGaps;
            }
        }
        QVERIFY2(nLongest <= maxRun && nLongest >= minRun, qPrintable(QString::number(nLongest)));
        if (penStyle != int(platform::PS_SOLID)) QVERIFY(nGaps > 0);
        // Across the line, the pen's width (a round nib adds a pixel on a slant).
        const int nAcross = CountColour(Board(), QRect(450, 140, 1, 20), kLineBlue);
        QVERIFY2(nAcross >= penWidth && nAcross <= penWidth + 2,
                 qPrintable(QString::number(nAcross)));
    }

    void axes_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("centreX");
        QTest::addColumn<QString>("centreY");
        QTest::addColumn<QList<int>>("clicks"); // controls clicked in the dialog before "确定"
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("originX");
        QTest::addColumn<double>("originY");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label"); // at (labelX, row + 2); empty: no label anywhere
        QTest::addColumn<int>("labelX");
        QTest::addColumn<quint32>("axis"); // at (1, row); white: no axes
        QTest::addColumn<int>("row");      // the x axis: y = 0
        QTest::newRow("zoom 2, centre (2, 1)") << "2"
                                               << "2"
                                               << "1" << QList<int>{} << 2.0 << 1.0 << 0.5 << 1
                                               << "2" << 347 << board::kAxisBlue << 275;
        QTest::newRow("禁止显示坐标系")
            << "1"
            << "0"
            << "0" << QList<int>{calquor::ids::axes::IDC_HIDE_AXES} << 1.0 << 0.0 << 0.0 << 1 << ""
            << 0 << board::kWhite << 250;
        QTest::newRow("black with coordinates")
            << "1"
            << "0"
            << "0" << QList<int>{calquor::ids::axes::IDC_BLACK_AXES} << 1.0 << 0.0 << 0.0 << 1
            << "-6" << 43 << board::kBlack << 250;
        QTest::newRow("black without coordinates")
            << "1"
            << "0"
            << "0"
            << QList<int>{calquor::ids::axes::IDC_BLACK_AXES, calquor::ids::axes::IDC_SHOW_COORDS}
            << 1.0 << 0.0 << 0.0 << 1 << "" << 0 << board::kBlack << 250;
        // The trigonometric axes keep the zoom and drop the centre typed.
        QTest::newRow("trigonometric")
            << "1"
            << "3"
            << "4" << QList<int>{calquor::ids::axes::IDC_TRIG} << 1.0 << 0.0 << 0.0 << 0
            << "\u22122\u03c0" << 25 << board::kAxisBlue << 250;
        QTest::newRow("恢复默认值")
            << "5"
            << "3"
            << "4"
            << QList<int>{calquor::ids::axes::IDC_BLACK_AXES, calquor::ids::axes::IDC_DEFAULTS}
            << 1.0 << 0.0 << 0.0 << 1 << "-6" << 43 << board::kAxisBlue << 250;
    }
    // "坐标系": the zoom and centre typed map the board, and the board is cleared in the look
    // chosen; the first plot afterwards keeps it.
    void axes() {
        QFETCH(QString, scale);
        QFETCH(QString, centreX);
        QFETCH(QString, centreY);
        QFETCH(QList<int>, clicks);
        QFETCH(double, zoom);
        QFETCH(double, originX);
        QFETCH(double, originY);
        QFETCH(int, mode);
        QFETCH(QString, label);
        QFETCH(int, labelX);
        QFETCH(quint32, axis);
        QFETCH(int, row);
        QVERIFY(WithDialog(IDC_AXES, m_pView->AxesDialog(), [&](platform::CDialog& dlg) {
            // The dialog opens with the view's zoom and centre.
            QCOMPARE(qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::axes::IDC_SCALE))->text(),
                     QStringLiteral("1"));
            TypeInto(qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::axes::IDC_SCALE)), scale);
            TypeInto(qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::axes::IDC_CENTRE_X)),
                     centreX);
            TypeInto(qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::axes::IDC_CENTRE_Y)),
                     centreY);
            for (int nId : clicks)
                ClickControl(dlg.Control(nId));
            ClickControl(dlg.Control(calquor::ids::axes::IDC_OK));
        }));
        QCOMPARE(m_pView->State().dZoom, zoom);
        QCOMPARE(m_pView->State().dOriginX, originX);
        QCOMPARE(m_pView->State().dOriginY, originY);
        QCOMPARE(m_pView->State().nAxesMode, mode);
        QCOMPARE(Edit(IDC_ZOOM)->text(), platform::FormatDouble(zoom));
        QVERIFY(CountColour(Board(), QRect(0, row, 40, 1), Rgb(axis)) > 10);
        if (label.isEmpty()) {
            // Nothing black under the x axis but the y axis itself.
            QCOMPARE(CountColour(Board(), QRect(1, 252, 348, 20), 0), 0);
            QCOMPARE(CountColour(Board(), QRect(351, 252, 350, 20), 0), 0);
        } else {
            const TextCell cell = RenderText(label, labelX, row + 2, board::kBlack);
            QVERIFY(CountColour(Board(), cell.rc.adjusted(-6, -4, 6, 4), 0) >=
                    CountColour(cell.image, cell.image.rect(), 0) / 3);
        }
        const QImage cleared = Board();
        QCOMPARE(m_pView->State().nFirstUse, 2);
        Plot("x*x-2");
        QVERIFY(CountColour(Board(), QRect(0, row, 40, 1), Rgb(axis)) > 10);
        QVERIFY(Board() != cleared);
    }

    // Each opening of "坐标系" starts from the coloured look with coordinates, but a cancelled
    // showing changes nothing: the board keeps its black axes, also after "清屏".
    void cancelledAxesDialogResetsTheLook() {
        QVERIFY(WithDialog(IDC_AXES, m_pView->AxesDialog(), [](platform::CDialog& dlg) {
            ClickControl(dlg.Control(calquor::ids::axes::IDC_BLACK_AXES));
            ClickControl(dlg.Control(calquor::ids::axes::IDC_OK));
        }));
        QCOMPARE(At(Board(), 1, 250), Rgb(board::kBlack));
        QVERIFY(WithDialog(IDC_AXES, m_pView->AxesDialog(), [](platform::CDialog& dlg) {
            QVERIFY(!qobject_cast<QCheckBox*>(dlg.Control(calquor::ids::axes::IDC_BLACK_AXES))
                         ->isChecked());
            ClickControl(dlg.Control(calquor::ids::axes::IDC_CANCEL));
        }));
        QCOMPARE(At(Board(), 1, 250), Rgb(board::kBlack));
        Click(IDC_CLEAR_BOARD);
        QCOMPARE(At(Board(), 1, 250), Rgb(board::kBlack));
    }

    // A scale of 0 is refused with its message and the dialog stays open; cancelled after
    // that, nothing changes.
    void zeroScaleRefused() {
        Click(IDC_CLEAR_BOARD);
        const QImage before = Board();
        const int nSnapshot = m_pView->StepCount();
        bool bStayedOpen = false;
        QVERIFY(WithDialog(IDC_AXES, m_pView->AxesDialog(), [&](platform::CDialog& dlg) {
            TypeInto(qobject_cast<QLineEdit*>(dlg.Control(calquor::ids::axes::IDC_SCALE)), "0");
            ClickControl(dlg.Control(calquor::ids::axes::IDC_OK));
            bStayedOpen = dlg.isVisible();
            ClickControl(dlg.Control(calquor::ids::axes::IDC_CANCEL));
        }));
        QVERIFY(bStayedOpen);
        QCOMPARE(m_messages, QStringList{"缩放倍数不能为0，请输入一个非零的数。"});
        QCOMPARE(m_pView->State().dZoom, 1.0);
        QCOMPARE(Board(), before);
        QCOMPARE(m_pView->StepCount(), nSnapshot);
    }
};

QTEST_MAIN(BoardAnalysisTest)
#include "board_analysis_test.moc"
