// SPDX-License-Identifier: GPL-3.0-or-later
// The application start-up and the main frame, driven through the real window.
#include "platform/Platform.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/ShellState.h"
#include "shell/SingleInstance.h"

#include "board/CFunctionList.h"
#include "board/CParameterPanel.h"
#include "board/CVEKView.h"
#include "document/CMyDoc.h"
#include "document/VekFile.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <ctime>
#include <functional>
#include <memory>

namespace {

QString U(const char* psz) {
    return QString::fromUtf8(psz);
}

// Calls pfnAnswer for each modal window that comes up while the watcher lives; a modal window
// still open after the watchdog's time is closed so a failing check cannot hang the run.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> pfnAnswer)
        : m_pfnAnswer(std::move(pfnAnswer)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* pModal = QApplication::activeModalWidget();
            if (!pModal) return;
            if (++m_nTicks > 500) {
                pModal->close();
                m_bTimedOut = true;
                return;
            }
            if (pModal == m_pLast) return;
            m_pLast = pModal;
            m_pfnAnswer(pModal);
        });
        m_timer.start();
    }
    bool m_bTimedOut = false;

private:
    std::function<void(QWidget*)> m_pfnAnswer;
    QTimer m_timer;
    QWidget* m_pLast = nullptr;
    int m_nTicks = 0;
};

QSettings Profile() {
    return QSettings(U("Calquor"), U("Calquor"));
}

void SetAdviceOff(bool bOff) {
    QSettings settings = Profile();
    if (bOff)
        settings.setValue(U("Settings/NoResolutionAdvice"), 1);
    else
        settings.remove(U("Settings/NoResolutionAdvice"));
    settings.sync();
}

// Starts the application with the advice switched off; every modal box that appears is counted
// and closed, and its object name (or class, when unnamed) kept in order.
struct Started {
    std::unique_ptr<CMyApp> pApp;
    bool bResult = false;
    int nModals = 0;
    QStringList modals;
};

Started Start(const QStringList& args = {}) {
    SetAdviceOff(true);
    Started started;
    started.pApp = std::make_unique<CMyApp>();
    ModalWatcher watcher([&](QWidget* pModal) {
        ++started.nModals;
        started.modals << (pModal->objectName().isEmpty()
                               ? QString::fromLatin1(pModal->metaObject()->className())
                               : pModal->objectName());
        pModal->close();
    });
    started.bResult = started.pApp->InitInstance(QStringList{U("calquor")} + args);
    if (started.pApp->m_pMainWnd) {
        started.pApp->m_pMainWnd->activateWindow();
        (void)QTest::qWaitForWindowExposed(started.pApp->m_pMainWnd);
    }
    return started;
}

QString TimeText(std::time_t when, const char* pszFormat) {
    std::tm tmLocal{};
    localtime_r(&when, &tmLocal);
    char sz[128];
    const size_t n = std::strftime(sz, sizeof sz, pszFormat, &tmLocal);
    return QString::fromLocal8Bit(sz, qsizetype(n));
}

void DumpMenu(const QMenu* pMenu, int nDepth, QStringList& lines) {
    for (const QAction* pAction : pMenu->actions()) {
        if (!pAction->isVisible()) continue;
        const QString strIndent(nDepth * 2, QLatin1Char(' '));
        if (pAction->isSeparator()) {
            lines << strIndent + U("---");
        } else if (pAction->menu()) {
            lines << strIndent + pAction->text();
            DumpMenu(pAction->menu(), nDepth + 1, lines);
        } else {
            lines << strIndent + pAction->text();
        }
    }
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::SetTestMode(true); }

    void startUpAdvisesOnceAndRemembersNotAgain();
    void resolutionAdviceRule_data();
    void resolutionAdviceRule();
    void embeddedOrAutomatedShowsNothing_data();
    void embeddedOrAutomatedShowsNothing();
    void embeddedProgramEndsAtOnce();
    void mainMenuHasEveryItem();
    void menuPromptsShowWholeInStatusBar();
    void toolbarOrderTooltipsAndPrompts();
    void commandsWithoutHandlerAreGrayed();
    void dateAndTimePanesShowNow();
    void contextMenuFromKeyboardAtClientCorner();
    void enterAndCtrlEnterFromFormulaField();
    void valueTableFromTheMenu();
    void functionListFromTheMenu();
    void parameterSlidersDock();
    void ctrlZUndoesTheBoardNotTheField();
    void commandLineOpensALesson();
    void recentFilesKeepTheLastFourAndOpenThem();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void secondStartHandsItsFileToTheFirst();
    void handedFilesWaitWhileLocked();
};

void TestShell::startUpAdvisesOnceAndRemembersNotAgain() {
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!CMyApp::NeedsResolutionAdvice(pScreen->size() * pScreen->devicePixelRatio()))
        QSKIP("the test screen is not smaller than 800 x 600");
    SetAdviceOff(false);

    QString strText;
    bool bFrameShownFirst = false;
    int nUnlockedDuringAdvice = -1;
    bool bStartDlgAfterAdvice = false;
    auto pApp = std::make_unique<CMyApp>();
    {
        ModalWatcher watcher([&](QWidget* pModal) {
            // The start dialog comes last; the advice box before it.
            if (pModal->objectName() == U("CStartDlg")) {
                bStartDlgAfterAdvice = !strText.isEmpty();
                pModal->close();
                return;
            }
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            QVERIFY(pBox);
            strText = pBox->text();
            bFrameShownFirst = pApp->m_pMainWnd && pApp->m_pMainWnd->isVisible();
            nUnlockedDuringAdvice = pApp->m_bUnlocked;
            QCheckBox* pCheck = pBox->checkBox();
            QVERIFY(pCheck);
            QCOMPARE(pCheck->text(), U("不再提示"));
            QTest::mouseClick(pCheck, Qt::LeftButton);
            QAbstractButton* pOk = pBox->buttons().value(0);
            QCOMPARE(pOk->text(), U("确定"));
            QTest::mouseClick(pOk, Qt::LeftButton);
        });
        QVERIFY(pApp->InitInstance({U("calquor")}));
        QVERIFY(!watcher.m_bTimedOut);
    }
    const QString strExpected = QString(13, QLatin1Char(' ')) + U("注意！") + U("\n\n") +
                                QString(4, QLatin1Char(' ')) +
                                U("为了更好的显示本软件的程序界面，建议使用 800X600 的分辨率！");
    QCOMPARE(strText, strExpected);
    QVERIFY(bFrameShownFirst);
    QCOMPARE(nUnlockedDuringAdvice, 0);
    QVERIFY(bStartDlgAfterAdvice);
    QCOMPARE(pApp->m_bUnlocked, 1);
    QCOMPARE(AfxGetApp(), pApp.get());
    QCOMPARE(pApp->m_strBaseDir, QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(pApp->m_pMainWnd->windowTitle(), U("无标题 - Calquor"));
    QVERIFY(pApp->m_pMainWnd->windowState() & Qt::WindowMaximized);
    QCOMPARE(Profile().value(U("Settings/NoResolutionAdvice")).toInt(), 1);
    pApp.reset();

    // The next start remembers the tick and shows no advice: the start dialog is the only box.
    QStringList modals;
    pApp = std::make_unique<CMyApp>();
    {
        ModalWatcher watcher([&](QWidget* pModal) {
            modals << pModal->objectName();
            pModal->close();
        });
        QVERIFY(pApp->InitInstance({U("calquor")}));
    }
    QCOMPARE(modals, QStringList{U("CStartDlg")});
    QVERIFY(pApp->m_pMainWnd->isVisible());
}

void TestShell::resolutionAdviceRule_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("bAdvice");
    // Only below 800 x 600: the form fills any larger screen.
    QTest::newRow("800x600") << QSize(800, 600) << false;
    QTest::newRow("1024x768") << QSize(1024, 768) << false;
    QTest::newRow("1280x800") << QSize(1280, 800) << false;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << false;
    QTest::newRow("800x768") << QSize(800, 768) << false;
    QTest::newRow("1024x600") << QSize(1024, 600) << false;
    QTest::newRow("640x480") << QSize(640, 480) << true;
    QTest::newRow("799x600") << QSize(799, 600) << true;
    QTest::newRow("1024x599") << QSize(1024, 599) << true;
}

void TestShell::resolutionAdviceRule() {
    QFETCH(QSize, size);
    QFETCH(bool, bAdvice);
    QCOMPARE(CMyApp::NeedsResolutionAdvice(size), bAdvice);
}

void TestShell::embeddedOrAutomatedShowsNothing_data() {
    QTest::addColumn<QString>("strSwitch");
    QTest::newRow("/Embedding") << U("/Embedding");
    QTest::newRow("-EMBEDDING") << U("-EMBEDDING");
    QTest::newRow("/automation") << U("/automation");
    QTest::newRow("-Automation") << U("-Automation");
}

void TestShell::embeddedOrAutomatedShowsNothing() {
    QFETCH(QString, strSwitch);
    SetAdviceOff(false); // even the advice would show on this screen
    auto pApp = std::make_unique<CMyApp>();
    int nModals = 0;
    ModalWatcher watcher([&](QWidget* pModal) {
        ++nModals;
        pModal->close();
    });
    QVERIFY(pApp->InitInstance({U("calquor"), strSwitch}));
    QVERIFY(!pApp->m_pMainWnd);
    QCOMPARE(nModals, 0);
    for (const QWidget* pWidget : QApplication::topLevelWidgets())
        QVERIFY(!pWidget->isVisible());
}

void TestShell::embeddedProgramEndsAtOnce() {
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(U("QT_QPA_PLATFORM"), U("offscreen"));
    env.insert(U("XDG_CONFIG_HOME"), config.path());
    for (const QString& strSwitch : {U("-Embedding"), U("/AUTOMATION")}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(U(CALQUOR_BINARY), {strSwitch});
        QVERIFY2(process.waitForFinished(60000), qPrintable(strSwitch));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
}

void TestShell::mainMenuHasEveryItem() {
    Started started = Start();
    QStringList lines;
    for (const QAction* pTop : started.pApp->m_pMainWnd->menuBar()->actions()) {
        lines << pTop->text();
        DumpMenu(pTop->menu(), 1, lines);
    }
    const char* const expected[] = {
        "文件(&F)",
        "  新建(&N)\tCtrl+N",
        "  打开(&O)...\tCtrl+O",
        "  保存(&S)\tCtrl+S",
        "  另存为(&A)...",
        "  另存为图片(&I)...",
        "  ---",
        "  打印(&P)...\tCtrl+P",
        "  打印预览(&V)",
        "  打印设置(&R)...",
        "  ---",
        "  传送(&D)...",
        "  ---",
        "  最近文件",
        "  ---",
        "  退出(&X)",
        "编辑(&E)",
        "  撤消(&U)\tCtrl+Z",
        "  重做(&R)\tCtrl+Y",
        "  ---",
        "  剪切(&T)\tCtrl+X",
        "  复制(&C)\tCtrl+C",
        "  粘贴(&P)\tCtrl+V",
        "  选择性粘贴(&S)...",
        "  ---",
        "  插入新对象(&N)...",
        "  链接(&K)...",
        // The object-verb placeholder shows the framework's item for no selected object.
        "  对象(&O)",
        "查看(&V)",
        "  工具栏(&T)",
        "  状态栏(&S)",
        "  放大显示(&Z)",
        "  函数列表(&L)",
        "  参数滑块(&P)",
        "绘图工具(&D)",
        "  绘函数图象(&G)\tEnter",
        "  文字(&T)",
        "  字体(&N)...",
        "  橡皮擦(&E)",
        "  ---",
        "  画点(&P)",
        "  画线(&L)",
        "  画正方形(&Q)",
        "  画矩形(&R)",
        "  画圆(&C)",
        "  画椭圆(&O)",
        "  随手画(&F)",
        "  ---",
        "  精确绘点(&1)...",
        "  精确绘线(&2)...",
        "  精确绘正方形(&3)...",
        "  精确绘矩形(&4)...",
        "  精确绘圆(&5)...",
        "  精确绘椭圆(&6)...",
        "  精确绘抛物线(&7)...",
        "  精确绘双曲线(&8)...",
        "特殊功能(&S)",
        "  线条颜色(&C)...",
        "  背景颜色(&B)...",
        "  线条样式(&L)...",
        "  ---",
        "  保存函数(&S)",
        "  绘制切线(&T)...",
        "  计算 Y(&Y)\tCtrl+Enter",
        "  标记(&K)\tCtrl+M",
        "  标记交点(&I)",
        "  计算面积(&A)",
        "  数值表(&Z)...",
        "  极值点与拐点(&J)",
        "  ---",
        "  参数方程(&P)…",
        "  极坐标方程(&R)…",
        "  隐函数(&F)…",
        "  不等式(&Q)…",
        "  ---",
        "  清屏(&E)",
        "  修改坐标(&X)...",
        "  清空函数式(&D)",
        "  曲线变形(&M)",
        "  变形速度(&V)...",
        "  音乐欣赏(&U)",
        "功能选项(&O)",
        "  教学(&J)",
        "  计算(&C)...",
        "  课程表(&K)...",
        "  帮助向导(&W)...",
        "  刷新(&R)\tF5",
        "  ---",
        "  区域截图(&A)",
        "  精确截图(&P)...",
        "  全屏截图(&F)",
        "  ---",
        "  锁机(&L)",
        "  修改解锁密码(&M)…",
        "  提示音(&T)",
        "帮助(&H)",
        "  启动向导(&S)...",
        "  帮助向导(&W)...",
        "  帮助主题(&H)",
        "  ---",
        "  参与软件制作(&C)...",
        "  Calquor 封面(&L)",
        "  关于 Calquor(&A)...",
    };
    QStringList expectedLines;
    for (const char* psz : expected)
        expectedLines << U(psz);
    QCOMPARE(lines, expectedLines);
}

void TestShell::menuPromptsShowWholeInStatusBar() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    QMenuBar* pBar = pFrame->menuBar();
    QAction* pTop = nullptr;
    for (QAction* pAction : pBar->actions())
        if (pAction->text() == U("功能选项(&O)")) pTop = pAction;
    QVERIFY(pTop);
    QMenu* pMenu = pTop->menu();
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->actionGeometry(pTop).center());
    QTRY_VERIFY(pMenu->isVisible());

    struct Row {
        const char* pszItem;
        const char* pszPrompt;
    };
    const Row rows[] = {{"教学(&J)", "使用课件教学"},
                        {"计算(&C)...", "使用计算功能"},
                        {"区域截图(&A)", "截取一个选定矩形区域内的图象到剪贴板"}};
    for (const Row& row : rows) {
        QAction* pItem = nullptr;
        for (QAction* pAction : pMenu->actions())
            if (pAction->text() == U(row.pszItem)) pItem = pAction;
        QVERIFY2(pItem, row.pszItem);
        QTest::mouseMove(pMenu, pMenu->actionGeometry(pItem).center());
        QTRY_COMPARE(pFrame->statusBar()->currentMessage(), U(row.pszPrompt));
        // While the menu is open the message has the whole bar: the other panes step aside.
        QVERIFY(!pFrame->Pane(pFrame->m_nTimePane)->isVisible());
    }
    pMenu->close();
    QTRY_VERIFY(!pMenu->isVisible());
    QTRY_VERIFY(pFrame->Pane(pFrame->m_nTimePane)->isVisible());
    QTRY_COMPARE(pFrame->statusBar()->currentMessage(), QString());
    QCOMPARE(pFrame->Pane(0)->text(), U("如需帮助，请按F1键"));
}

void TestShell::toolbarOrderTooltipsAndPrompts() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    QToolBar* pToolBar = pFrame->ToolBar();
    QList<int> order;
    for (const QAction* pAction : pToolBar->actions())
        if (pAction->isVisible()) order << (pAction->isSeparator() ? 0 : pAction->data().toInt());
    const QList<int> expected = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0,
                                 32771, 32772, 32782, 0, 32784, 32773, 32775, 0, 57664, 57669};
    QCOMPARE(order, expected);

    struct Row {
        int nId;
        const char* pszTip;
        const char* pszPrompt;
    };
    const Row rows[] = {{32771, "进入教学模式", "使用课件教学"},
                        {32772, "高级计算器", "使用计算功能"},
                        {57664, "关于", "显示程序信息，版本号和版权"}};
    for (const Row& row : rows) {
        QWidget* pButton = pToolBar->widgetForAction(pFrame->CommandAction(row.nId));
        QVERIFY(pButton);
        QVERIFY(!qobject_cast<QToolButton*>(pButton)->icon().isNull());
        const QPoint ptCentre = pButton->rect().center();
        QTest::mouseMove(pButton, ptCentre);
        QTRY_COMPARE(pFrame->statusBar()->currentMessage(), U(row.pszPrompt));
        QHelpEvent help(QEvent::ToolTip, ptCentre, pButton->mapToGlobal(ptCentre));
        QApplication::sendEvent(pButton, &help);
        QTRY_COMPARE(QToolTip::text(), U(row.pszTip));
        QToolTip::hideText();
    }
}

void TestShell::commandsWithoutHandlerAreGrayed() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    struct Row {
        int nId;
        bool bEnabled;
    };
    // Enabled: exit, bars, about, the calculator, the teaching, help, credits, start and lock
    // windows, the lesson's file commands and inserting a picture; sending, links and an empty
    // recent-file list stay grayed.
    const Row rows[] = {{57665, true}, {59392, true}, {59393, true},  {57664, true}, {32772, true},
                        {32771, true}, {32773, true}, {32782, true},  {32775, true}, {32783, true},
                        {32794, true}, {57667, true}, {57669, true},  {32796, true}, {57607, true},
                        {57600, true}, {57601, true}, {57603, true},  {57604, true}, {57609, true},
                        {57606, true}, {32901, true}, {57612, false}, {57856, true}, {57857, false},
                        {57616, false}};
    for (const Row& row : rows) {
        QAction* pAction = pFrame->CommandAction(row.nId);
        QVERIFY2(pAction, qPrintable(QString::number(row.nId)));
        QCOMPARE(pAction->isEnabled(), row.bEnabled);
    }
    // Links and object verbs stay grayed and say why in the status bar.
    for (int nId : {57857, 57872})
        QCOMPARE(pFrame->CommandAction(nId)->statusTip(),
                 U("本程序不支持链接和嵌入对象，只能插入图片"));
    // "计算" opens the calculator, from the menu and from the toolbar alike.
    for (QWidget* pSource : {static_cast<QWidget*>(nullptr),
                             pFrame->ToolBar()->widgetForAction(pFrame->CommandAction(32772))}) {
        QString strOpened;
        ModalWatcher watcher([&](QWidget* pModal) {
            strOpened = QString::fromLatin1(pModal->metaObject()->className());
            pModal->close();
        });
        if (pSource)
            QTest::mouseClick(pSource, Qt::LeftButton);
        else
            pFrame->CommandAction(32772)->trigger();
        QCOMPARE(strOpened, U("CCalcDlg"));
    }
    // The view menu's items hide and show the bars.
    pFrame->CommandAction(59393)->trigger();
    QVERIFY(pFrame->statusBar()->isHidden());
    pFrame->CommandAction(59393)->trigger();
    QVERIFY(!pFrame->statusBar()->isHidden());
    // "退出(&X)" closes the main window, which ends the program.
    pFrame->CommandAction(57665)->trigger();
    QTRY_VERIFY(!pFrame->isVisible());
}

void TestShell::dateAndTimePanesShowNow() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    QTest::qWait(1100); // at least one refresh of the clock
    for (auto [nPane, pszFormat] :
         {std::pair{pFrame->m_nDatePane, "%x"}, std::pair{pFrame->m_nTimePane, "%X"}}) {
        // The pane is refreshed every second: it shows this second or the one before.
        const std::time_t before = std::time(nullptr);
        const QLabel* pPane = pFrame->Pane(nPane);
        const QString strShown = pPane->text();
        const std::time_t after = std::time(nullptr);
        QVERIFY2(strShown == TimeText(before - 1, pszFormat) ||
                     strShown == TimeText(before, pszFormat) ||
                     strShown == TimeText(after, pszFormat),
                 qPrintable(strShown));
        QVERIFY(pPane->isVisible());
        const int nText = pPane->fontMetrics().horizontalAdvance(strShown);
        QVERIFY(pPane->width() >= nText);
        QVERIFY(pPane->width() <= nText + 16);
    }
    QVERIFY(pFrame->Pane(pFrame->m_nTimePane)->text() != U("Time"));
}

void TestShell::contextMenuFromKeyboardAtClientCorner() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    QWidget* pView = pFrame->GetActiveView();
    // The client area starts where the toolbar starts: right under the menu bar.
    const QPoint ptExpected = pFrame->ToolBar()->mapToGlobal(QPoint(0, 0)) + QPoint(5, 5);

    QPoint ptShown;
    bool bTimePaneShown = false;
    QStringList texts;
    QMap<QString, bool> enabled;
    QTimer::singleShot(50, [&] {
        auto* pPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pPopup) return;
        ptShown = pPopup->pos();
        // A menu that opens before any item was highlighted leaves the status panes as they are.
        bTimePaneShown = pFrame->Pane(pFrame->m_nTimePane)->isVisible();
        for (const QAction* pAction : pPopup->actions()) {
            texts << (pAction->isSeparator() ? U("---") : pAction->text());
            enabled[pAction->text()] = pAction->isEnabled();
        }
        pPopup->close();
    });
    // Keep the mouse off the place where the menu opens: a hovered item would count as a
    // selection, and a sub-menu opened by it widens the prompt pane.
    QTest::mouseMove(pFrame->statusBar(), QPoint(1, 1));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QApplication::sendEvent(pView, &event);
    QCOMPARE(ptShown, ptExpected);
    QVERIFY(bTimePaneShown);
    QCOMPARE(texts, (QStringList{U("清屏"), U("绘函数图象"), U("绘图工具"), U("---"), U("保存函数"),
                                 U("线条颜色"), U("线条样式"), U("曲线变形"), U("音乐欣赏"),
                                 U("截取图象"), U("---"), U("交点"), U("面积"), U("文字")}));
    // Marked inactive in the resource, usable because the board handles them.
    QVERIFY(enabled[U("清屏")]);
    QCOMPARE(enabled[U("保存函数")], pFrame->GetActiveView()->HasCommandHandler(1060));
}

// The sliders' dock comes up under the board when a formula brings parameters, 参数滑块 hides
// and shows it with its check following, and it goes when no parameter is left on the board.
void TestShell::parameterSlidersDock() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    CVEKView* pView = pFrame->GetActiveView();
    QDockWidget* pDock = pFrame->ParameterDock();
    QVERIFY(pDock);
    QVERIFY(pDock->isHidden());
    QCOMPARE(pFrame->dockWidgetArea(pDock), Qt::BottomDockWidgetArea);
    QAction* pToggle = pFrame->CommandAction(ID_VIEW_PARAMETERS);
    QVERIFY(pToggle && pToggle->isCheckable());
    QVERIFY(!pToggle->isChecked());

    auto* pFormula = qobject_cast<QLineEdit*>(pView->Control(calquor::ids::view::IDC_FORMULA));
    pFormula->setText(QStringLiteral("a*(x-h)^2+k"));
    pFrame->OnCmdMsg(ID_DRAW_FUNCTION);
    QVERIFY(!pDock->isHidden());
    QVERIFY(pToggle->isChecked());
    QCOMPARE(pFrame->ParameterPanel()->RowCount(), 3);

    pToggle->trigger();
    QVERIFY(pDock->isHidden());
    QVERIFY(!pToggle->isChecked());
    pToggle->trigger();
    QVERIFY(!pDock->isHidden());
    QVERIFY(pToggle->isChecked());

    pFrame->OnCmdMsg(ID_CLEAR_BOARD);
    QVERIFY(pDock->isHidden());
    QVERIFY(!pToggle->isChecked());
    // Undo brings the curve back, and its sliders with it.
    pFrame->OnCmdMsg(ID_EDIT_UNDO);
    QVERIFY(!pDock->isHidden());
    QCOMPARE(pFrame->ParameterPanel()->RowCount(), 3);
}

// 特殊功能 → 数值表 opens the table of the board's own functions: the frame hands it the view's
// state (the formula, the saved function and the parameters).
void TestShell::valueTableFromTheMenu() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    CVEKView* pView = pFrame->GetActiveView();
    calquor::board::BoardState state = pView->State();
    state.strFormula = "a*x^2";
    state.strSavedFunc = "2*x";
    state.bFuncSaved = 1;
    state.parameters = {{"a", 3}};
    pView->SetState(state);
    QAction* pAction = pFrame->CommandAction(ID_VALUE_TABLE);
    QVERIFY(pAction && pAction->isEnabled());
    QStringList heads, row;
    ModalWatcher watcher([&](QWidget* pModal) {
        auto* pTable = pModal->findChild<QTableWidget*>();
        if (pTable && pTable->rowCount() > 0) {
            for (int c = 0; c < pTable->columnCount(); ++c) {
                heads << pTable->horizontalHeaderItem(c)->text();
                row << pTable->item(0, c)->text();
            }
        }
        pModal->close();
    });
    pAction->trigger();
    QVERIFY(!watcher.m_bTimedOut);
    QCOMPARE(heads, QStringList({U("x"), U("f(x) = a*x^2"), U("g(x) = 2*x")}));
    QCOMPARE(row, QStringList({U("-2"), U("12"), U("-4")}));
}

// "函数列表" in 查看 shows and hides the list beside the board (hidden at first on a screen of
// 800 x 600, where the board needs the whole width); Enter in a row's editor ends the typing
// there and plots nothing.
void TestShell::functionListFromTheMenu() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    CVEKView* pView = pFrame->GetActiveView();
    QAction* pAction = pFrame->CommandAction(ID_VIEW_FUNCTION_LIST);
    QVERIFY(pAction && pAction->isEnabled() && pAction->isCheckable());
    QDockWidget* pDock = pFrame->FunctionListDock();
    QVERIFY(pDock);
    QCOMPARE(pDock->isHidden(), QGuiApplication::primaryScreen()->size().width() < 1024);
    if (!pDock->isHidden()) pAction->trigger();
    QVERIFY(pDock->isHidden() && !pAction->isChecked());
    pAction->trigger();
    QVERIFY(!pDock->isHidden());
    QVERIFY(pAction->isChecked());

    pView->OnCmdMsg(calquor::ids::view::IDC_DRAW);
    QTreeWidget* pTree = pFrame->FunctionList()->Tree();
    QCOMPARE(pTree->topLevelItemCount(), 1);
    QCOMPARE(pTree->topLevelItem(0)->text(0), U("y = x*x-2"));
    const int nSteps = pView->StepCount();
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    // The list is made larger meanwhile: what is typed stays.
    pFrame->resize(pFrame->size() + QSize(200, 100));
    pTree->setCurrentItem(pTree->topLevelItem(0));
    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_F2);
    auto* pEditor = pTree->viewport()->findChild<QLineEdit*>();
    QVERIFY(pEditor && pEditor->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), pEditor);
    pEditor->selectAll();
    QTest::keyClicks(pEditor, U("x*x+1"));
    QTest::keyClick(pEditor, Qt::Key_Return);
    QTRY_COMPARE(pTree->topLevelItem(0)->text(0), U("y = x*x+1"));
    QCOMPARE(pView->State().scene.objects.size(), std::size_t(1));
    QCOMPARE(pView->StepCount(), nSteps + 1);

    // F6 goes from the formula field to the list and back.
    auto* pFormula = pView->Control(calquor::ids::view::IDC_FORMULA);
    pFormula->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pFormula);
    QTest::keyClick(pFormula, Qt::Key_F6);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pTree));
    QTest::keyClick(pTree, Qt::Key_F6, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), pFormula);

    // Shown, the list is shown at the next start too, whatever the screen; hidden, it stays so.
    started.pApp.reset();
    Started again = Start();
    QVERIFY(!again.pApp->m_pMainWnd->FunctionListDock()->isHidden());
    again.pApp->m_pMainWnd->OnCmdMsg(ID_VIEW_FUNCTION_LIST);
    QVERIFY(again.pApp->m_pMainWnd->FunctionListDock()->isHidden());
    again.pApp.reset();
    Started third = Start();
    QVERIFY(third.pApp->m_pMainWnd->FunctionListDock()->isHidden());
}

void TestShell::enterAndCtrlEnterFromFormulaField() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    CVEKView* pView = pFrame->GetActiveView();
    auto* pFormula = qobject_cast<QLineEdit*>(pView->Control(calquor::ids::view::IDC_FORMULA));
    auto* pX = qobject_cast<QLineEdit*>(pView->Control(calquor::ids::view::IDC_VALUE_X));
    auto* pY = qobject_cast<QLineEdit*>(pView->Control(calquor::ids::view::IDC_VALUE_Y));
    QVERIFY(pFormula && pX && pY);
    QCOMPARE(pFormula->text(), U("x*x-2"));
    QCOMPARE(pX->text(), U("1"));

    pFormula->setFocus();
    QTest::keyClick(pFormula, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(pY->text(), U("-1"));

    const QImage before = pView->BoardImage();
    QTest::keyClick(pFormula, Qt::Key_Return);
    QVERIFY(pView->BoardImage() != before);
}

void TestShell::ctrlZUndoesTheBoardNotTheField() {
    Started started = Start();
    CMainFrame* pFrame = started.pApp->m_pMainWnd;
    CVEKView* pView = pFrame->GetActiveView();
    auto* pFormula = qobject_cast<QLineEdit*>(pView->Control(calquor::ids::view::IDC_FORMULA));
    QVERIFY(pFormula);
    pFormula->setFocus();
    QTest::keyClick(pFormula, Qt::Key_Return); // axes and the curve: one step
    const QImage plotted = pView->BoardImage();
    QTest::keyClicks(pFormula, U("+1"));
    QCOMPARE(pFormula->text(), U("x*x-2+1"));
    QVERIFY(pFrame->CommandAction(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!pFrame->CommandAction(ID_EDIT_REDO)->isEnabled());

    QTest::keyClick(pFormula, Qt::Key_Z, Qt::ControlModifier);
    // The line edit's own undo would have taken "+1" away; the board's undo changes the board.
    QCOMPARE(pFormula->text(), U("x*x-2+1"));
    QTRY_VERIFY(pView->BoardImage() != plotted);
    QVERIFY(!pFrame->CommandAction(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(pFrame->CommandAction(ID_EDIT_REDO)->isEnabled());
    QTest::keyClick(pFormula, Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY(pView->BoardImage() == plotted);
    QTest::keyClick(pFormula, Qt::Key_Backspace, Qt::AltModifier);
    QTRY_VERIFY(pView->BoardImage() != plotted);
    QTest::keyClick(pFormula, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(pView->BoardImage() == plotted);
    QCOMPARE(pFormula->text(), U("x*x-2+1"));
}

// "calquor FILE.vek", as a double-click on a lesson starts it: the board and the title are the
// lesson's; a file that cannot be opened says why and the program starts with an empty board.
void TestShell::commandLineOpensALesson() {
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("课.vek"));
    calquor::document::LessonState lesson;
    lesson.strFormula = "sin(x)";
    lesson.dZoom = 3;
    QVERIFY(calquor::document::SaveLessonFile(strPath, lesson) ==
            calquor::document::FileStatus::Ok);
    {
        platform::ClearEvents();
        Started started = Start({strPath});
        QVERIFY(started.bResult);
        // The lesson opens without a word; start-up still ends with the start dialog.
        QCOMPARE(started.modals, QStringList{U("CStartDlg")});
        QCOMPARE(started.pApp->GetDocument()->PathName(), strPath);
        QCOMPARE(started.pApp->m_pMainWnd->windowTitle(), U("课.vek - Calquor"));
        QCOMPARE(started.pApp->m_pMainWnd->GetActiveView()->State().dZoom, 3.0);
    }
    platform::ClearEvents();
    Started broken = Start({dir.filePath(QStringLiteral("nothere.vek"))});
    QVERIFY(broken.bResult);
    // First the box that says why the lesson did not open, then the start dialog.
    QCOMPARE(broken.modals, (QStringList{U("QMessageBox"), U("CStartDlg")}));
    QVERIFY(broken.pApp->GetDocument()->PathName().isEmpty());
    QCOMPARE(broken.pApp->m_pMainWnd->windowTitle(), U("无标题 - Calquor"));
}

void TestShell::recentFilesKeepTheLastFourAndOpenThem() {
    {
        QSettings settings = Profile();
        settings.remove(U("Recent File List"));
    }
    QTemporaryDir dir;
    QStringList paths;
    {
        Started started = Start();
        CMyDoc* pDoc = started.pApp->GetDocument();
        for (int i = 1; i <= 5; ++i) {
            paths << dir.filePath(QStringLiteral("lesson%1.vek").arg(i));
            QVERIFY(pDoc->DoSave(paths.last()));
        }
        QCOMPARE(started.pApp->RecentFiles(),
                 (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    }
    // The list outlives the program and its entries open their lessons.
    Started started = Start();
    QCOMPARE(started.pApp->RecentFiles().size(), 4);
    QMenu* pFileMenu = started.pApp->m_pMainWnd->menuBar()->actions().first()->menu();
    emit pFileMenu->aboutToShow();
    QStringList entries;
    QAction* pSecond = nullptr;
    for (QAction* pAction : pFileMenu->actions()) {
        if (!pAction->text().startsWith(QLatin1Char('&')) || !pAction->isVisible()) continue;
        entries << pAction->text();
        if (pAction->text().startsWith(QLatin1String("&2 "))) pSecond = pAction;
    }
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.first(), QStringLiteral("&1 ") + paths[4]);
    QVERIFY(pSecond && pSecond->isEnabled());
    pSecond->trigger();
    QCOMPARE(started.pApp->GetDocument()->PathName(), paths[3]);
    QCOMPARE(started.pApp->RecentFiles().first(), paths[3]);
    // A lesson deleted since says so and leaves the list.
    QVERIFY(QFile::remove(paths[2]));
    ModalWatcher watcher([](QWidget* pModal) { pModal->close(); });
    QVERIFY(!started.pApp->OpenDocumentFile(paths[2]));
    QCOMPARE(started.pApp->RecentFiles(), (QStringList{paths[3], paths[4], paths[1]}));
    pFileMenu->hide();
}

// "--help" and "--version" print their text and end with 0 before Qt starts, so no display is
// needed; an unknown option is one line and status 2, display or not.
void TestShell::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<QString>("strStart"); // the beginning of what is printed
    QTest::addColumn<bool>("bOnOutput");   // printed on the output, not the error stream
    QTest::newRow("--help") << QStringList{"--help"} << 0 << U("用法：calquor") << true;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << U("用法：calquor") << true;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << U("calquor 0.") << true;
    QTest::newRow("help beside a lesson")
        << QStringList{"a.vek", "--help"} << 0 << U("用法：calquor") << true;
    QTest::newRow("unknown long option")
        << QStringList{"--frobnicate"} << 2 << U("calquor: 不认识的选项 --frobnicate。") << false;
    QTest::newRow("unknown short option")
        << QStringList{"-q", "a.vek"} << 2 << U("calquor: 不认识的选项 -q。") << false;
}
void TestShell::helpAndVersionNeedNoDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, nStatus);
    QFETCH(QString, strStart);
    QFETCH(bool, bOnOutput);
    QTemporaryDir dir;
    // No display of any kind: the window would need one and Qt would abort without it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(U(pszName));
    env.insert(U("XDG_RUNTIME_DIR"), dir.path());
    env.insert(U("XDG_CONFIG_HOME"), dir.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(U(CALQUOR_BINARY), args);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), nStatus);
    const QString strOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString strError = QString::fromUtf8(process.readAllStandardError());
    const QString strText = bOnOutput ? strOut : strError;
    QVERIFY2(strText.startsWith(strStart), qPrintable(strOut + strError));
    QVERIFY2((bOnOutput ? strError : strOut).isEmpty(), qPrintable(strOut + strError));
    if (!bOnOutput) QCOMPARE(strError.count(QLatin1Char('\n')), 1);
    // Nothing of the program's own was made: no settings, no lock of a display.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

namespace {

// The environment of a program started by a test, on its own runtime and settings folders.
QProcessEnvironment ProgramEnvironment(const QString& strRuntime, const QString& strConfig) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(U("QT_QPA_PLATFORM"), U("offscreen"));
    env.insert(U("CALQUOR_NO_WEBENGINE"), U("1"));
    env.insert(U("XDG_RUNTIME_DIR"), strRuntime);
    env.insert(U("XDG_CONFIG_HOME"), strConfig);
    return env;
}

// The first entry of the recent-file list in a program's settings file.
QString FirstRecentFile(const QString& strConfig) {
    QSettings settings(strConfig + U("/Calquor/Calquor.conf"), QSettings::IniFormat);
    return settings.value(U("Recent File List/File1")).toString();
}

QString WriteLesson(const QString& strPath, const char* pszFormula) {
    calquor::document::LessonState lesson;
    lesson.strFormula = pszFormula;
    return calquor::document::SaveLessonFile(strPath, lesson) == calquor::document::FileStatus::Ok
               ? strPath
               : QString();
}

void StopProgram(QProcess& process) {
    process.kill();
    process.waitForFinished(10000);
}

} // namespace

// One program per user and display, with two real programs: a second start hands its lesson
// (a relative name, from its own folder) to the first and ends at once; the export and the
// version still run alone beside it. A program that was killed leaves its lock and socket behind,
// and the next start takes them over.
void TestShell::secondStartHandsItsFileToTheFirst() {
    QTemporaryDir dir;
    const QString strRuntime = dir.filePath(U("run"));
    const QString strConfig = dir.filePath(U("config"));
    QVERIFY(QDir().mkpath(strRuntime));
    QVERIFY(QFile::setPermissions(strRuntime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    const QString strSocket = strRuntime + U("/calquor-offscreen.socket");
    const QString strLesson = WriteLesson(dir.filePath(U("二次.vek")), "x*x");
    const QString strLesson2 = WriteLesson(dir.filePath(U("三次.vek")), "x*x*x");
    QVERIFY(!strLesson.isEmpty() && !strLesson2.isEmpty());
    auto start = [&](QProcess& process, const QStringList& args) {
        process.setProcessEnvironment(ProgramEnvironment(strRuntime, strConfig));
        process.setWorkingDirectory(dir.path());
        process.start(U(CALQUOR_BINARY), args);
    };

    QProcess first;
    start(first, {});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(strSocket), 60000);
    QProcess second;
    start(second, {U("二次.vek")});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAll(), QByteArray());
    QCOMPARE(first.state(), QProcess::Running);
    // The first opened it: the lesson heads its recent-file list.
    QTRY_COMPARE_WITH_TIMEOUT(FirstRecentFile(strConfig), strLesson, 30000);

    // Stand-alone beside it: the export writes its picture, the version is told.
    QProcess exporter;
    start(exporter, {U("--export"), U("out.png"), U("--formula"), U("x")});
    QVERIFY(exporter.waitForFinished(30000));
    QCOMPARE(exporter.exitCode(), 0);
    QVERIFY(QFileInfo(dir.filePath(U("out.png"))).size() > 0);
    QProcess version;
    start(version, {U("--version")});
    QVERIFY(version.waitForFinished(30000));
    QCOMPARE(version.exitCode(), 0);
    QVERIFY(version.readAllStandardOutput().startsWith("calquor "));
    QCOMPARE(first.state(), QProcess::Running);

    // Killed, the first leaves its lock and socket; the next start is the program of the display.
    StopProgram(first);
    QVERIFY(QFileInfo::exists(strSocket));
    QProcess third;
    start(third, {});
    QProcess fourth;
    // Started once the third is up: it hands its lesson to the third.
    QTRY_VERIFY_WITH_TIMEOUT(third.state() == QProcess::Running &&
                                 QFileInfo(strRuntime + U("/calquor-offscreen.lock")).size() > 0,
                             30000);
    QTest::qWait(200);
    start(fourth, {strLesson2});
    QVERIFY(fourth.waitForFinished(30000));
    QCOMPARE(fourth.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(FirstRecentFile(strConfig), strLesson2, 30000);
    QCOMPARE(third.state(), QProcess::Running);
    StopProgram(third);
}

// This test program is the first Calquor of its display here, and a real second start hands it a
// lesson while it is locked: the lesson waits, unopened, until the right password.
void TestShell::handedFilesWaitWhileLocked() {
    QTemporaryDir dir;
    const QString strLesson = WriteLesson(dir.filePath(U("锁.vek")), "sin(x)");
    QVERIFY(!strLesson.isEmpty());
    Started started = Start();
    QVERIFY(started.bResult);
    CSingleInstance instance;
    QCOMPARE(instance.Claim({}), CSingleInstance::Role::First);
    QObject::connect(&instance, &CSingleInstance::FilesHanded, &instance,
                     [&](const QList<QByteArray>& files) { started.pApp->OnFilesHanded(files); });
    calquor::SetLockEngaged();

    QProcess second;
    QProcessEnvironment env =
        ProgramEnvironment(QFileInfo(CSingleInstance::BaseName()).path(), dir.path());
    second.setProcessEnvironment(env);
    second.start(U(CALQUOR_BINARY), {strLesson});
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(started.pApp->WaitingFiles(), QList<QByteArray>{QFile::encodeName(strLesson)});
    QTest::qWait(100);
    QVERIFY(started.pApp->GetDocument()->PathName().isEmpty());

    calquor::SetUnlocked();
    QTRY_COMPARE(started.pApp->GetDocument()->PathName(), strLesson);
    QVERIFY(started.pApp->WaitingFiles().isEmpty());
}

int main(int argc, char* argv[]) {
    // Settings go to a private folder, and the screen is a common wide one, not 800 x 600.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens":[{"name":"wide","x":0,"y":0,"width":1280,"height":800,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
