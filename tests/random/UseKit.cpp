// SPDX-License-Identifier: GPL-3.0-or-later
#include "UseKit.h"

#include "board/CVEKView.h"
#include "board/geometry.h"
#include "evaluator/AngleUnit.h"
#include "platform/Platform.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/UnlockPassword.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace usekit {

namespace {

QString Short(const QString& str) {
    QString s = str;
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.size() > 60 ? s.left(57) + QStringLiteral("...(%1 chars)").arg(s.size()) : s;
}

QString Describe(const QWidget* pWidget) {
    if (!pWidget) return QStringLiteral("(gone)");
    QString str = QString::fromLatin1(pWidget->metaObject()->className());
    if (!pWidget->objectName().isEmpty()) str += QLatin1Char('#') + pWidget->objectName();
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        str += QStringLiteral(" '%1'").arg(Short(pButton->text()));
    else if (const auto* pBox = qobject_cast<const QMessageBox*>(pWidget))
        str += QStringLiteral(" '%1'").arg(Short(pBox->text()));
    else if (!pWidget->windowTitle().isEmpty() && pWidget->isWindow())
        str += QStringLiteral(" '%1'").arg(Short(pWidget->windowTitle()));
    return str;
}

const char* const kValid[] = {
    "x*x-2",    "sin(x)",    "sqrt(x)",         "1/(x-0.3)",   "tan(x)",  "ln(x)", "abs(x)-1",
    "x^3-x",    "exp(x)/10", "1e12*(1-x*x)",    "0",           "2",       "-x",    "cos(3*x)*2",
    "log(x+1)", "round(x)",  "x*x*x*x-5*x*x+4", "sqrt(1-x*x)", "1e308*x", "x/0",   "sgn(x)",
    "asin(x)",  "1/x",       "0*sqrt(-1)",      "x*x+1e-300",
};
const char* const kInvalid[] = {"2+", "sinx", "((x)", "x**2",  "",   "   ", "!",
                                "1/", "x)",   "abc",  "1e999", "x^", "()",  "x,1"};
const char* const kWide[] = {"ｘ＊ｘ－２", "（ｘ＋１）", "ｓｉｎ（ｘ）", "x＋1",
                             "１２３",     "ｘ＾２",     "－ｘ",         "x　+　1"};
const char* const kChinese[] = {"正弦(x)", "函数",   "x的平方",         "二加三",
                                "根号x",   "圆周率", "x＊x－２（平方）"};
const char* const kParts[] = {"x", "1", "2.5", "pi", "sin(", "cos(", "sqrt(", "ln(",  "(",    ")",
                              "+", "-", "*",   "/",  "^",    "1e10", "-3",    "abs(", "exp(", "函"};

} // namespace

StepLog::~StepLog() {
    if (m_pFile) std::fclose(m_pFile);
}

void StepLog::WriteTo(const QString& strPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = std::fopen(strPath.toLocal8Bit().constData(), "w");
}

void StepLog::Add(const QString& str) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nCount;
    m_steps.push_back(QStringLiteral("#%1 %2").arg(m_nCount).arg(str));
    if (m_pFile) {
        std::fprintf(m_pFile, "%s\n", m_steps.back().toUtf8().constData());
        std::fflush(m_pFile);
    }
    while (m_steps.size() > 50)
        m_steps.pop_front();
}

QStringList StepLog::Last(int n) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList out;
    const int nSkip = std::max(0, int(m_steps.size()) - n);
    for (int i = nSkip; i < int(m_steps.size()); ++i)
        out << m_steps[size_t(i)];
    return out;
}

void StepLog::Print(quint64 nSeed, const QString& strWhy) const {
    std::fprintf(stderr, "\nrandom use FAILED after %lld steps: %s\nseed: %llu\nlast steps:\n",
                 static_cast<long long>(m_nCount), strWhy.toUtf8().constData(),
                 static_cast<unsigned long long>(nSeed));
    for (const QString& str : Last(50))
        std::fprintf(stderr, "  %s\n", str.toUtf8().constData());
    std::fflush(stderr);
}

void TypeText(QWidget* pWidget, const QString& strText) {
    const QPointer<QWidget> pGuard(pWidget);
    for (const QChar ch : strText) {
        if (!pGuard) return;
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
            QTest::keyClick(pGuard, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, pGuard, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QString RandomFormula(Dice& dice) {
    switch (dice.Below(10)) {
    case 0:
    case 1:
    case 2:
        return QString::fromUtf8(dice.Pick(kValid, int(std::size(kValid))));
    case 3:
        return QString::fromUtf8(dice.Pick(kInvalid, int(std::size(kInvalid))));
    case 4:
        return QString::fromUtf8(dice.Pick(kWide, int(std::size(kWide))));
    case 5:
        return QString::fromUtf8(dice.Pick(kChinese, int(std::size(kChinese))));
    case 6: {
        // Long, beyond the 32767 characters a field once held; seldom, for each term costs
        // every evaluation its time and the analysis commands evaluate thousands of times (a
        // morph of such a formula takes minutes under the sanitizers).
        const int nTerms = dice.Chance(0.05) ? 8200 + dice.Below(500) : 1 + dice.Below(400);
        return QStringLiteral("x*x") + QStringLiteral("+0*x").repeated(nTerms) +
               QStringLiteral("-2");
    }
    case 7: {
        // Nested past the parser's stack.
        const int nDepth = 1 + dice.Below(160);
        return QStringLiteral("(").repeated(nDepth) + QStringLiteral("x") +
               QStringLiteral(")").repeated(nDepth);
    }
    default: {
        QString str;
        const int nParts = 1 + dice.Below(12);
        for (int i = 0; i < nParts; ++i)
            str += QString::fromUtf8(dice.Pick(kParts, int(std::size(kParts))));
        return str;
    }
    }
}

QString RandomNumberText(Dice& dice) {
    static const char* const kNumbers[] = {
        "1",    "0",      "-3.5",   "1e308", "1e999", "1e-320", "abc", "",
        "１２", "0.0001", "100000", "nan",   "inf",   "-0",     "2",   "0.5",
        "-1",   "1e-5",   "10",     "  7 ",  "1,5",   "1.2.3",  "x",   "999999999999999999999"};
    return QString::fromUtf8(dice.Pick(kNumbers, int(std::size(kNumbers))));
}

QString RandomText(Dice& dice) {
    return dice.Chance(0.5) ? RandomNumberText(dice) : RandomFormula(dice);
}

// ---- freeze watch ------------------------------------------------------------------------

qint64 FreezeWatch::Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

FreezeWatch::FreezeWatch(const StepLog& log, quint64 nSeed, int nSeconds)
    : m_log(log), m_nSeed(nSeed), m_nLastBeatMs(Now()) {
    m_thread = std::thread([this, nSeconds] {
        while (!m_bStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (Now() - m_nLastBeatMs > qint64(nSeconds) * 1000) {
                m_log.Print(m_nSeed, QStringLiteral("the program stopped answering for %1 s "
                                                    "(a freeze)")
                                         .arg(nSeconds));
                std::abort();
            }
        }
    });
}

FreezeWatch::~FreezeWatch() {
    m_bStop = true;
    m_thread.join();
}

// ---- modal walker ------------------------------------------------------------------------

ModalWalker::ModalWalker(Dice& dice, StepLog& log, FreezeWatch* pWatch)
    : m_dice(dice), m_log(log), m_pWatch(pWatch) {
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer.start();
}

bool ModalWalker::AnythingOpen() {
    return TopWindow() != nullptr;
}

QWidget* ModalWalker::TopWindow() {
    if (QWidget* pPopup = QApplication::activePopupWidget()) return pPopup;
    return QApplication::activeModalWidget();
}

void ModalWalker::Tick() {
    // Nothing reaches the program while it waits inside a command: input waits until after. A
    // wait is short here, so one that never ends is a freeze and is not taken as an answer.
    if (platform::IsWaiting()) return;
    if (m_pWatch) m_pWatch->Beat();
    if (m_bPending) return;
    if (QWidget* pPopup = QApplication::activePopupWidget()) {
        if (auto* pMenu = qobject_cast<QMenu*>(pPopup)) {
            ActOnMenu(pMenu);
        } else {
            Post(QStringLiteral("popup %1: Escape").arg(Describe(pPopup)),
                 [p = QPointer<QWidget>(pPopup)] {
                     if (p) QTest::keyClick(p, Qt::Key_Escape);
                 });
        }
        return;
    }
    if (QWidget* pModal = QApplication::activeModalWidget()) ActOnWindow(pModal);
}

void ModalWalker::Post(const QString& strWhat, std::function<void()> fnAction) {
    m_bPending = true;
    m_log.Add(strWhat);
    RunOutsideWaits(std::move(fnAction));
}

// A timer of its own: the action may open a window whose loop runs inside it, and the walker's
// own timer must keep ticking there. A wait that began after the posting (a command's beep) runs
// queued calls but takes no clicks or keys; the action is such input, so it waits for the end of
// the wait as a user's click does.
void ModalWalker::RunOutsideWaits(std::function<void()> fnAction) {
    QTimer::singleShot(1, this, [this, fnAction = std::move(fnAction)]() mutable {
        if (platform::IsWaiting()) {
            RunOutsideWaits(std::move(fnAction));
            return;
        }
        m_bPending = false;
        fnAction();
    });
}

void ModalWalker::ActOnMenu(QMenu* pMenu) {
    QAction* pChosen = m_fnMenuChoice ? m_fnMenuChoice(pMenu) : nullptr;
    QList<QAction*> choices;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || !pAction->isVisible() || !pAction->isEnabled()) continue;
        if (pAction->data().isValid() && m_excluded.contains(pAction->data().toInt())) continue;
        choices << pAction;
    }
    const QPointer<QMenu> pGuard(pMenu);
    if (!pChosen && (choices.isEmpty() || m_dice.Chance(0.15))) {
        Post(QStringLiteral("menu '%1': Escape").arg(pMenu->title()), [pGuard] {
            if (pGuard) QTest::keyClick(pGuard, Qt::Key_Escape);
        });
        return;
    }
    QAction* pAction = pChosen ? pChosen : choices[m_dice.Below(int(choices.size()))];
    const QPoint pt = pMenu->actionGeometry(pAction).center();
    Post(QStringLiteral("menu '%1': choose '%2'").arg(pMenu->title(), pAction->text()),
         [pGuard, pt] {
             if (pGuard) QTest::mouseClick(pGuard, Qt::LeftButton, {}, pt);
         });
}

static bool IsLock(const QWidget* pWindow) {
    return qstrcmp(pWindow->metaObject()->className(), "CLockDlg") == 0;
}

void ModalWalker::ActOnWindow(QWidget* pWindow) {
    if (pWindow != m_pCurrent) {
        m_pCurrent = pWindow;
        m_nBudget = m_dice.Below(m_nMaxActions + 1);
        m_nActions = 0;
        m_nCloseAttempts = 0;
        m_timerCurrent.start();
        m_log.Add(QStringLiteral("window up: %1").arg(Describe(pWindow)));
    }
    // A file chooser would walk the disk: it is only cancelled.
    if (qobject_cast<QFileDialog*>(pWindow)) m_nBudget = 0;
    // The lock is only used to be unlocked: wrong tries would make it pause ever longer.
    if (IsLock(pWindow)) m_nBudget = 0;
    if (m_nActions >= m_nBudget || m_timerCurrent.elapsed() > 60000) {
        CloseWindow(pWindow, m_nCloseAttempts++);
        return;
    }
    ++m_nActions;
    QList<QWidget*> controls;
    for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
        if (!pChild->isVisible() || !pChild->isEnabled() || pChild->window() != pWindow) continue;
        if (qobject_cast<QComboBox*>(pChild->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(pChild->parentWidget()))
            continue;
        const auto* pEdit = qobject_cast<QLineEdit*>(pChild);
        if ((pEdit && !pEdit->isReadOnly()) || qobject_cast<QAbstractButton*>(pChild) ||
            qobject_cast<QComboBox*>(pChild) || qobject_cast<QAbstractSpinBox*>(pChild))
            controls << pChild;
    }
    if (controls.isEmpty()) {
        CloseWindow(pWindow, m_nCloseAttempts++);
        return;
    }
    QWidget* pControl = controls[m_dice.Below(int(controls.size()))];
    const QPointer<QWidget> pGuard(pControl);
    const QString strWhere = Describe(pWindow) + QStringLiteral(": ");
    if (qobject_cast<QAbstractButton*>(pControl)) {
        Post(strWhere + QStringLiteral("click ") + Describe(pControl), [pGuard] {
            if (pGuard) QTest::mouseClick(pGuard, Qt::LeftButton, {}, pGuard->rect().center());
        });
    } else if (qobject_cast<QLineEdit*>(pControl)) {
        const QString strText = RandomText(m_dice);
        const bool bEnter = m_dice.Chance(0.3);
        Post(strWhere + QStringLiteral("type '%1'%2 into %3")
                            .arg(Short(strText), bEnter ? QStringLiteral(" and Enter") : QString(),
                                 Describe(pControl)),
             [pGuard, strText, bEnter] {
                 auto* pEdit = qobject_cast<QLineEdit*>(pGuard.data());
                 if (!pEdit) return;
                 pEdit->setFocus();
                 pEdit->selectAll();
                 QTest::keyClick(pEdit, Qt::Key_Delete);
                 // Long texts arrive as a paste would.
                 if (strText.size() > 100)
                     pEdit->insert(strText);
                 else
                     TypeText(pEdit, strText);
                 if (bEnter && pGuard) QTest::keyClick(pGuard, Qt::Key_Return);
             });
    } else {
        const Qt::Key eKey = m_dice.Chance(0.5) ? Qt::Key_Down : Qt::Key_Up;
        Post(strWhere + QStringLiteral("arrow key on ") + Describe(pControl), [pGuard, eKey] {
            if (pGuard) QTest::keyClick(pGuard, eKey);
        });
    }
}

void ModalWalker::CloseWindow(QWidget* pWindow, int nAttempt) {
    const QPointer<QWidget> pGuard(pWindow);
    const QString strWhat = Describe(pWindow);
    // The lock ends only with its password: the default, which the test's own settings hold.
    // While it shows the pause that wrong passwords started (in 修改解锁密码 too), its OK button
    // is disabled and a user waits: so does the walker, without counting a try.
    if (IsLock(pWindow) && calquor::UnlockWaitLeft(calquor::WallClockMs()) > 0) {
        if (!m_bLockPauseLogged) m_log.Add(strWhat + QStringLiteral(": waits for the pause"));
        m_bLockPauseLogged = true;
        m_nCloseAttempts = nAttempt;
        return;
    }
    m_bLockPauseLogged = false;
    if (IsLock(pWindow) && nAttempt <= 8) {
        Post(strWhat + QStringLiteral(": the password"), [pGuard] {
            auto* pEdit = pGuard ? pGuard->findChild<QLineEdit*>() : nullptr;
            if (!pEdit) return;
            pEdit->setFocus();
            pEdit->clear();
            QTest::keyClicks(pEdit, QStringLiteral("tulip-oak"));
            QTest::keyClick(pEdit, Qt::Key_Return);
        });
        return;
    }
    if (nAttempt > 8) {
        m_strStuck = strWhat;
        m_log.Add(QStringLiteral("window %1 will not close").arg(strWhat));
        if (auto* pDialog = qobject_cast<QDialog*>(pWindow)) pDialog->done(QDialog::Rejected);
        pWindow->hide();
        return;
    }
    switch (nAttempt % 3) {
    case 0:
        Post(strWhat + QStringLiteral(": Escape"), [pGuard] {
            if (pGuard) QTest::keyClick(pGuard, Qt::Key_Escape);
        });
        break;
    case 1:
        Post(strWhat + QStringLiteral(": answer it"), [pGuard] {
            if (auto* pBox = qobject_cast<QMessageBox*>(pGuard.data())) {
                QAbstractButton* pButton = pBox->escapeButton();
                if (!pButton && !pBox->buttons().isEmpty()) pButton = pBox->buttons().first();
                if (pButton) QTest::mouseClick(pButton, Qt::LeftButton);
            } else if (auto* pDialog = qobject_cast<QDialog*>(pGuard.data())) {
                pDialog->reject();
            }
        });
        break;
    default:
        Post(strWhat + QStringLiteral(": close"), [pGuard] {
            if (pGuard) pGuard->close();
        });
        break;
    }
}

// ---- the program ---------------------------------------------------------------------------

Program::Program() = default;

Program::~Program() {
    m_pApp.reset();
}

bool Program::Start() {
    m_pHome = std::make_unique<QTemporaryDir>();
    if (!m_pHome->isValid()) return false;
    const QDir home(m_pHome->path());
    home.mkpath(QStringLiteral("config"));
    home.mkpath(QStringLiteral("bin"));
    home.mkpath(QStringLiteral("base"));
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    // No desktop calculator or other program is found, so none is started.
    qputenv("PATH", home.filePath(QStringLiteral("bin")).toLocal8Bit());
    // The working directory is the program's base: the content folder's entries, linked, so the
    // program reads them but nothing it might write lands in the source tree's folders' places.
    const QDir content(QStringLiteral(CALQUOR_CONTENT_DIR));
    const QString strBase = home.filePath(QStringLiteral("base"));
    for (const QFileInfo& entry :
         content.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QFile::link(entry.absoluteFilePath(), strBase + QLatin1Char('/') + entry.fileName());
    QDir::setCurrent(strBase);

    m_pApp = std::make_unique<CMyApp>();
    return m_pApp->InitInstance({QStringLiteral("calquor")}) && m_pApp->m_pMainWnd;
}

CMainFrame* Program::Frame() const {
    return m_pApp ? m_pApp->m_pMainWnd : nullptr;
}

CVEKView* Program::View() const {
    return Frame() ? Frame()->GetActiveView() : nullptr;
}

bool Settle(int nMaxMs) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!ModalWalker::AnythingOpen()) {
            // Work queued by the step (menus closing, status panes) runs before the checks.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!ModalWalker::AnythingOpen()) return true;
        }
        QThread::msleep(1);
    } while (timer.elapsed() < nMaxMs);
    return false;
}

bool Answers(int nMaxMs) {
    auto pbRan = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [pbRan] { *pbRan = true; });
    QElapsedTimer timer;
    timer.start();
    while (!*pbRan && timer.elapsed() < nMaxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!*pbRan) QThread::msleep(1);
    }
    return *pbRan;
}

QString SaneState(CMainFrame* pFrame) {
    namespace board = calquor::board;
    if (!pFrame || !pFrame->isVisible()) return QStringLiteral("the main window is gone");
    const CVEKView* pView = pFrame->GetActiveView();
    if (!pView || !pView->isVisible()) return QStringLiteral("the board view is gone");
    const QImage& img = pView->BoardImage();
    if (img.size() != QSize(board::kBoardWidth, board::kBoardHeight) ||
        img.format() != QImage::Format_RGB32)
        return QStringLiteral("the board picture changed its size or format");
    if (!std::isfinite(pView->State().dZoom) || pView->State().dZoom == 0.0)
        return QStringLiteral("the zoom is %1").arg(pView->State().dZoom);
    for (double d : {pView->State().dOriginX, pView->State().dOriginY, pView->State().dValueX,
                     pView->State().dValueY})
        if (!std::isfinite(d)) return QStringLiteral("a board field holds %1").arg(d);
    if (int(pView->State().crossings.size()) < 0 || int(pView->State().crossings.size()) > 10)
        return QStringLiteral("crossing count %1").arg(int(pView->State().crossings.size()));
    if (pView->State().nPenWidth < 1 || pView->State().nPenStyle < 0 ||
        pView->State().nPenStyle > 5)
        return QStringLiteral("pen %1/%2")
            .arg(pView->State().nPenStyle)
            .arg(pView->State().nPenWidth);
    // Radians hold only while the board samples a curve.
    if (calquor::TheAngleUnit().m_bRadians != 0)
        return QStringLiteral("the angle unit was left in radians");
    for (const QLineEdit* pEdit : pView->findChildren<QLineEdit*>())
        if (pEdit->maxLength() < INT_MAX)
            return QStringLiteral("field %1 cuts its text at %2")
                .arg(Describe(pEdit))
                .arg(pEdit->maxLength());
    return QString();
}

} // namespace usekit
