// SPDX-License-Identifier: GPL-3.0-or-later
// The function list beside the board, driven through its real widgets: its rows follow plotting,
// undo and redo, a state set and a lesson opened; a row is edited in place, hidden and shown,
// recoloured, given another pen, deleted, made the current or the saved function (so 交点 and
// 面积 take any two functions of the list), derived; the legend is shown and kept in the lesson;
// 极值点与拐点 marks the notable points in view; the tangent tells its slope. Checked on the
// board's pixels and state.
#include "BoardTestKit.h"
#include "board/CFunctionList.h"
#include "board/CVEKView.h"
#include "board/describe.h"
#include "document/LessonState.h"
#include "document/VekFile.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <cmath>
#include <memory>

namespace board = calquor::board;
using boardtest::Rgb;
using namespace calquor::ids::view;
using boardtest::CountColour;
using boardtest::HasColourNear;

namespace {

const QRgb kLineBlue = Rgb(board::kBlue);

// The board pixel of a world point at zoom 1 and no offset.
QPoint BoardPixel(double x, double y) {
    return QPoint(350 + int(std::lround(50 * x)), 250 - int(std::lround(50 * y)));
}

} // namespace

class BoardListTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

private:
    std::unique_ptr<CFunctionList> m_pList;

    void Plot(const QString& strFormula) {
        Type(IDC_FORMULA, strFormula);
        Click(IDC_DRAW);
    }
    QTreeWidget* Tree() { return m_pList->Tree(); }
    QStringList RowTexts() {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pItem = Tree()->topLevelItem(i);
            texts << pItem->text(0) + QLatin1Char('|') + pItem->text(1);
        }
        return texts;
    }
    void ClickAction(CFunctionList::Action action, int nRow) {
        m_pList->SelectRow(nRow);
        QPushButton* pButton = m_pList->Button(action);
        QVERIFY(pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
    // Chooses an item of a row's menu by its text, as the user does; the menu acts once it has
    // closed.
    bool ChooseFromRowMenu(int nRow, const QString& strItem) {
        std::unique_ptr<QMenu> pMenu(m_pList->MakeRowMenu(nRow));
        for (QAction* pAction : pMenu->actions())
            if (pAction->text() == strItem && pAction->isEnabled()) {
                pAction->trigger();
                QCoreApplication::processEvents();
                return true;
            }
        return false;
    }
    // Types a new formula into a row with F2 and Enter.
    void EditRow(int nRow, const QString& strText) {
        m_pList->SelectRow(nRow);
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_F2);
        auto* pEditor = Tree()->viewport()->findChild<QLineEdit*>();
        QVERIFY(pEditor);
        QVERIFY(pEditor->isVisible());
        pEditor->selectAll();
        // As an input method gives it: full-width characters have no keys of their own.
        pEditor->insert(strText);
        QTest::keyClick(pEditor, Qt::Key_Return);
        // The editor closes, then the list hands the text to the board.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    const board::CurveObject* CurveAt(int nObject) {
        const auto& objects = m_pView->State().scene.objects;
        if (nObject < 0 || nObject >= int(objects.size())) return nullptr;
        return std::get_if<board::CurveObject>(objects[std::size_t(nObject)].get());
    }
    bool BlueAt(double x, double y) {
        const QPoint pt = BoardPixel(x, y);
        return HasColourNear(Board(), pt.x(), pt.y(), kLineBlue);
    }

private slots:
    void initTestCase() { CatchMessages(); }
    void init() {
        platform::SetColorDialogHandler(nullptr);
        ShowFreshView();
        m_pList = std::make_unique<CFunctionList>(m_pView.get());
        m_pList->show();
    }
    void cleanup() {
        m_pList.reset();
        m_pView.reset();
        platform::SetColorDialogHandler(nullptr);
    }

    // A row for each function plotted, the current one marked; undo and redo, a state set and
    // a lesson opened show in the list at once.
    void rowsFollowTheBoard() {
        QVERIFY(RowTexts().isEmpty());
        Plot("x*x-2");
        Plot("x");
        QCOMPARE(RowTexts(), QStringList({"y = x*x-2|", "y = x|当前"}));
        // The function just plotted is the one chosen.
        QCOMPARE(m_pList->CurrentRow(), 1);
        Click(IDC_SAVE_FUNCTION);
        QCOMPARE(RowTexts(), QStringList({"y = x*x-2|", "y = x|当前 保存"}));
        m_pView->OnEditUndo();
        QCOMPARE(RowTexts(), QStringList({"y = x*x-2|"}));
        m_pView->OnEditRedo();
        QCOMPARE(RowTexts().size(), 2);

        board::BoardState state;
        state.strFormula = "sin(x)";
        state.Add(board::CurveObject{"sin(x)", board::Pen{}});
        state.Add(board::PolarObject{"2", 0, 6.283185307179586, board::Pen{}, false});
        m_pView->SetState(state);
        QCOMPARE(RowTexts(), QStringList({"y = sin(x)|当前", "r = 2|"}));
        QCOMPARE(Tree()->topLevelItem(1)->checkState(0), Qt::Unchecked);

        calquor::document::LessonState lesson;
        static_cast<board::BoardState&>(lesson).Add(
            board::ImplicitObject{"x^2 + y^2 = 4", board::Pen{}});
        m_pView->RestoreState(lesson);
        QCOMPARE(RowTexts(), QStringList({"x^2 + y^2 = 4|"}));
    }

    // F2 opens the row's formula for typing; Enter puts the new formula on the board as one step
    // (the curve is plotted anew, the current function follows its row); a formula that cannot
    // be read is refused with the board's message and changes nothing.
    void editInPlace_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formula"); // as the board has it afterwards
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QString>("message");
        QTest::newRow("new formula") << "x*x+1"
                                     << "x*x+1" << true << "";
        QTest::newRow("full-width typing") << "ｘ*ｘ+1"
                                           << "x*x+1" << true << "";
        QTest::newRow("cannot be read") << "x*(x+"
                                        << "x*x-2" << false << "函数式输入错误！";
        QTest::newRow("empty") << ""
                               << "x*x-2" << false << "函数式输入错误！";
        QTest::newRow("unchanged") << "x*x-2"
                                   << "x*x-2" << false << "";
    }
    void editInPlace() {
        QFETCH(QString, typed);
        QFETCH(QString, formula);
        QFETCH(bool, stepped);
        QFETCH(QString, message);
        Plot("x*x-2");
        QVERIFY(BlueAt(0, -2));
        const int nSteps = m_pView->StepCount();
        m_messages.clear();
        EditRow(0, typed);
        QCOMPARE(QString::fromStdString(CurveAt(0)->strFormula), formula);
        QCOMPARE(m_pView->StepCount(), stepped ? nSteps + 1 : nSteps);
        if (message.isEmpty())
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
        else
            QVERIFY2(m_messages.size() == 1 && m_messages[0].startsWith(message),
                     qPrintable(m_messages.join('|')));
        QCOMPARE(Tree()->topLevelItem(0)->text(0), "y = " + formula);
        // The row was the current function: the formula field follows it.
        QCOMPARE(Edit(IDC_FORMULA)->text(), formula);
        QCOMPARE(BlueAt(0, 1), formula == "x*x+1");
        QCOMPARE(BlueAt(0, -2), formula == "x*x-2");
        if (!stepped) return;
        m_pView->OnEditUndo();
        QCOMPARE(CurveAt(0)->strFormula, std::string("x*x-2"));
        QVERIFY(BlueAt(0, -2));
        QCOMPARE(RowTexts(), QStringList({"y = x*x-2|"}));
    }

    // The list grown for a projector while a row is being typed in keeps what is typed.
    void editSurvivesRescaling() {
        Plot("x*x-2");
        m_pList->SelectRow(0);
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_F2);
        auto* pEditor = Tree()->viewport()->findChild<QLineEdit*>();
        QVERIFY(pEditor);
        pEditor->selectAll();
        QTest::keyClicks(pEditor, "x*x+1");
        m_pList->ApplyScale(1.5);
        QCOMPARE(pEditor->text(), QStringLiteral("x*x+1"));
        QTest::keyClick(pEditor, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(CurveAt(0)->strFormula, std::string("x*x+1"));
    }

    // A row deleted above the one being typed in moves it up: what is typed goes to the function
    // it was typed for, not to the one that takes its place.
    void editFollowsItsFunction() {
        Plot("x*x-2");
        Plot("x");
        Plot("x^3");
        m_pList->SelectRow(1);
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_F2);
        auto* pEditor = Tree()->viewport()->findChild<QLineEdit*>();
        QVERIFY(pEditor);
        pEditor->selectAll();
        QTest::keyClicks(pEditor, "x+1");
        QVERIFY(m_pView->RemoveObject(0));
        QTest::keyClick(pEditor, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(CurveAt(0)->strFormula, std::string("x+1"));
        QCOMPARE(CurveAt(1)->strFormula, std::string("x^3"));
    }

    // Other kinds of curve are edited as their own formulas: a parametric curve as x(t); y(t).
    void editParametricRow() {
        board::BoardState state;
        state.Add(board::ParametricObject{"cos(t)", "sin(t)", 0, 6.283185307179586, board::Pen{}});
        m_pView->SetState(state);
        QVERIFY(BlueAt(1, 0));
        EditRow(0, "2*cos(t); 2*sin(t)");
        const auto* pCurve =
            std::get_if<board::ParametricObject>(m_pView->State().scene.objects[0].get());
        QVERIFY(pCurve);
        QCOMPARE(pCurve->strX, std::string("2*cos(t)"));
        QCOMPARE(pCurve->strY, std::string("2*sin(t)"));
        QVERIFY(BlueAt(2, 0));
        QVERIFY(!BlueAt(1, 0));
    }

    // The check box (Space) and "显隐" hide a curve: its pixels go, the board description names
    // it as hidden, one step; shown again, they come back.
    void hideAndShow() {
        Plot("x*x-2");
        const int nSteps = m_pView->StepCount();
        const int nPixels = CountColour(Board(), Board().rect(), kLineBlue);
        QVERIFY(nPixels > 300);
        m_pList->SelectRow(0);
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_Space);
        QTRY_VERIFY(!CurveAt(0)->bVisible);
        QCOMPARE(CountColour(Board(), Board().rect(), kLineBlue), 0);
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        QCOMPARE(Tree()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QVERIFY(board::BoardDescription(m_pView->State()).find("隐藏的函数：y = x*x-2") !=
                std::string::npos);
        ClickAction(CFunctionList::Show, 0);
        QVERIFY(CurveAt(0)->bVisible);
        QCOMPARE(CountColour(Board(), Board().rect(), kLineBlue), nPixels);
        QCOMPARE(Tree()->topLevelItem(0)->checkState(0), Qt::Checked);
        // Undo hides it again.
        m_pView->OnEditUndo();
        QVERIFY(!CurveAt(0)->bVisible);
        QCOMPARE(Tree()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    }

    // Delete takes the chosen function off the board as one step; undo brings it back.
    void deleteAndUndo() {
        Plot("x*x-2");
        Plot("x");
        m_pList->SelectRow(0);
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_Delete);
        QCOMPARE(RowTexts(), QStringList({"y = x|当前"}));
        QVERIFY(!BlueAt(0, -2));
        QVERIFY(BlueAt(1, 1));
        QVERIFY(m_pView->UndoStack()->canUndo());
        m_pView->OnEditUndo();
        QCOMPARE(RowTexts(), QStringList({"y = x*x-2|", "y = x|当前"}));
        QVERIFY(BlueAt(0, -2));
    }

    // "颜色" recolours the chosen curve (the board's pixels and the row's swatch); a cancelled
    // dialog changes nothing. The pen menu gives another width.
    void colourAndPen() {
        Plot("x*x-2");
        const platform::COLORREF crGreen = 0x00008000;
        bool bCancel = true;
        platform::SetColorDialogHandler([&](QWidget*, platform::COLORREF, platform::COLORREF* pcr) {
            *pcr = crGreen;
            return !bCancel;
        });
        const int nSteps = m_pView->StepCount();
        ClickAction(CFunctionList::Colour, 0);
        QCOMPARE(m_pView->StepCount(), nSteps);
        QVERIFY(BlueAt(0, -2));
        bCancel = false;
        ClickAction(CFunctionList::Colour, 0);
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        const QPoint pt = BoardPixel(0, -2);
        QVERIFY(HasColourNear(Board(), pt.x(), pt.y(), Rgb(crGreen)));
        QCOMPARE(CountColour(Board(), Board().rect(), kLineBlue), 0);
        const QImage swatch = Tree()->topLevelItem(0)->icon(0).pixmap(Tree()->iconSize()).toImage();
        QCOMPARE(swatch.pixel(swatch.width() / 2, swatch.height() / 2) & 0xFFFFFF, Rgb(crGreen));

        std::unique_ptr<QMenu> pPens(m_pList->MakePenMenu(0));
        QAction* pWidth3 = nullptr;
        for (QAction* pAction : pPens->actions())
            if (pAction->text() == QStringLiteral("线宽 3")) pWidth3 = pAction;
        QVERIFY(pWidth3);
        pWidth3->trigger();
        QCOMPARE(CurveAt(0)->pen, (board::Pen{crGreen, 0, 3}));
    }

    // The menu key opens the chosen row's menu under it, the right button the menu of the row
    // under the mouse; each item is enabled where it applies (a derivative is no formula of the
    // field, and f′ of f′ is the last derivative drawn).
    void rowMenuFromKeyboardAndMouse() {
        Plot("x*x");
        ClickAction(CFunctionList::Derivative1, 0);
        const auto openMenu = [this](QContextMenuEvent::Reason reason, const QPoint& pt) {
            QStringList enabled;
            QTimer::singleShot(0, this, [&] {
                if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* pAction : pMenu->actions())
                        if (!pAction->isSeparator() && pAction->isEnabled())
                            enabled << pAction->text();
                    pMenu->close();
                }
            });
            QWidget* pTarget = reason == QContextMenuEvent::Mouse ? Tree()->viewport() : Tree();
            QContextMenuEvent event(reason, pt, pTarget->mapToGlobal(pt));
            QApplication::sendEvent(pTarget, &event);
            return enabled;
        };
        m_pList->SelectRow(1);
        const QStringList derivative = {"编辑函数式", "颜色…",     "线型",        "显示",
                                        "删除",       "画导数 f′", "极值点与拐点"};
        QCOMPARE(openMenu(QContextMenuEvent::Keyboard, QPoint(5, 5)), derivative);
        QCOMPARE(m_pList->CurrentRow(), 1);
        const QPoint ptFirst = Tree()->visualItemRect(Tree()->topLevelItem(0)).center();
        QCOMPARE(openMenu(QContextMenuEvent::Mouse, ptFirst),
                 QStringList({"编辑函数式", "颜色…", "线型", "显示", "删除", "设为保存的函数",
                              "画导数 f′", "画二阶导数 f″", "极值点与拐点"}));
        QCOMPARE(m_pList->CurrentRow(), 0);
    }

    // "设为保存的函数" and "设为当前函数" choose any two functions of the list; 交点 and 面积
    // take them: the crossings of x*x-2 and x are -1 and 2, the area between them 4.5.
    void savedAndCurrentFromTheList() {
        Plot("x");
        Plot("x*x+1");
        Plot("x*x-2");
        QCOMPARE(RowTexts(), QStringList({"y = x|", "y = x*x+1|", "y = x*x-2|当前"}));
        ClickAction(CFunctionList::SetSaved, 0);
        QCOMPARE(RowTexts(), QStringList({"y = x|保存", "y = x*x+1|", "y = x*x-2|当前"}));
        QCOMPARE(m_pView->State().strSavedFunc, std::string("x"));
        QVERIFY(!m_pList->Button(CFunctionList::SetSaved)->isEnabled());
        Click(IDC_INTERSECT);
        QCOMPARE(m_pView->State().crossings.size(), std::size_t(2));
        QVERIFY(std::fabs(m_pView->State().crossings[0] + 1) < 1e-9);
        QVERIFY(std::fabs(m_pView->State().crossings[1] - 2) < 1e-9);
        m_messages.clear();
        Type(IDC_VALUE_X, "0.5");
        Click(IDC_AREA);
        QCOMPARE(m_messages.join('|'), QStringLiteral("选定封闭曲线面积为：\n\n     4.500000"));

        // Another current function from the list: the formula field shows it, Y is emptied.
        QVERIFY(ChooseFromRowMenu(1, QStringLiteral("设为当前函数")));
        QCOMPARE(Edit(IDC_FORMULA)->text(), QStringLiteral("x*x+1"));
        QCOMPARE(Edit(IDC_VALUE_Y)->text(), QString());
        QCOMPARE(RowTexts(), QStringList({"y = x|保存", "y = x*x+1|当前", "y = x*x-2|"}));
        // x*x+1 and x do not cross.
        m_messages.clear();
        Click(IDC_INTERSECT);
        QVERIFY(m_pView->State().crossings.empty());
        // Undo gives the saved function back as it was.
        while (m_pView->UndoStack()->canUndo() && m_pView->State().bFuncSaved)
            m_pView->OnEditUndo();
        QVERIFY(!m_pView->State().bFuncSaved);
        QCOMPARE(RowTexts().filter(QStringLiteral("保存")), QStringList());
    }

    // f′ and f″ of a row are curves of their own in new colours: 2x through (1, 2), and 2.
    void derivatives() {
        Plot("x*x");
        ClickAction(CFunctionList::Derivative1, 0);
        ClickAction(CFunctionList::Derivative2, 0);
        QCOMPARE(RowTexts(), QStringList({"y = x*x|当前", "y = (x*x)′|", "y = (x*x)″|"}));
        const board::CurveObject* pFirst = CurveAt(1);
        const board::CurveObject* pSecond = CurveAt(2);
        QVERIFY(pFirst && pSecond);
        QCOMPARE(pFirst->nOrder, 1);
        QCOMPARE(pSecond->nOrder, 2);
        QVERIFY(pFirst->pen.cr != board::kBlue);
        QVERIFY(pSecond->pen.cr != board::kBlue && pSecond->pen.cr != pFirst->pen.cr);
        for (const auto& [x, y, cr] :
             {std::tuple{1.0, 2.0, pFirst->pen.cr}, std::tuple{-1.5, -3.0, pFirst->pen.cr},
              std::tuple{-3.0, 2.0, pSecond->pen.cr}, std::tuple{4.0, 2.0, pSecond->pen.cr}}) {
            const QPoint pt = BoardPixel(x, y);
            QVERIFY2(HasColourNear(Board(), pt.x(), pt.y(), Rgb(cr)),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        // A derivative is no formula of the field: it is neither made current nor saved, and
        // f″ of f″ does not exist.
        m_pList->SelectRow(2);
        QVERIFY(!m_pList->Button(CFunctionList::SetCurrent)->isEnabled());
        QVERIFY(!m_pList->Button(CFunctionList::SetSaved)->isEnabled());
        QVERIFY(!m_pList->Button(CFunctionList::Derivative1)->isEnabled());
        m_pList->SelectRow(1);
        QVERIFY(m_pList->Button(CFunctionList::Derivative1)->isEnabled());
        QVERIFY(!m_pList->Button(CFunctionList::Derivative2)->isEnabled());
    }

    // "图例" shows the legend in the board's top right corner as one step, and a lesson keeps it.
    void legendShownAndKept() {
        Plot("x*x-2");
        const QRect rcLegend(520, 4, 182, 40);
        QCOMPARE(CountColour(Board(), rcLegend, kLineBlue), 0);
        const int nSteps = m_pView->StepCount();
        QTest::mouseClick(m_pList->LegendCheck(), Qt::LeftButton, {},
                          QPoint(6, m_pList->LegendCheck()->height() / 2));
        QCOMPARE(m_pView->State().bLegend, 1);
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        QVERIFY(CountColour(Board(), rcLegend, kLineBlue) > 20);

        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("图例.vek"));
        QCOMPARE(calquor::document::SaveLessonFile(strPath, m_pView->SaveState()),
                 calquor::document::FileStatus::Ok);
        m_pView->OnEditUndo();
        QVERIFY(!m_pList->LegendCheck()->isChecked());
        QCOMPARE(CountColour(Board(), rcLegend, kLineBlue), 0);

        calquor::document::LessonState lesson;
        QVERIFY(calquor::document::LoadLessonFile(strPath, lesson).Ok());
        m_pView->RestoreState(lesson);
        QVERIFY(m_pList->LegendCheck()->isChecked());
        QVERIFY(CountColour(Board(), rcLegend, kLineBlue) > 20);
    }

    // "极值点与拐点" marks the maxima, minima and points of inflection of the current function in
    // view with their coordinates, as one step; where there are none it says so.
    void curvePoints_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("vertex") << "x*x-4*x+3" << QStringList{"极小值 (2, −1)"};
        QTest::newRow("cubic") << "x^3-3*x"
                               << QStringList{"极大值 (−1, 2)", "拐点 (0, 0)", "极小值 (1, −2)"};
        // The minimum of x^4 - 8x^2 at ±2 lies at y = -16, below the board: not marked.
        // The minima of x^4 - 8x^2 at ±2 (y = -16) and its points of inflection (y = -8.9) lie
        // below the board: not marked.
        QTest::newRow("in view only") << "x^4-8*x^2" << QStringList{"极大值 (0, 0)"};
        QTest::newRow("none") << "x" << QStringList{};
    }
    void curvePoints() {
        QFETCH(QString, formula);
        QFETCH(QStringList, labels);
        Type(IDC_FORMULA, formula);
        const int nSteps = m_pView->StepCount();
        m_messages.clear();
        QVERIFY(m_pView->OnCmdMsg(ID_CURVE_POINTS));
        QStringList found;
        for (const board::ObjectPtr& pObject : m_pView->State().scene.objects)
            if (const auto* pMark = std::get_if<board::MarkObject>(pObject.get()))
                found << QString::fromStdString(board::MarkLabel(*pMark));
        QCOMPARE(found, labels);
        QCOMPARE(m_pView->StepCount(), labels.isEmpty() ? nSteps : nSteps + 1);
        QCOMPARE(m_messages, labels.isEmpty()
                                 ? QStringList{"在当前视图中，y = x 没有极值点和拐点。"}
                                 : QStringList{});
        if (formula == "x*x-4*x+3") {
            const auto* pMark =
                std::get_if<board::MarkObject>(m_pView->State().scene.objects.back().get());
            QVERIFY(std::fabs(pMark->at.x - 2) < 1e-8 && std::fabs(pMark->at.y + 1) < 1e-8);
            // Asked again, it marks nothing twice.
            QVERIFY(m_pView->OnCmdMsg(ID_CURVE_POINTS));
            QCOMPARE(m_pView->StepCount(), nSteps + 1);
            m_pView->OnEditUndo();
            QVERIFY(m_pView->State().scene.objects.empty());
        }
    }

    // The row menu finds the notable points of the row's own function, a derivative too: the
    // minimum of (x^3-3x)′ = 3x^2-3 is at (0, -3).
    void curvePointsOfARow() {
        Plot("x^3-3*x");
        ClickAction(CFunctionList::Derivative1, 0);
        Type(IDC_FORMULA, "x");
        QVERIFY(ChooseFromRowMenu(1, QStringLiteral("极值点与拐点")));
        const auto* pMark =
            std::get_if<board::MarkObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pMark);
        QCOMPARE(QString::fromStdString(board::MarkLabel(*pMark)),
                 QStringLiteral("极小值 (0, −3)"));
    }

    // The tangent of x*x at 1 is labelled with its slope k = f′(1) = 2.
    void tangentTellsItsSlope() {
        Type(IDC_FORMULA, "x*x");
        Type(IDC_VALUE_X, "1");
        bool bShown = false;
        QTimer::singleShot(0, &m_pView->TangentDialog(), [&] {
            bShown = m_pView->TangentDialog().isVisible();
            QTest::mouseClick(m_pView->TangentDialog().Control(calquor::ids::tangent::IDC_OK),
                              Qt::LeftButton);
        });
        QTimer::singleShot(5000, &m_pView->TangentDialog(),
                           [&] { m_pView->TangentDialog().done(QDialog::Rejected); });
        Click(IDC_TANGENT);
        QVERIFY(bShown);
        const auto* pLine =
            std::get_if<board::LineObject>(m_pView->State().scene.objects.back().get());
        QVERIFY(pLine);
        QCOMPARE(QString::fromStdString(pLine->strLabel),
                 QStringLiteral("切线 y = 2x − 1，斜率 k = 2"));
    }

    // On a projector the list's text grows with the board's form; Tab goes from the rows through
    // the buttons to the legend, and each control has a Chinese name.
    void scaleAndKeyboard() {
        QCOMPARE(m_pList->font().pixelSize(), 12);
        m_pView->SetProjectorMode(true);
        m_pView->resize(1800, 1000);
        QTRY_VERIFY(m_pView->FormScale() > 1.5);
        QCOMPARE(m_pList->font().pixelSize(), int(std::lround(12 * m_pView->FormScale())));
        QCOMPARE(Tree()->iconSize().width(), int(std::lround(14 * m_pView->FormScale())));

        QWidget* pWidget = Tree();
        QStringList names{pWidget->accessibleName()};
        for (int i = 0; i < CFunctionList::kActionCount + 1; ++i) {
            pWidget = pWidget->nextInFocusChain();
            while (!(pWidget->focusPolicy() & Qt::TabFocus))
                pWidget = pWidget->nextInFocusChain();
            names << pWidget->accessibleName();
        }
        QCOMPARE(names, QStringList({"函数列表", "编辑函数式", "颜色…", "线型", "显示", "删除",
                                     "设为当前函数", "设为保存的函数", "画导数 f′", "画二阶导数 f″",
                                     "极值点与拐点", "图例"}));
    }
};

int main(int argc, char* argv[]) {
    return boardtest::RunOnProjectorScreen<BoardListTest>(argc, argv);
}

#include "board_list_test.moc"
