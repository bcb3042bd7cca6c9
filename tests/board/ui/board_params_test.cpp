// SPDX-License-Identifier: GPL-3.0-or-later
// Parameters with sliders and the new kinds of curve through the real widgets: a formula with
// parameters gets one slider row for each, moving a slider moves the curve on the board and
// becomes one undo step, ranges and steps are checked as typed, animations run once, in a loop
// or back and forth, parameters survive a lesson saved and opened, and the new curve dialog adds
// each kind with the texts typed or refuses bad input with a message and adds nothing.
#include "BoardTestKit.h"
#include "board/CParameterPanel.h"
#include "board/CVEKView.h"
#include "board/valuetable.h"
#include "document/LessonState.h"
#include "document/VekFile.h"
#include "platform/Platform.h"
#include "resources/Menus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <variant>

namespace board = calquor::board;
using boardtest::Rgb;
using namespace calquor::ids::view;
using boardtest::CountColour;
using boardtest::HasColourNear;

namespace {

const QRgb kLineBlue = Rgb(board::kBlue);

// The board pixel of a world point at the view's mapping.
QPoint PixelOf(const CVEKView& view, double x, double y) {
    const board::Mapping map = view.State().GetMapping();
    return QPoint(int(map.PixelX(x)), int(map.PixelY(y)));
}

} // namespace

class BoardParamsTest : public QObject, private boardtest::ViewFixture {
    Q_OBJECT

    std::unique_ptr<CParameterPanel> m_pPanel;

    void Plot(const QString& strFormula) {
        Type(IDC_FORMULA, strFormula);
        Click(IDC_DRAW);
    }
    const board::Parameter& Param(const char* pszName) {
        const board::Parameter* p = board::FindParameter(m_pView->State().parameters, pszName);
        if (!p) qFatal("no parameter %s", pszName);
        return *p;
    }
    int Row(const char* pszName) { return m_pPanel->RowOf(QString::fromUtf8(pszName)); }
    // A drag of the slider's handle to a position, as the mouse does it: pressed, moved
    // through the positions between, released.
    void Drag(QSlider* pSlider, int nTo) {
        pSlider->setSliderDown(true);
        const int nFrom = pSlider->value();
        const int nStep = nTo > nFrom ? 1 : -1;
        for (int n = nFrom; n != nTo; n += nStep)
            pSlider->setSliderPosition(n + nStep);
        pSlider->setSliderDown(false);
    }
    void TypeAndEnter(QLineEdit* pEdit, const QString& str) {
        boardtest::TypeInto(pEdit, str);
        QTest::keyClick(pEdit, Qt::Key_Return);
    }
    // From, to and step typed one after the other, then Enter.
    void TypeRange(int nRow, const char* pszFrom, const char* pszTo, const char* pszStep) {
        boardtest::TypeInto(m_pPanel->FromEdit(nRow), QString::fromUtf8(pszFrom));
        boardtest::TypeInto(m_pPanel->ToEdit(nRow), QString::fromUtf8(pszTo));
        TypeAndEnter(m_pPanel->StepEdit(nRow), QString::fromUtf8(pszStep));
    }
    // Typing as an input method does it: texts that are no plain keys (θ) arrive whole.
    static void TypeText(QLineEdit* pEdit, const char* psz) {
        const QString str = QString::fromUtf8(psz);
        bool bAscii = true;
        for (const QChar ch : str)
            bAscii = bAscii && ch.unicode() < 128;
        if (bAscii) {
            boardtest::TypeInto(pEdit, str);
            return;
        }
        pEdit->setFocus();
        pEdit->selectAll();
        pEdit->insert(str);
    }
    // Runs a command that opens the new curve dialog and, once it is up, the steps on it; a
    // watchdog closes it if the steps left it open by mistake.
    bool WithCurveDialog(int nCommand, const std::function<void(CCurveDlg&)>& steps) {
        return boardtest::RunDialog<CCurveDlg>(
            m_pView->CurveDialog(), [&] { m_pView->OnCmdMsg(nCommand); }, steps);
    }

private slots:
    void initTestCase() { CatchMessages(); }

    void init() {
        ShowFreshView();
        m_pPanel = std::make_unique<CParameterPanel>(m_pView.get());
        m_pPanel->show();
    }

    void cleanup() {
        m_pPanel.reset();
        m_pView.reset();
    }

    // a*(x-h)^2+k gives three rows; dragging h's slider moves the parabola sideways on the
    // board, and the drag is one undo step that takes h back.
    void slidersMoveTheCurve() {
        QCOMPARE(m_pPanel->RowCount(), 0);
        Plot("a*(x-h)^2+k");
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_pPanel->RowCount(), 3);
        QCOMPARE(m_pPanel->RowName(0), QStringLiteral("a"));
        QCOMPARE(m_pPanel->RowName(1), QStringLiteral("h"));
        QCOMPARE(m_pPanel->RowName(2), QStringLiteral("k"));
        // At a = h = k = 1 the vertex is (1, 1) and the curve passes (2, 2).
        QPoint pt = PixelOf(*m_pView, 1, 1);
        QVERIFY(HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));
        pt = PixelOf(*m_pView, 3, 1);
        QVERIFY(!HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));

        const int nSteps = m_pView->StepCount();
        QSlider* pSlider = m_pPanel->Slider(Row("h"));
        // -5..5 in steps of 0.1: position 70 is h = 2.
        QCOMPARE(pSlider->value(), 60);
        Drag(pSlider, 70);
        QCOMPARE(Param("h").dValue, 2.0);
        QCOMPARE(m_pPanel->ValueBox(Row("h"))->value(), 2.0);
        pt = PixelOf(*m_pView, 2, 1);
        QVERIFY(HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));
        pt = PixelOf(*m_pView, 1, 1);
        QVERIFY(!HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));
        // The whole drag is one step.
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Param("h").dValue, 1.0);
        QCOMPARE(pSlider->value(), 60);
        pt = PixelOf(*m_pView, 1, 1);
        QVERIFY(HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));
        // Undo again takes the curve away; its rows go with it.
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(m_pPanel->RowCount(), 0);
    }

    // The slider moves with the arrow keys, one step each; Space plays and pauses. "计算 Y"
    // computes with the parameters.
    void keyboard() {
        Plot("k*x");
        QSlider* pSlider = m_pPanel->Slider(Row("k"));
        pSlider->setFocus();
        QTest::keyClick(pSlider, Qt::Key_Right);
        QTest::keyClick(pSlider, Qt::Key_Right);
        QCOMPARE(Param("k").dValue, 1.2);
        QTest::keyClick(pSlider, Qt::Key_Left);
        QCOMPARE(Param("k").dValue, 1.1);
        QTest::keyClick(pSlider, Qt::Key_Space);
        QVERIFY(m_pPanel->IsAnimating(Row("k")));
        QTest::keyClick(pSlider, Qt::Key_Space);
        QVERIFY(!m_pPanel->IsAnimating(Row("k")));
        // Tab goes through the row in reading order.
        const int nRow = Row("k");
        const QList<QWidget*> order = {m_pPanel->ValueBox(nRow),   m_pPanel->FromEdit(nRow),
                                       m_pPanel->ToEdit(nRow),     m_pPanel->StepEdit(nRow),
                                       m_pPanel->PlayButton(nRow), m_pPanel->ModeBox(nRow),
                                       m_pPanel->SpeedBox(nRow)};
        QWidget* pFocus = pSlider;
        for (QWidget* pNext : order) {
            pFocus = pFocus->nextInFocusChain();
            // A spin box's own line edit is part of the spin box, not a stop of its own.
            while (pFocus && (!(pFocus->focusPolicy() & Qt::TabFocus) ||
                              pFocus->parentWidget() == m_pPanel->ValueBox(nRow)))
                pFocus = pFocus->nextInFocusChain();
            QCOMPARE(pFocus, pNext);
        }
        QVERIFY(!m_pPanel->Slider(nRow)->accessibleName().isEmpty());
        QVERIFY(m_pPanel->PlayButton(nRow)->accessibleName().contains(QStringLiteral("k")));
        Type(IDC_VALUE_X, QStringLiteral("2"));
        Click(IDC_CALC_Y);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_pView->State().dValueY, 2.2);
        // Undo right after the keys (before they rest long enough to be a step of their own)
        // takes back the keys, not the curve.
        QTest::keyClick(pSlider, Qt::Key_Right);
        QCOMPARE(Param("k").dValue, 1.2);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Param("k").dValue, 1.1);
        QCOMPARE(m_pPanel->RowCount(), 1);
        // So does undo while an animation runs: it stops where the run started.
        m_pPanel->TogglePlay(nRow);
        m_pPanel->OnAnimationTick();
        m_pPanel->OnAnimationTick();
        QVERIFY(Param("k").dValue != 1.1);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(!m_pPanel->IsAnyAnimating());
        QCOMPARE(Param("k").dValue, 1.1);
        QCOMPARE(m_pPanel->RowCount(), 1);
    }

    // Value, range and step as typed: a value beyond the range is not taken, a range with from
    // not below to or a step that is not positive (or longer than the range) is refused with a
    // message and the fields show the board's range again.
    void rangeEdits() {
        Plot("m*x");
        const int nRow = Row("m");
        const struct {
            const char *pszFrom, *pszTo, *pszStep;
            bool bTaken;
            const char* pszMessagePart;
        } cases[] = {
            {"0", "10", "0.5", true, ""},         {"-pi", "pi", "pi/4", true, ""},
            {"3", "3", "0.1", false, "必须小于"}, {"5", "1", "0.1", false, "必须小于"},
            {"0", "2", "0", false, "步长"},       {"0", "2", "-1", false, "步长"},
            {"0", "2", "3", false, "步长"},       {"abc", "2", "0.1", false, "应当是一个数"},
            {"0", "1e13", "1", false, "之间"},
        };
        for (const auto& c : cases) {
            m_messages.clear();
            const board::Parameter before = Param("m");
            TypeRange(nRow, c.pszFrom, c.pszTo, c.pszStep);
            const board::Parameter& p = Param("m");
            if (c.bTaken) {
                QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
                double dFrom = 0, dTo = 0, dStep = 0;
                QVERIFY(board::ReadTableNumber(c.pszFrom, dFrom));
                QVERIFY(board::ReadTableNumber(c.pszTo, dTo));
                QVERIFY(board::ReadTableNumber(c.pszStep, dStep));
                QCOMPARE(p.dFrom, dFrom);
                QCOMPARE(p.dTo, dTo);
                QCOMPARE(p.dStep, dStep);
                QVERIFY(p.dValue >= p.dFrom && p.dValue <= p.dTo);
                QCOMPARE(m_pPanel->Slider(nRow)->maximum(), board::SliderPositions(p));
            } else {
                QVERIFY2(!m_messages.isEmpty(), c.pszFrom);
                QVERIFY2(m_messages.join('|').contains(QString::fromUtf8(c.pszMessagePart)),
                         qPrintable(m_messages.join('|')));
                // Whatever the fields were given, the board keeps a range that fits.
                QVERIFY(board::ParameterFits(p));
                QCOMPARE(m_pPanel->FromEdit(nRow)->text(), platform::FormatDouble(p.dFrom));
                QCOMPARE(m_pPanel->StepEdit(nRow)->text(), platform::FormatDouble(p.dStep));
                Q_UNUSED(before);
            }
        }
        // A narrower range takes the value with it.
        m_messages.clear();
        TypeRange(nRow, "-1", "5", "1");
        auto* pValue = m_pPanel->ValueBox(nRow);
        pValue->setFocus();
        pValue->selectAll();
        QTest::keyClicks(pValue, QStringLiteral("4"));
        QTest::keyClick(pValue, Qt::Key_Return);
        QCOMPARE(Param("m").dValue, 4.0);
        TypeAndEnter(m_pPanel->ToEdit(nRow), QStringLiteral("3"));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(Param("m").dValue, 3.0);
        // A value beyond the range cannot be typed in.
        pValue->setFocus();
        pValue->selectAll();
        QTest::keyClicks(pValue, QStringLiteral("9"));
        QTest::keyClick(pValue, Qt::Key_Return);
        QVERIFY(Param("m").dValue <= 3.0);
    }

    // Animations, one frame at a time: once stops at the range's end, a loop wraps round to the
    // start, back and forth turns at the end. Stopping makes the run one undo step.
    void animations() {
        Plot("c+x");
        const int nRow = Row("c");
        TypeRange(nRow, "0", "1", "0.1");
        QVERIFY(m_messages.isEmpty());
        m_pPanel->SpeedBox(nRow)->setCurrentIndex(2);

        // Once, from 0.5: up to 1, then it stops by itself.
        m_pPanel->ModeBox(nRow)->setCurrentIndex(0);
        m_pView->SetParameterValue("c", 0.5);
        m_pView->CommitParameters();
        int nSteps = m_pView->StepCount();
        QTest::mouseClick(m_pPanel->PlayButton(nRow), Qt::LeftButton);
        QVERIFY(m_pPanel->IsAnimating(nRow));
        double dLast = Param("c").dValue;
        int nTicks = 0;
        while (m_pPanel->IsAnimating(nRow) && nTicks < 1000) {
            m_pPanel->OnAnimationTick();
            QVERIFY(Param("c").dValue >= dLast);
            dLast = Param("c").dValue;
            ++nTicks;
        }
        QVERIFY(nTicks > 1 && nTicks < 1000);
        QCOMPARE(Param("c").dValue, 1.0);
        QCOMPARE(m_pView->StepCount(), nSteps + 1);
        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QCOMPARE(Param("c").dValue, 0.5);

        // Loop: after the end comes the start.
        m_pPanel->ModeBox(nRow)->setCurrentIndex(1);
        m_pView->SetParameterValue("c", 0.9);
        m_pPanel->TogglePlay(nRow);
        bool bWrapped = false;
        dLast = Param("c").dValue;
        for (int i = 0; i < 100 && !bWrapped; ++i) {
            m_pPanel->OnAnimationTick();
            bWrapped = Param("c").dValue < dLast;
            if (bWrapped) QCOMPARE(dLast, 1.0);
            dLast = Param("c").dValue;
        }
        QVERIFY(bWrapped);
        QCOMPARE(Param("c").dValue, 0.0);
        QVERIFY(m_pPanel->IsAnimating(nRow));
        nSteps = m_pView->StepCount();
        m_pPanel->TogglePlay(nRow);
        QVERIFY(!m_pPanel->IsAnimating(nRow));
        QCOMPARE(m_pView->StepCount(), nSteps + 1);

        // Back and forth: it turns at 1 and comes down again.
        m_pPanel->ModeBox(nRow)->setCurrentIndex(2);
        m_pView->SetParameterValue("c", 0.8);
        m_pPanel->TogglePlay(nRow);
        double dHighest = 0;
        bool bTurned = false;
        dLast = Param("c").dValue;
        for (int i = 0; i < 100 && !bTurned; ++i) {
            m_pPanel->OnAnimationTick();
            dHighest = std::max(dHighest, Param("c").dValue);
            bTurned = Param("c").dValue < dLast;
            dLast = Param("c").dValue;
        }
        QVERIFY(bTurned);
        QCOMPARE(dHighest, 1.0);
        QVERIFY(Param("c").dValue > 0.5);
        // The running timer moves it too, without the test's help.
        const double dBefore = Param("c").dValue;
        QTRY_VERIFY(Param("c").dValue != dBefore);

        // "刷新" keeps the value the animation reached, and ends it.
        const double dReached = Param("c").dValue;
        m_pView->OnCmdMsg(ID_REFRESH);
        QVERIFY(!m_pPanel->IsAnyAnimating());
        QCOMPARE(Param("c").dValue, dReached);

        // "清屏" ends the animation: the curve and its row are gone.
        m_pPanel->TogglePlay(nRow);
        QVERIFY(m_pPanel->IsAnimating(nRow));
        Click(IDC_CLEAR_BOARD);
        QCOMPARE(m_pPanel->RowCount(), 0);
        QVERIFY(!m_pPanel->IsAnyAnimating());
    }

    // A new board or a lesson opened ends an animation; parameters with their ranges and steps
    // survive a lesson saved and opened, and the rows show them.
    void lessonKeepsParameters() {
        Plot("a*sin(b*x)");
        const int nRow = Row("b");
        TypeRange(nRow, "0", "4", "0.25");
        Drag(m_pPanel->Slider(nRow), 10);
        QCOMPARE(Param("b").dValue, 2.5);
        m_pPanel->TogglePlay(Row("a"));
        const QByteArray bytes = calquor::document::EncodeLesson(m_pView->SaveState());
        QVERIFY(!bytes.isEmpty());

        m_pView->SetState(board::BoardState{});
        QVERIFY(!m_pPanel->IsAnyAnimating());
        QCOMPARE(m_pPanel->RowCount(), 0);

        calquor::document::LessonState state;
        QVERIFY(calquor::document::DecodeLesson(bytes, state).Ok());
        m_pView->RestoreState(state);
        QCOMPARE(m_pPanel->RowCount(), 2);
        const board::Parameter& b = Param("b");
        QCOMPARE(b.dFrom, 0.0);
        QCOMPARE(b.dTo, 4.0);
        QCOMPARE(b.dStep, 0.25);
        QCOMPARE(b.dValue, 2.5);
        QCOMPARE(m_pPanel->Slider(Row("b"))->value(), 10);
        QCOMPARE(m_pPanel->StepEdit(Row("b"))->text(), QStringLiteral("0.25"));
        QVERIFY(!m_pPanel->IsAnyAnimating());
    }

    // The new curve dialog: each kind adds its object with the texts as typed, in the pen, as
    // one step; its parameters join the sliders.
    void newCurveKinds() {
        const struct {
            int nCommand;
            const char *pszFirst, *pszSecond, *pszFrom, *pszTo;
            bool bComplement;
        } cases[] = {
            {ID_NEW_PARAMETRIC, "r*cos(t)", "sin(t)", "0", "2*pi", false},
            {ID_NEW_POLAR, "1+cos(θ)", "", "-pi", "pi", false},
            {ID_NEW_IMPLICIT, "x^2+y^2=4", "", "", "", false},
            {ID_NEW_INEQUALITY, "x-1 <= y <= x+1", "", "", "", true},
        };
        for (const auto& c : cases) {
            const std::size_t nObjects = m_pView->State().scene.objects.size();
            const int nSteps = m_pView->StepCount();
            QVERIFY(WithCurveDialog(c.nCommand, [&](CCurveDlg& dlg) {
                TypeText(qobject_cast<QLineEdit*>(dlg.Control(1261)), c.pszFirst);
                if (*c.pszSecond)
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1262)), c.pszSecond);
                if (*c.pszFrom) {
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1263)), c.pszFrom);
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1264)), c.pszTo);
                }
                auto* pComplement = qobject_cast<QCheckBox*>(dlg.Control(1266));
                if (c.bComplement) QTest::mouseClick(pComplement, Qt::LeftButton, {}, QPoint(6, 6));
                QTest::mouseClick(qobject_cast<QPushButton*>(dlg.Control(1267)), Qt::LeftButton);
            }));
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('|')));
            QCOMPARE(m_pView->State().scene.objects.size(), nObjects + 1);
            QCOMPARE(m_pView->StepCount(), nSteps + 1);
            const board::SceneObject& object = *m_pView->State().scene.objects.back();
            switch (c.nCommand) {
            case ID_NEW_PARAMETRIC: {
                const auto& curve = std::get<board::ParametricObject>(object);
                QCOMPARE(curve.strX, std::string(c.pszFirst));
                QCOMPARE(curve.strY, std::string(c.pszSecond));
                QCOMPARE(curve.dTo, 2 * 3.141592653589793);
                QCOMPARE(curve.pen, m_pView->LinePen());
                break;
            }
            case ID_NEW_POLAR:
                QCOMPARE(std::get<board::PolarObject>(object).strR, std::string(c.pszFirst));
                QCOMPARE(std::get<board::PolarObject>(object).dFrom, -3.141592653589793);
                break;
            case ID_NEW_IMPLICIT:
                QCOMPARE(std::get<board::ImplicitObject>(object).strEquation,
                         std::string(c.pszFirst));
                break;
            case ID_NEW_INEQUALITY:
                QCOMPARE(std::get<board::InequalityObject>(object).strText,
                         std::string(c.pszFirst));
                QVERIFY(std::get<board::InequalityObject>(object).bComplement);
                break;
            }
        }
        // r of the parametric curve is a parameter with a slider.
        QCOMPARE(m_pPanel->RowCount(), 1);
        QCOMPARE(m_pPanel->RowName(0), QStringLiteral("r"));
        // The implicit circle is drawn: (2, 0) and (0, -2) lie on it.
        for (const QPoint pt : {PixelOf(*m_pView, 2, 0), PixelOf(*m_pView, 0, -2)})
            QVERIFY(HasColourNear(Board(), pt.x(), pt.y(), kLineBlue));
    }

    // Bad input: a message, the dialog stays open on the field, nothing is added.
    void newCurveRefusesBadInput() {
        const struct {
            int nCommand;
            const char *pszFirst, *pszSecond, *pszFrom, *pszTo;
            int nFocus;
            const char* pszMessagePart;
        } cases[] = {
            {ID_NEW_PARAMETRIC, "cos(t", "sin(t)", "0", "1", 1261, "输入错误"},
            {ID_NEW_PARAMETRIC, "cos(t)", "", "0", "1", 1262, "请输入"},
            {ID_NEW_PARAMETRIC, "cos(t)", "sin(t)", "2", "1", 1264, "必须小于"},
            {ID_NEW_PARAMETRIC, "cos(t)", "sin(t)", "zero", "1", 1263, "应当是一个数"},
            {ID_NEW_POLAR, "2*sin(θ))", "", "0", "pi", 1261, "输入错误"},
            {ID_NEW_POLAR, "2", "", "0", "1e9", 1264, "范围太大"},
            {ID_NEW_IMPLICIT, "x^2=y^2=1", "", "", "", 1261, "只能有一个"},
            {ID_NEW_INEQUALITY, "y = x", "", "", "", 1261, "无法识别"},
        };
        for (const auto& c : cases) {
            m_messages.clear();
            const board::BoardState before = m_pView->State();
            QWidget* pFocus = nullptr;
            bool bStayedOpen = false;
            QVERIFY(WithCurveDialog(c.nCommand, [&](CCurveDlg& dlg) {
                TypeText(qobject_cast<QLineEdit*>(dlg.Control(1261)), c.pszFirst);
                if (c.nCommand == ID_NEW_PARAMETRIC)
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1262)), c.pszSecond);
                if (*c.pszFrom) {
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1263)), c.pszFrom);
                    TypeText(qobject_cast<QLineEdit*>(dlg.Control(1264)), c.pszTo);
                }
                QTest::mouseClick(qobject_cast<QPushButton*>(dlg.Control(1267)), Qt::LeftButton);
                bStayedOpen = dlg.isVisible();
                pFocus = dlg.focusWidget();
                QTest::mouseClick(qobject_cast<QPushButton*>(dlg.Control(1268)), Qt::LeftButton);
            }));
            QVERIFY2(bStayedOpen, c.pszFirst);
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.front().contains(QString::fromUtf8(c.pszMessagePart)),
                     qPrintable(m_messages.front()));
            QCOMPARE(pFocus, m_pView->CurveDialog().Control(c.nFocus));
            QVERIFY(m_pView->State().scene == before.scene);
            QVERIFY(m_pView->State().parameters == before.parameters);
        }
    }

    // y < x shades (0, -1) and leaves (0, 1) as the background; "显示不成立的部分" the other way
    // round; "虚线边界" follows the inequality as it is typed.
    void inequalityShades() {
        board::BoardState state;
        state.bHideAxes = 1;
        state.nFirstUse = 2;
        m_pView->SetState(state);
        QVERIFY(WithCurveDialog(ID_NEW_INEQUALITY, [&](CCurveDlg& dlg) {
            auto* pText = qobject_cast<QLineEdit*>(dlg.Control(1261));
            auto* pDashed = qobject_cast<QCheckBox*>(dlg.Control(1265));
            TypeText(pText, "y <= x");
            QCOMPARE(pDashed->checkState(), Qt::Unchecked);
            TypeText(pText, "y < x");
            QCOMPARE(pDashed->checkState(), Qt::Checked);
            QVERIFY(!pDashed->isEnabled());
            QTest::mouseClick(qobject_cast<QPushButton*>(dlg.Control(1267)), Qt::LeftButton);
        }));
        const QRgb kWhite = 0xFFFFFF;
        const QPoint below = PixelOf(*m_pView, 0, -1);
        const QPoint above = PixelOf(*m_pView, 0, 1);
        QImage img = Board();
        QCOMPARE(boardtest::At(img, above.x(), above.y()), kWhite);
        QVERIFY(boardtest::At(img, below.x(), below.y()) != kWhite);
        // Bluish: more blue than red.
        QVERIFY(qBlue(img.pixel(below)) > qRed(img.pixel(below)));

        m_pView->OnCmdMsg(ID_EDIT_UNDO);
        QVERIFY(WithCurveDialog(ID_NEW_INEQUALITY, [&](CCurveDlg& dlg) {
            auto* pComplement = qobject_cast<QCheckBox*>(dlg.Control(1266));
            QTest::mouseClick(pComplement, Qt::LeftButton, {}, QPoint(6, 6));
            QVERIFY(pComplement->isChecked());
            QTest::mouseClick(qobject_cast<QPushButton*>(dlg.Control(1267)), Qt::LeftButton);
        }));
        img = Board();
        QCOMPARE(boardtest::At(img, below.x(), below.y()), kWhite);
        QVERIFY(boardtest::At(img, above.x(), above.y()) != kWhite);
    }
};

QTEST_MAIN(BoardParamsTest)
#include "board_params_test.moc"
