// SPDX-License-Identifier: GPL-3.0-or-later
// The program used at random, in-process and offscreen, with the real waits on but short: clicks
// on any enabled control and on the board, double-clicks, context menus and their items, the
// menu bar, accelerators, formulas valid and not, full-width and Chinese, and every window and
// message box that comes up (answered by the walker). After every step the program must answer,
// close what it opened, and keep the board and its fields sane.
//
//   tst_random_use [--seed N] [--steps N] [--seconds N] [--log FILE]
//
// On a failure it prints the seed and the last 50 steps and exits with 1; a freeze aborts with
// the same report.
#include "UseKit.h"

#include "board/CVEKView.h"
#include "board/geometry.h"
#include "platform/Platform.h"
#include "resources/Menus.h"
#include "shell/CMainFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using usekit::Dice;

struct Settings {
    quint64 nSeed = 12;
    qint64 nSteps = 1000000;
    int nSeconds = 60;
    QString strLog;
};

Settings ReadSettings(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) s.nSeed = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--steps") == 0) s.nSteps = std::strtoll(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--seconds") == 0) s.nSeconds = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--log") == 0) s.strLog = QString::fromLocal8Bit(argv[i + 1]);
    }
    return s;
}

// A crash (a sanitizer's report, a signal) still tells the seed and the last steps.
const usekit::StepLog* g_pLog = nullptr;
quint64 g_nSeed = 0;

void ReportCrash() {
    if (g_pLog) g_pLog->Print(g_nSeed, QStringLiteral("the program crashed"));
}

extern "C" void OnSignal(int nSignal) {
    ReportCrash();
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}

void ReportCrashes(const usekit::StepLog& log, quint64 nSeed) {
    g_pLog = &log;
    g_nSeed = nSeed;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(ReportCrash);
#else
    for (int nSignal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(nSignal, OnSignal);
#endif
}

QString Name(const QWidget* pWidget) {
    QString str = QString::fromLatin1(pWidget->metaObject()->className());
    if (!pWidget->objectName().isEmpty()) str += QLatin1Char('#') + pWidget->objectName();
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget)) {
        const QString strText = pButton->text().isEmpty() ? pButton->toolTip() : pButton->text();
        if (!strText.isEmpty()) str += QStringLiteral(" '%1'").arg(strText.left(20));
    }
    return str;
}

class Driver {
public:
    Driver(Dice& dice, usekit::StepLog& log, CMainFrame* pFrame)
        : m_dice(dice), m_log(log), m_pFrame(pFrame), m_pView(pFrame->GetActiveView()) {}

    void Step() {
        struct Kind {
            int nWeight;
            void (Driver::*pfn)();
        };
        static const Kind kKinds[] = {
            {22, &Driver::ClickControl},  {14, &Driver::TypeIntoField},
            {8, &Driver::ClickBoard},     {10, &Driver::DoubleClickBoard},
            {10, &Driver::ContextMenu},   {8, &Driver::MenuBar},
            {10, &Driver::Accelerator},   {6, &Driver::KeyInField},
            {8, &Driver::PlotAndAnalyse},
        };
        int nTotal = 0;
        for (const Kind& k : kKinds)
            nTotal += k.nWeight;
        int nRoll = m_dice.Below(nTotal);
        for (const Kind& k : kKinds) {
            if (nRoll < k.nWeight) {
                (this->*k.pfn)();
                return;
            }
            nRoll -= k.nWeight;
        }
    }

private:
    QPoint BoardPoint() {
        namespace board = calquor::board;
        return QPoint(board::kViewOffsetX + m_dice.Below(board::kBoardWidth),
                      board::kViewOffsetY + m_dice.Below(board::kBoardHeight));
    }

    // Every enabled control of the main window, whoever added it.
    QList<QWidget*> Controls() {
        QList<QWidget*> out;
        for (QWidget* p : m_pFrame->findChildren<QWidget*>()) {
            if (!p->isVisible() || !p->isEnabled() || p->window() != m_pFrame) continue;
            if (qobject_cast<QComboBox*>(p->parentWidget())) continue;
            if (auto* pTool = qobject_cast<QToolButton*>(p)) {
                const QAction* pAction = pTool->defaultAction();
                if (pAction && pAction->data().toInt() == ID_APP_EXIT) continue;
            }
            if (qobject_cast<QAbstractButton*>(p) || qobject_cast<QComboBox*>(p) ||
                qobject_cast<QLineEdit*>(p))
                out << p;
        }
        return out;
    }

    void ClickControl() {
        const QList<QWidget*> controls = Controls();
        if (controls.isEmpty()) return;
        QWidget* p = controls[m_dice.Below(int(controls.size()))];
        m_log.Add(QStringLiteral("click ") + Name(p));
        QTest::mouseClick(p, Qt::LeftButton, {}, p->rect().center());
    }

    void TypeIntoField() {
        QList<QLineEdit*> edits;
        for (QLineEdit* p : m_pFrame->findChildren<QLineEdit*>())
            if (p->isVisible() && p->isEnabled() && !p->isReadOnly()) edits << p;
        if (edits.isEmpty()) return;
        // The formula field gets formulas most.
        QLineEdit* pEdit = m_dice.Chance(0.5) && m_pView->Control(1138)
                               ? qobject_cast<QLineEdit*>(m_pView->Control(1138))
                               : edits[m_dice.Below(int(edits.size()))];
        const QString strText = pEdit->objectName() == QStringLiteral("1138")
                                    ? usekit::RandomFormula(m_dice)
                                    : usekit::RandomText(m_dice);
        const int nKey = m_dice.Below(4);
        m_log.Add(QStringLiteral("type '%1' into %2%3")
                      .arg(strText.left(60), Name(pEdit),
                           nKey == 0   ? QStringLiteral(" and Enter")
                           : nKey == 1 ? QStringLiteral(" and Ctrl+Enter")
                                       : QString()));
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClick(pEdit, Qt::Key_Delete);
        if (strText.size() > 100)
            pEdit->insert(strText);
        else
            usekit::TypeText(pEdit, strText);
        if (nKey == 0) QTest::keyClick(pEdit, Qt::Key_Return);
        if (nKey == 1) QTest::keyClick(pEdit, Qt::Key_Return, Qt::ControlModifier);
    }

    void ClickBoard() {
        const QPoint pt = BoardPoint();
        m_log.Add(QStringLiteral("click the board at %1,%2").arg(pt.x()).arg(pt.y()));
        QTest::mouseClick(m_pView, Qt::LeftButton, {}, pt);
    }

    void DoubleClickBoard() {
        const QPoint pt = BoardPoint();
        m_log.Add(QStringLiteral("double-click the board at %1,%2").arg(pt.x()).arg(pt.y()));
        QTest::mouseDClick(m_pView, Qt::LeftButton, {}, pt);
    }

    void ContextMenu() {
        if (m_dice.Chance(0.2)) {
            m_log.Add(QStringLiteral("Menu key on the board"));
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
            QApplication::sendEvent(m_pView, &event);
            return;
        }
        const QPoint pt = BoardPoint();
        m_log.Add(QStringLiteral("right-click the board at %1,%2").arg(pt.x()).arg(pt.y()));
        QContextMenuEvent event(QContextMenuEvent::Mouse, pt, m_pView->mapToGlobal(pt));
        QApplication::sendEvent(m_pView, &event);
    }

    void MenuBar() {
        QMenuBar* pBar = m_pFrame->menuBar();
        QList<QAction*> menus;
        for (QAction* p : pBar->actions())
            if (p->isVisible() && p->isEnabled() && p->menu()) menus << p;
        if (menus.isEmpty()) return;
        QAction* pMenu = menus[m_dice.Below(int(menus.size()))];
        m_log.Add(QStringLiteral("open menu '%1'").arg(pMenu->text()));
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->actionGeometry(pMenu).center());
    }

    void Accelerator() {
        std::vector<::Accelerator> keys;
        for (const ::Accelerator& a : LoadAccelerators(IDR_MAINFRAME_MENU))
            if (a.nCommand != ID_APP_EXIT) keys.push_back(a);
        if (keys.empty()) return;
        const ::Accelerator& a = keys[size_t(m_dice.Below(int(keys.size())))];
        QWidget* pTarget = QApplication::focusWidget();
        if (!pTarget || pTarget->window() != m_pFrame) pTarget = m_pView;
        m_log.Add(QStringLiteral("key %1 (command %2) on %3")
                      .arg(QKeySequence(a.modifiers | a.eKey).toString())
                      .arg(a.nCommand)
                      .arg(Name(pTarget)));
        QTest::keyClick(pTarget, a.eKey, a.modifiers);
    }

    void KeyInField() {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
            {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Return, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},
            {Qt::Key_F5, Qt::NoModifier},     {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Menu, Qt::NoModifier},   {Qt::Key_Delete, Qt::NoModifier},
        };
        const auto& [eKey, mods] = kKeys[m_dice.Below(int(std::size(kKeys)))];
        QWidget* pTarget = QApplication::focusWidget();
        if (!pTarget || pTarget->window() != m_pFrame) pTarget = m_pView->Control(1138);
        if (!pTarget) return;
        m_log.Add(QStringLiteral("key %1 on %2")
                      .arg(QKeySequence(mods | eKey).toString(), Name(pTarget)));
        QTest::keyClick(pTarget, eKey, mods);
    }

    // The usual teacher's path, so the analysis commands meet curves: plot, save, plot another,
    // then a crossing, region or area command.
    void PlotAndAnalyse() {
        const QPointer<QLineEdit> pFormula = qobject_cast<QLineEdit*>(m_pView->Control(1138));
        if (!pFormula) return;
        const QString strA = usekit::RandomFormula(m_dice);
        const QString strB = usekit::RandomFormula(m_dice);
        // Crossings, area, morph, tangent.
        static const int kAnalysis[] = {1059, 1061, 1062, 1066};
        const int nCommand = kAnalysis[m_dice.Below(int(std::size(kAnalysis)))];
        m_log.Add(QStringLiteral("save '%1', plot '%2', command %3")
                      .arg(strA.left(40), strB.left(40))
                      .arg(nCommand));
        pFormula->setText(strA);
        m_pFrame->OnCmdMsg(ID_SAVE_FUNCTION);
        if (!pFormula) return;
        pFormula->setText(strB);
        m_pFrame->OnCmdMsg(ID_DRAW_FUNCTION);
        if (m_pFrame->HasCommandHandler(nCommand)) m_pFrame->OnCmdMsg(nCommand);
    }

    Dice& m_dice;
    usekit::StepLog& m_log;
    CMainFrame* m_pFrame;
    CVEKView* m_pView;
};

} // namespace

int main(int argc, char** argv) {
    const Settings settings = ReadSettings(argc, argv);
    QApplication app(argc, argv);
    platform::SetShortWaits(1);

    usekit::Dice dice(settings.nSeed);
    usekit::StepLog log;
    if (!settings.strLog.isEmpty()) log.WriteTo(settings.strLog);
    ReportCrashes(log, settings.nSeed);
    const int nFreezeSeconds = qEnvironmentVariableIsSet("CALQUOR_FREEZE_SECONDS")
                                   ? qEnvironmentVariableIntValue("CALQUOR_FREEZE_SECONDS")
                                   : 300;
    usekit::FreezeWatch watch(log, settings.nSeed, nFreezeSeconds);
    usekit::ModalWalker walker(dice, log, &watch);
    walker.ExcludeCommands({ID_APP_EXIT});

    usekit::Program program;
    log.Add(QStringLiteral("start the program"));
    if (!program.Start()) {
        log.Print(settings.nSeed, QStringLiteral("the program did not start"));
        return 1;
    }
    CMainFrame* pFrame = program.Frame();
    Driver driver(dice, log, pFrame);
    auto fail = [&](const QString& strWhy) {
        log.Print(settings.nSeed, strWhy);
        return 1;
    };
    if (!usekit::Settle(30000)) return fail(QStringLiteral("start-up left a window open"));

    QElapsedTimer timer;
    timer.start();
    qint64 nStep = 0;
    for (; nStep < settings.nSteps && timer.elapsed() < settings.nSeconds * 1000LL; ++nStep) {
        driver.Step();
        if (!usekit::Settle(60000)) {
            const QWidget* pOpen = usekit::ModalWalker::TopWindow();
            return fail(QStringLiteral("a window stays open: %1")
                            .arg(pOpen ? QString::fromLatin1(pOpen->metaObject()->className())
                                       : QString()));
        }
        if (!walker.Stuck().isEmpty())
            return fail(QStringLiteral("a window would not close: ") + walker.Stuck());
        if (!usekit::Answers(10000)) return fail(QStringLiteral("the program does not answer"));
        const QString strWrong = usekit::SaneState(pFrame);
        if (!strWrong.isEmpty()) return fail(strWrong);
    }
    std::printf("random use: seed %llu, %lld steps (%lld actions) in %.1f s, no finding\n",
                static_cast<unsigned long long>(settings.nSeed), static_cast<long long>(nStep),
                static_cast<long long>(log.Count()), timer.elapsed() / 1000.0);
    return 0;
}
