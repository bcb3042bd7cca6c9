// SPDX-License-Identifier: GPL-3.0-or-later
// The board view without the mouse and for screen readers, through its real widgets: Tab and
// Shift+Tab through every control in reading order with a frame around the focused one, the
// chosen tool latched, the area of the region around X, a name and a description for every
// control, and the board read out from what it shows.
#include "BoardTestKit.h"
#include "board/CVEKView.h"
#include "platform/DesktopScheme.h"
#include "platform/FocusFrame.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace board = calquor::board;
using namespace calquor::ids::view;
using boardtest::At;
using boardtest::CountColour;

namespace {

// The form read as a page: the board, the tool column top to bottom, the row under the board
// left to right, then the column on the right and the music corner.
const QList<int> kTabOrder = {
    IDC_BOARD,
    IDC_POINT,
    IDC_PRECISE_POINT,
    IDC_LINE,
    IDC_PRECISE_LINE,
    IDC_SQUARE,
    IDC_PRECISE_SQUARE,
    IDC_RECTANGLE,
    IDC_PRECISE_RECTANGLE,
    IDC_CIRCLE,
    IDC_PRECISE_CIRCLE,
    IDC_ELLIPSE,
    IDC_PRECISE_ELLIPSE,
    IDC_PARABOLA,
    IDC_HYPERBOLA,
    IDC_TEXT,
    IDC_FONT,
    IDC_FREEHAND,
    IDC_ERASER,
    IDC_ERASER_SIZE,
    IDC_ZOOM,
    IDC_CLEAR_BOARD,
    IDC_AXES,
    IDC_DRAW,
    IDC_FORMULA,
    IDC_CLEAR_FORMULA,
    IDC_CALC_Y,
    IDC_VALUE_X,
    IDC_VALUE_Y,
    IDC_MARK,
    IDC_LOGO,
    IDC_LINE_COLOR,
    IDC_BACK_COLOR,
    IDC_LINE_STYLE,
    IDC_SAVE_FUNCTION,
    IDC_TANGENT,
    IDC_INTERSECT,
    IDC_AREA,
    IDC_ANIMATE,
    IDC_MORPH,
    IDC_MORPH_SPEED,
    IDC_MUSIC_CHOICE,
    IDC_MUSIC,
};

// The control of the form that holds the focus (the text field of an editable list is the
// list's).
int FocusedId(QWidget* pView) {
    QWidget* p = QApplication::focusWidget();
    while (p && p->parentWidget() != pView)
        p = p->parentWidget();
    return p ? p->objectName().toInt() : -1;
}

bool HasCjk(const QString& str) {
    return std::any_of(str.begin(), str.end(), [](QChar ch) { return ch.unicode() >= 0x4E00; });
}

constexpr QRgb kNavy = 0x000080;

} // namespace

class BoardKeyboardTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

    // A button pressed from the keyboard: focused, then Space.
    void Press(int nId) {
        QWidget* pButton = m_pView->Control(nId);
        QVERIFY(pButton);
        pButton->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pButton);
        QTest::keyClick(pButton, Qt::Key_Space);
    }
    QPushButton* Button(int nId) { return qobject_cast<QPushButton*>(m_pView->Control(nId)); }
    QString Described() {
        QAccessibleInterface* pBoard =
            QAccessible::queryAccessibleInterface(m_pView->Control(IDC_BOARD));
        return pBoard ? pBoard->text(QAccessible::Description) : QString();
    }

private slots:
    void initTestCase() { CatchMessages(); }
    void init() {
        ShowFreshView();
        QApplication::setActiveWindow(m_pView.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pView.get()));
    }
    void cleanup() { m_pView.reset(); }

    // Tab visits every control once in the form's reading order and comes round to the board;
    // Shift+Tab goes back the same way. The focus frame stands around each control it reaches.
    void tabVisitsEveryControlInReadingOrder() {
        // Every control that takes the keyboard is in the order, and nothing else.
        QList<int> focusable;
        for (QWidget* p : m_pView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if ((p->focusPolicy() & Qt::TabFocus) && p->isEnabled() && !p->objectName().isEmpty())
                focusable << p->objectName().toInt();
        QList<int> sorted = kTabOrder;
        std::sort(sorted.begin(), sorted.end());
        std::sort(focusable.begin(), focusable.end());
        QCOMPARE(focusable, sorted);

        auto* pFrame = m_pView->findChild<platform::FocusFrame*>();
        QVERIFY(pFrame);
        m_pView->Control(IDC_BOARD)->setFocus(Qt::TabFocusReason);
        QList<int> forward{FocusedId(m_pView.get())};
        for (qsizetype i = 0; i < kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const int nId = FocusedId(m_pView.get());
            forward << nId;
            QWidget* pControl = m_pView->Control(nId);
            QVERIFY(pControl);
            QCOMPARE(pFrame->Target(), pControl);
            QVERIFY(pFrame->isVisible());
            // The frame surrounds the control: a ring just outside its edges.
            const QRect rcControl(pControl->mapTo(m_pView.get(), QPoint()), pControl->size());
            const int w = (pFrame->width() - rcControl.width()) / 2;
            QVERIFY2(w >= 3 && w <= 8, qPrintable(QString::number(w)));
            QCOMPARE(pFrame->geometry(), rcControl.adjusted(-w, -w, w, w));
            // The ring never covers the board or its frame.
            const QRect rcBoard = m_pView->Control(IDC_BOARD)->geometry().adjusted(-1, -1, 1, 1);
            QVERIFY(!pFrame->mask().translated(pFrame->pos()).intersects(rcBoard));
            // Nor any other control: the narrow buttons beside the board stay whole.
            for (QWidget* pOther :
                 m_pView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (pOther == pFrame || pOther == pControl || pOther->isWindow() ||
                    !pOther->isVisible() || pOther->focusPolicy() == Qt::NoFocus)
                    continue;
                QVERIFY2(!pFrame->mask().translated(pFrame->pos()).intersects(pOther->geometry()),
                         qPrintable(pOther->objectName()));
            }
        }
        QCOMPARE(forward, kTabOrder + QList<int>{IDC_BOARD});
        QList<int> backward{FocusedId(m_pView.get())};
        for (qsizetype i = 0; i < kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << FocusedId(m_pView.get());
        }
        QList<int> reversed = kTabOrder;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(backward, QList<int>{IDC_BOARD} + reversed);
        // Clicking a button leaves the focus where the typing is.
        Edit(IDC_FORMULA)->setFocus();
        QTest::mouseClick(Button(IDC_CLEAR_BOARD), Qt::LeftButton);
        QCOMPARE(FocusedId(m_pView.get()), int(IDC_FORMULA));
    }

    // The tool chosen from the keyboard is latched: its button alone is pressed, and a board
    // command that ends the tool releases it.
    void toolLatches_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("tool");
        QTest::newRow("point") << int(IDC_POINT) << 7;
        QTest::newRow("line") << int(IDC_LINE) << 1;
        QTest::newRow("square") << int(IDC_SQUARE) << 8;
        QTest::newRow("rectangle") << int(IDC_RECTANGLE) << 2;
        QTest::newRow("circle") << int(IDC_CIRCLE) << 3;
        QTest::newRow("ellipse") << int(IDC_ELLIPSE) << 5;
        QTest::newRow("freehand") << int(IDC_FREEHAND) << 4;
        QTest::newRow("eraser") << int(IDC_ERASER) << 6;
        QTest::newRow("text") << int(IDC_TEXT) << 9;
    }
    void toolLatches() {
        QFETCH(int, command);
        QFETCH(int, tool);
        const QList<int> latching = {IDC_POINT,     IDC_LINE,   IDC_SQUARE,
                                     IDC_RECTANGLE, IDC_CIRCLE, IDC_ELLIPSE,
                                     IDC_FREEHAND,  IDC_ERASER, IDC_TEXT};
        QSignalSpy changed(m_pView.get(), &CVEKView::ToolChanged);
        Press(command);
        QCOMPARE(m_pView->Tool(), tool);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), tool);
        for (int nId : latching) {
            QCOMPARE(Button(nId)->isChecked(), nId == command);
            QCOMPARE(m_pView->IsCommandChecked(nId), nId == command);
        }
        // Pressing it again keeps it chosen.
        Press(command);
        QVERIFY(Button(command)->isChecked());
        // "清屏" ends the tool: nothing latched.
        Press(IDC_CLEAR_BOARD);
        QCOMPARE(m_pView->Tool(), 0);
        for (int nId : latching)
            QVERIFY(!Button(nId)->isChecked());
        QCOMPARE(changed.last().first().toInt(), 0);
    }

    // The eraser chosen through its size list is latched too.
    void eraserSizeLatchesTheEraser() {
        auto* pList = qobject_cast<QComboBox*>(m_pView->Control(IDC_ERASER_SIZE));
        QVERIFY(pList);
        pList->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pList, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(pList->view()->isVisible());
        QTest::keyClick(pList->view(), Qt::Key_Down);
        QTest::keyClick(pList->view(), Qt::Key_Return);
        QTRY_COMPARE(m_pView->Tool(), 6);
        QVERIFY(Button(IDC_ERASER)->isChecked());
    }

    // "面积" without a double-click: the region around X, searched when needed, hatched and
    // measured; X outside every region says so.
    void areaAroundX_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        const double r2 = std::sqrt(2.0);
        QTest::newRow("x between the crossings")
            << "0"
            << "x*x-2"
            << "1" << QStringList{"选定封闭曲线面积为：\n\n     3.771236"} << -r2 << r2;
        QTest::newRow("x left of the middle crossing")
            << "0"
            << "x*x*x-x"
            << "-0.5" << QStringList{"选定封闭曲线面积为：\n\n     0.250000"} << -1.0 << 0.0;
        QTest::newRow("x beyond the crossings")
            << "0"
            << "x*x-2"
            << "2"
            << QStringList{"X = 2 不在两个相邻的交点之间，没有可以计算面积的封闭区域。\n\n"
                           "请在 X "
                           "框里输入两个交点之间的数，再按“面积”；也可以用鼠标双击封闭区域。"}
            << 0.0 << 0.0;
        QTest::newRow("no saved function")
            << ""
            << "x*x-2"
            << "1" << QStringList{"求交点之前必须有保存了的函数！"} << 0.0 << 0.0;
    }
    void areaAroundX() {
        QFETCH(QString, saved);
        QFETCH(QString, formula);
        QFETCH(QString, x);
        QFETCH(QStringList, messages);
        QFETCH(double, left);
        QFETCH(double, right);
        if (!saved.isEmpty()) {
            Type(IDC_FORMULA, saved);
            Press(IDC_SAVE_FUNCTION);
        }
        Type(IDC_FORMULA, formula);
        QTest::keyClick(Edit(IDC_FORMULA), Qt::Key_Return); // the frame's Enter is "绘图"
        Press(IDC_DRAW);
        Type(IDC_VALUE_X, x);
        m_messages.clear();
        Press(IDC_AREA);
        QCOMPARE(m_messages, messages);
        QVERIFY(std::fabs(m_pView->State().dRegionLeft - left) < 1e-6);
        QVERIFY(std::fabs(m_pView->State().dRegionRight - right) < 1e-6);
        // The region measured is hatched: a hatch between its crossings joins the board.
        int nHatch = 0;
        for (const auto& p : m_pView->State().scene.objects)
            if (const auto* pHatch = std::get_if<board::HatchObject>(p.get())) {
                ++nHatch;
                QVERIFY(std::fabs(pHatch->dLeft - left) < 1e-6);
                QVERIFY(std::fabs(pHatch->dRight - right) < 1e-6);
            }
        QCOMPARE(nHatch, left < right ? 1 : 0);
        // A second "面积" with another X takes the region around the new X.
        if (formula == "x*x*x-x") {
            Type(IDC_VALUE_X, "0.5");
            m_messages.clear();
            Press(IDC_AREA);
            QCOMPARE(m_messages, QStringList{"选定封闭曲线面积为：\n\n     0.250000"});
            QVERIFY(std::fabs(m_pView->State().dRegionLeft) < 1e-9);
            QVERIFY(std::fabs(m_pView->State().dRegionRight - 1) < 1e-6);
        }
    }

    // A region double-clicked stays the one "面积" measures, wherever X is.
    void doubleClickedRegionComesFirst() {
        Type(IDC_FORMULA, "0");
        Press(IDC_SAVE_FUNCTION);
        Type(IDC_FORMULA, "x*x*x-x");
        Press(IDC_DRAW);
        Type(IDC_VALUE_X, "0.5"); // in the right region
        const board::Mapping map = m_pView->State().GetMapping();
        QTest::mouseDClick(m_pView.get(), Qt::LeftButton, {},
                           QPoint(int(map.PixelX(-0.5)) + board::kViewOffsetX,
                                  int(map.PixelY(0.1)) + board::kViewOffsetY));
        QCOMPARE(m_pView->State().dRegionRight, 0.0);
        m_messages.clear();
        Press(IDC_AREA);
        QCOMPARE(m_messages, QStringList{"选定封闭曲线面积为：\n\n     0.250000"});
        QVERIFY(std::fabs(m_pView->State().dRegionLeft + 1) < 1e-6);
    }

    // Every control a screen reader reaches has a name and a description in Chinese (the
    // picture buttons their tooltips).
    void everyControlHasANameAndDescription() {
        QStringList missing;
        for (QWidget* p : m_pView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!(p->focusPolicy() & Qt::TabFocus)) continue;
            QAccessibleInterface* pAcc = QAccessible::queryAccessibleInterface(p);
            QVERIFY(pAcc);
            const QString strName = pAcc->text(QAccessible::Name);
            const QString strDescription = pAcc->text(QAccessible::Description);
            if (!HasCjk(strName) || !HasCjk(strDescription))
                missing << p->objectName() + ":" + strName + "/" + strDescription;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        QCOMPARE(QAccessible::queryAccessibleInterface(Button(IDC_PRECISE_CIRCLE))
                     ->text(QAccessible::Name),
                 QString("精确画圆"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Button(IDC_DRAW))->text(QAccessible::Name),
                 QString("绘制函数图象"));
    }

    // The board tells what it shows, from its state as it is now: the crossings of a search with
    // their coordinates, the region and its area, and no more after an undo.
    void boardIsReadOut() {
        QCOMPARE(QAccessible::queryAccessibleInterface(m_pView->Control(IDC_BOARD))
                     ->text(QAccessible::Name),
                 QString("绘图板"));
        QVERIFY(Described().startsWith("坐标范围：x 从 -7 到 7.12，y 从 -3.84 到 5"));
        Type(IDC_FORMULA, "0");
        Press(IDC_SAVE_FUNCTION);
        Type(IDC_FORMULA, "x*x-2");
        Press(IDC_DRAW);
        Press(IDC_INTERSECT);
        // The crossings are marks on the board, each read with its coordinates.
        QVERIFY2(Described().contains("交点 (-1.41421, 0)\n交点 (1.41421, 0)"),
                 qPrintable(Described()));
        QVERIFY(Described().contains("保存的函数 y = 0"));
        QVERIFY(Described().contains("函数图象 y = x*x-2"));
        Type(IDC_VALUE_X, "0.5");
        Press(IDC_AREA);
        QVERIFY2(Described().contains("封闭区域：x 从 -1.41421 到 1.41421，面积 3.77124"),
                 qPrintable(Described()));
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(!Described().contains("封闭区域"));
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY2(!Described().contains("交点"), qPrintable(Described()));
    }

    // A desktop that asks for dark windows gets them: a dark palette, and the board's fields on
    // the palette's dark base under light text (last: it changes the whole application).
    void windowsFollowADarkDesktop() {
        const QPalette before = QApplication::palette();
        qputenv("CALQUOR_COLOR_SCHEME", "dark");
        QCOMPARE(platform::FollowDesktopColorScheme(), platform::ColorScheme::Dark);
        qunsetenv("CALQUOR_COLOR_SCHEME");
        const QPalette pal = QApplication::palette();
        QVERIFY(pal.color(QPalette::Window).lightness() < 80);
        QVERIFY(pal.color(QPalette::WindowText).lightness() > 200);
        ShowFreshView();
        QWidget* pFormula = m_pView->Control(IDC_FORMULA);
        const QImage img = pFormula->grab().toImage();
        QVERIFY(QColor(img.pixel(3, img.height() / 2)).lightness() < 80);
        // Its text is drawn light: some pixel of the formula is brighter than the base.
        int nLight = 0;
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, img.height() / 2)).lightness() > 150) ++nLight;
        QVERIFY(nLight > 0);
        // The windows' own blue texts turn a light blue on the dark windows, and stay as chosen
        // on light ones.
        const QColor crBlue(0, 0, 255);
        const QColor crOnDark = platform::TextColourOn(pal, crBlue);
        QVERIFY(crOnDark.lightness() > 150);
        QVERIFY(crOnDark.blue() > crOnDark.red() && crOnDark.blue() > crOnDark.green());
        QCOMPARE(platform::TextColourOn(before, crBlue), crBlue);
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(BoardKeyboardTest)
#include "board_keyboard_test.moc"
