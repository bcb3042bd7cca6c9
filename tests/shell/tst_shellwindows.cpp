// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's windows driven through their real widgets: start dialog and mode switches, teaching
// windows and their music, the help wizard, the screen lock and its password, the splash, the
// credits and What's-This mode. Clicks go through the window system's path, so a window that a
// modal one blocks does not get them.
#define QTEST_QPA_MOUSE_HANDLING
#include "board/CVEKView.h"
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"
#include "platform/DataPaths.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "resources/ShellTexts.h"
#include "shell/CChangePasswordDlg.h"
#include "shell/CLockDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/CSplashWnd.h"
#include "shell/CStartDlg.h"
#include "shell/CTeachDlg.h"
#include "shell/ShellState.h"
#include "shell/UnlockPassword.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWhatsThis>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString U(const char* psz) {
    return QString::fromUtf8(psz);
}

// Answers each modal window that comes up while it lives, once. A modal
// window still open after ten seconds is ended so a failing check cannot hang the run.
class ModalScript : public QObject {
public:
    explicit ModalScript(std::function<void(QWidget*)> pfnAnswer)
        : m_pfnAnswer(std::move(pfnAnswer)) {
        qApp->installEventFilter(this);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* pModal = QApplication::activeModalWidget();
            if (!pModal || !pModal->isVisible()) return;
            if (pModal != m_pLast) {
                m_pLast = pModal;
                m_nTicks = 0;
                // From a fresh turn of the event loop, so this timer keeps polling while the
                // answer runs a nested modal window.
                QTimer::singleShot(0, pModal, [this, pModal] { m_pfnAnswer(pModal); });
                return;
            }
            if (++m_nTicks > 1000) {
                m_bTimedOut = true;
                if (auto* pDialog = qobject_cast<QDialog*>(pModal)) pDialog->done(0);
            }
        });
        m_timer.start();
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }
    bool m_bTimedOut = false;

    // A window of one object shown again counts as a new one.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Hide && pWatched == m_pLast) m_pLast = nullptr;
        return false;
    }

private:
    std::function<void(QWidget*)> m_pfnAnswer;
    QTimer m_timer;
    QWidget* m_pLast = nullptr;
    int m_nTicks = 0;
};

// Message boxes are answered with OK and remembered.
QStringList g_messages;

void ClickControl(QWidget* pOwner, int nId) {
    auto* pButton = pOwner->findChild<QPushButton*>(QString::number(nId));
    QVERIFY2(pButton, qPrintable(QString::number(nId)));
    QTest::mouseClick(pButton, Qt::LeftButton);
}

template <class T> T* ControlOf(QWidget* pOwner, int nId) {
    return pOwner->findChild<T*>(QString::number(nId));
}

QList<CTeachDlg*> TeachWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<CTeachDlg*> windows;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* pTeach = qobject_cast<CTeachDlg*>(pWidget); pTeach && pTeach->isVisible())
            windows << pTeach;
    return windows;
}

QString LocationOf(QWidget* pOwner, int nId) {
    auto* pBrowser = ControlOf<CWebBrowser2>(pOwner, nId);
    return pBrowser ? pBrowser->LocationPath() : U("<no browser>");
}

QString Data(const char* pszRelative) {
    return platform::DataPath(U(pszRelative));
}

// Types the password into the open lock window and presses Enter.
void TypeIntoLock(QWidget* pLock, const QString& strPassword) {
    auto* pEdit = ControlOf<QLineEdit>(pLock, CLockDlg::IDC_PASSWORD);
    QVERIFY(pEdit);
    pEdit->setFocus();
    QTest::keyClicks(pEdit, strPassword);
    QTest::keyClick(pEdit, Qt::Key_Return);
}

const char* const kDefaultPassword = "tulip-oak";

} // namespace

class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeSwitches_data();
    void modeSwitches();
    void twoTeachingWindowsAreIndependent();
    void teachingFieldsMoveTogether();
    void musicToggleOnBoardAndInWindows();
    void animationsStandOnTheirStills();
    void startDialogPlaysOurAnimationsWithoutTheEngine_data();
    void startDialogPlaysOurAnimationsWithoutTheEngine();
    void musicKeepsTheZoomInUse_data();
    void musicKeepsTheZoomInUse();
    void helpWizardPagesRefreshAndVideo();
    void lockRefusesWrongEscapeAndCloseThenTakesUppercaseDefault();
    void lockPausesAfterRepeatedFailures();
    void lockPasswordIsStoredOnlyAsHash();
    void passwordPauseIsSharedAndKept_data();
    void passwordPauseIsSharedAndKept();
    void lockCoversEveryScreenAndComesBack();
    void lockedProgramTakesNoClick();
    void lockComesBackWhenMouseMovesOverBoard();
    void splashEndsOnFirstPressWhichDoesNothingElse();
    void creditsOpenWithTitleRowSelected();
    void contextHelpShowsPrompts();

private:
    std::unique_ptr<CMainFrame> m_pFrame;
    QTemporaryDir m_base;
};

void TestShellWindows::initTestCase() {
    platform::SetTestMode(true);
    platform::SetMessageBoxHandler([](QWidget*, const QString& strText, const QString&, unsigned) {
        g_messages << strText;
        return platform::IDOK;
    });
    // A base directory with no data folders: every page is a missing one.
    QVERIFY(m_base.isValid());
    platform::SetBaseDir(QDir::toNativeSeparators(m_base.path()));
}

void TestShellWindows::init() {
    // Each case starts from the default password and no lock, whatever an earlier failing case
    // or run left behind.
    {
        QSettings settings(U(shelltext::kRegistryKey), U(shelltext::kAppName));
        settings.remove(calquor::UnlockSettingKey());
        settings.remove(calquor::UnlockFailuresKey());
        settings.remove(calquor::UnlockNextTryKey());
    }
    calquor::SetUnlocked();
    // No notes left by an earlier case's teaching windows.
    CTeachDlg::SetLessonNotes({});
    g_messages.clear();
    platform::ClearEvents();
    m_pFrame = std::make_unique<CMainFrame>();
    QVERIFY(m_pFrame->LoadFrame());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
    calquor::SetMainWindow(m_pFrame.get());
    calquor::UnlockedFlag() = 1;
}

void TestShellWindows::cleanup() {
    for (CTeachDlg* pTeach : TeachWindows())
        delete pTeach;
    m_pFrame.reset();
    calquor::UnlockedFlag() = 1;
}

// ---- mode switches ------------------------------------------------------------------------

void TestShellWindows::modeSwitches_data() {
    QTest::addColumn<QString>("strSource"); // "start", "teach" or "menu"
    QTest::addColumn<int>("nId");
    QTest::addColumn<QString>("strOpens"); // class of the modal window that opens, or ""
    QTest::addColumn<QString>("strPage");  // page of a help wizard that opens
    QTest::addColumn<int>("nTeachDelta");
    QTest::addColumn<bool>("bSourceStays");

    const QString strHelp = U("\\html\\BZXD.htm");
    QTest::newRow("start 绘图") << U("start") << 1003 << U("") << U("") << 0 << false;
    QTest::newRow("start 教学") << U("start") << 1004 << U("") << U("") << 1 << false;
    QTest::newRow("start 计算") << U("start") << 1005 << U("CCalcDlg") << U("") << 0 << false;
    QTest::newRow("start 帮助向导")
        << U("start") << 1006 << U("CHelpWizardDlg") << strHelp << 0 << false;
    QTest::newRow("teach 绘图") << U("teach") << 1004 << U("") << U("") << -1 << false;
    QTest::newRow("teach 计算") << U("teach") << 1006 << U("CCalcDlg") << U("") << 0 << true;
    QTest::newRow("teach 向导") << U("teach") << 1007 << U("CHelpWizardDlg") << strHelp << 0
                                << true;
    QTest::newRow("menu 教学") << U("menu") << 32771 << U("") << U("") << 1 << true;
    QTest::newRow("menu 计算") << U("menu") << 32772 << U("CCalcDlg") << U("") << 0 << true;
    QTest::newRow("menu 帮助向导")
        << U("menu") << 32773 << U("CHelpWizardDlg") << strHelp << 0 << true;
    QTest::newRow("menu 课程表") << U("menu") << 32782 << U("CHelpWizardDlg")
                                 << U("\\课程表\\课程表.htm") << 0 << true;
    QTest::newRow("menu 帮助主题")
        << U("menu") << 57667 << U("CHelpWizardDlg") << strHelp << 0 << true;
    QTest::newRow("menu F1") << U("menu") << 57670 << U("CHelpWizardDlg") << strHelp << 0 << true;
    QTest::newRow("menu 启动向导") << U("menu") << 32794 << U("CStartDlg") << U("") << 0 << true;
    QTest::newRow("menu 参与软件制作")
        << U("menu") << 32783 << U("CCreditsDlg") << U("") << 0 << true;
    QTest::newRow("menu 关于") << U("menu") << 57664 << U("CAboutDlg") << U("") << 0 << true;
    QTest::newRow("menu 锁机") << U("menu") << 32775 << U("CLockDlg") << U("") << 0 << true;
}

void TestShellWindows::modeSwitches() {
    QFETCH(QString, strSource);
    QFETCH(int, nId);
    QFETCH(QString, strOpens);
    QFETCH(QString, strPage);
    QFETCH(int, nTeachDelta);
    QFETCH(bool, bSourceStays);

    CMyApp app; // the about box is the application's command
    calquor::UnlockedFlag() = 1;
    std::unique_ptr<CStartDlg> pStart;
    QPointer<CTeachDlg> pTeach;
    QWidget* pSource = m_pFrame.get();
    if (strSource == U("start")) {
        pStart = std::make_unique<CStartDlg>();
        pSource = pStart.get();
    } else if (strSource == U("teach")) {
        m_pFrame->OnCmdMsg(32771);
        pTeach = m_pFrame->m_pTeachDlg;
        QVERIFY(pTeach);
        QVERIFY(QTest::qWaitForWindowExposed(pTeach.data()));
        pSource = pTeach;
    }
    const int nTeachBefore = int(TeachWindows().size());

    QStringList opened;
    QString strShownPage;
    bool bSourceVisibleMeanwhile = true;
    ModalScript script([&](QWidget* pModal) {
        if (pModal == pStart.get()) {
            ClickControl(pModal, nId);
            return;
        }
        opened << QString::fromLatin1(pModal->metaObject()->className());
        bSourceVisibleMeanwhile = pSource && pSource->isVisible();
        if (auto* pHelp = qobject_cast<CHelpWizardDlg*>(pModal))
            strShownPage = pHelp->m_wndBrowser->LocationPath();
        if (qobject_cast<CLockDlg*>(pModal))
            TypeIntoLock(pModal, U(kDefaultPassword));
        else
            pModal->close();
    });
    if (pStart)
        pStart->DoModal();
    else if (pTeach)
        ClickControl(pTeach, nId);
    else
        m_pFrame->OnCmdMsg(nId);
    QVERIFY(!script.m_bTimedOut);

    QCOMPARE(opened, strOpens.isEmpty() ? QStringList() : QStringList{strOpens});
    if (!strPage.isEmpty()) QCOMPARE(strShownPage, platform::DataPath(strPage));
    if (!strOpens.isEmpty()) QCOMPARE(bSourceVisibleMeanwhile, bSourceStays);
    const QList<CTeachDlg*> after = TeachWindows();
    QCOMPARE(int(after.size()) - nTeachBefore, nTeachDelta);
    if (pStart) QVERIFY(!pStart->isVisible());
    if (strSource == U("teach")) QCOMPARE(!pTeach.isNull() && pTeach->isVisible(), bSourceStays);
    // No mode switch touches the board or the main window.
    QVERIFY(m_pFrame->isVisible());
    QCOMPARE(calquor::UnlockedFlag(), 1);
    // A teaching window made by the start dialog is its own, owned by the main window.
    if (pStart && nTeachDelta == 1) {
        QVERIFY(pStart->m_pTeachDlg);
        QCOMPARE(pStart->m_pTeachDlg->parentWidget(), m_pFrame.get());
    }
}

// ---- teaching windows ---------------------------------------------------------------------

void TestShellWindows::twoTeachingWindowsAreIndependent() {
    m_pFrame->OnCmdMsg(32771);
    QPointer<CTeachDlg> pFirst = m_pFrame->m_pTeachDlg;
    m_pFrame->OnCmdMsg(32771);
    QPointer<CTeachDlg> pSecond = m_pFrame->m_pTeachDlg;
    QVERIFY(pFirst && pSecond && pFirst != pSecond);
    QCOMPARE(TeachWindows().size(), 2);

    // A new window: default courseware, the banner, "1古典" and the music-off indicator.
    for (CTeachDlg* pTeach : {pFirst.data(), pSecond.data()}) {
        QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_COURSE), CTeachDlg::DefaultCourse());
        QVERIFY(ControlOf<QPlainTextEdit>(pTeach, CTeachDlg::IDC_BOARD)
                    ->toPlainText()
                    .startsWith(U(" 欢迎使用Calquor辅助教学系统!")));
        QCOMPARE(ControlOf<QComboBox>(pTeach, CTeachDlg::IDC_MUSIC_LIST)->currentText(),
                 U("1古典"));
        QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_MUSIC_SWF), Data("\\music\\NOmusic.swf"));
    }

    // Courseware path, board text and music of one window leave the other alone.
    auto* pPath = ControlOf<QLineEdit>(pFirst, CTeachDlg::IDC_PATH);
    pPath->selectAll();
    QTest::keyClicks(pPath, U("/tmp/lesson.html"));
    ClickControl(pFirst, CTeachDlg::IDC_TEACH);
    auto* pBoard = ControlOf<QPlainTextEdit>(pFirst, CTeachDlg::IDC_BOARD);
    pBoard->setFocus();
    QTest::keyClicks(pBoard, U("x+1"));
    ClickControl(pFirst, CTeachDlg::IDC_MUSIC);
    QCOMPARE(LocationOf(pFirst, CTeachDlg::IDC_COURSE), U("/tmp/lesson.html"));
    QCOMPARE(LocationOf(pSecond, CTeachDlg::IDC_COURSE), CTeachDlg::DefaultCourse());
    QVERIFY(pFirst->m_strBoard.contains(U("x+1")));
    QVERIFY(!ControlOf<QPlainTextEdit>(pSecond, CTeachDlg::IDC_BOARD)
                 ->toPlainText()
                 .contains(U("x+1")));
    QCOMPARE(LocationOf(pFirst, CTeachDlg::IDC_MUSIC_PAGE), Data("\\music\\古典.htm"));
    QCOMPARE(LocationOf(pSecond, CTeachDlg::IDC_MUSIC_PAGE), QString());

    // Ending a playing window (close box, Escape, "绘图") silences it and destroys it; the
    // frame's pointer does not dangle; the other window stays.
    CWebBrowser2* pFirstPage = ControlOf<CWebBrowser2>(pFirst, CTeachDlg::IDC_MUSIC_PAGE);
    QString strPageAtEnd;
    QObject::connect(pFirstPage, &CWebBrowser2::Shown, pFirstPage,
                     [&] { strPageAtEnd = pFirstPage->LocationPath(); });
    QTest::keyClick(pFirst, Qt::Key_Escape);
    QCOMPARE(strPageAtEnd, QString());
    QTRY_VERIFY(pFirst.isNull());
    QCOMPARE(TeachWindows(), QList<CTeachDlg*>{pSecond.data()});
    pSecond->close();
    QTRY_VERIFY(pSecond.isNull());
    QVERIFY(m_pFrame->m_pTeachDlg.isNull());
}

void TestShellWindows::teachingFieldsMoveTogether() {
    m_pFrame->OnCmdMsg(32771);
    CTeachDlg* pTeach = m_pFrame->m_pTeachDlg;
    QVERIFY(pTeach);
    auto* pPath = ControlOf<QLineEdit>(pTeach, CTeachDlg::IDC_PATH);
    auto* pBoard = ControlOf<QPlainTextEdit>(pTeach, CTeachDlg::IDC_BOARD);
    const QString strBanner = pBoard->toPlainText();
    // The user cancels the file dialog.
    platform::SetFileDialogHandler([](QWidget*, platform::FileDialogKind, const QString&,
                                      const QString&) { return QString(); });

    // Notes typed, then "打开" cancelled: the board text goes back to the banner (pulled last at
    // opening) and the path field to the courseware shown.
    pBoard->setFocus();
    QTest::keyClicks(pBoard, U("notes"));
    pPath->selectAll();
    QTest::keyClicks(pPath, U("/tmp/typed.pdf"));
    ClickControl(pTeach, CTeachDlg::IDC_OPEN);
    QCOMPARE(pBoard->toPlainText(), strBanner);
    QCOMPARE(pPath->text(), CTeachDlg::DefaultCourse());
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_COURSE), CTeachDlg::DefaultCourse());

    // A path typed and "教学" shows it; the notes typed are pulled with it.
    pPath->selectAll();
    QTest::keyClicks(pPath, U("/tmp/typed.pdf"));
    pBoard->setFocus();
    QTest::keyClicks(pBoard, U("kept"));
    ClickControl(pTeach, CTeachDlg::IDC_TEACH);
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_COURSE), U("/tmp/typed.pdf"));
    QVERIFY(pTeach->m_strBoard.contains(U("kept")));

    // Enter in the path field shows the path too, and the window stays.
    pPath->selectAll();
    QTest::keyClicks(pPath, U("/tmp/other.png"));
    QTest::keyClick(pPath, Qt::Key_Return);
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_COURSE), U("/tmp/other.png"));
    QVERIFY(pTeach->isVisible());

    // "清空" empties the board text and puts the member's path back in the path field.
    pPath->selectAll();
    QTest::keyClicks(pPath, U("/tmp/never.ppt"));
    ClickControl(pTeach, CTeachDlg::IDC_CLEAR);
    QCOMPARE(pBoard->toPlainText(), QString());
    QCOMPARE(pPath->text(), U("/tmp/other.png"));

    // A chosen file is shown and put in the path field.
    platform::SetFileDialogHandler([](QWidget*, platform::FileDialogKind, const QString&,
                                      const QString&) { return U("/tmp/chosen.htm"); });
    ClickControl(pTeach, CTeachDlg::IDC_OPEN);
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_COURSE), U("/tmp/chosen.htm"));
    QCOMPARE(pPath->text(), U("/tmp/chosen.htm"));
    platform::SetFileDialogHandler(nullptr);
}

// ---- music --------------------------------------------------------------------------------

void TestShellWindows::musicToggleOnBoardAndInWindows() {
    CVEKView* pView = m_pFrame->GetActiveView();
    auto* pList = ControlOf<QComboBox>(pView, 1048);
    QVERIFY(pList);
    QCOMPARE(LocationOf(pView, 1047), Data("\\music\\NOmusic.swf"));

    struct Step {
        const char* pszAction; // "button", "menu" or an item to choose in the list
        const char* pszPage;   // the page playing afterwards, "" for silence
        const char* pszIndicator;
    };
    const Step steps[] = {
        {"button", "\\music\\古典.htm", "\\music\\music.swf"},
        {"menu", "", "\\music\\NOmusic.swf"},
        {"3欢快", "\\music\\欢快.htm", "\\music\\music.swf"},
        {"2流行", "\\music\\流行.htm", "\\music\\music.swf"},
        {"button", "", "\\music\\NOmusic.swf"},
        {"button", "\\music\\流行.htm", "\\music\\music.swf"},
    };
    m_pFrame->OnCmdMsg(32771);
    CTeachDlg* pTeach = m_pFrame->m_pTeachDlg;
    for (const Step& step : steps) {
        const QString strAction = U(step.pszAction);
        if (strAction == U("button"))
            ClickControl(pView, 1044);
        else if (strAction == U("menu"))
            m_pFrame->OnCmdMsg(1044);
        else
            pList->setCurrentText(strAction);
        QCOMPARE(LocationOf(pView, 1049), *step.pszPage ? Data(step.pszPage) : QString());
        QCOMPARE(LocationOf(pView, 1047), Data(step.pszIndicator));
        // The teaching window's corner is not touched by the board's.
        QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_MUSIC_PAGE), QString());
    }
    QCOMPARE(pView->Tool(), 0);

    // The window's "Music" stops what it plays, whatever the board or another window did.
    m_pFrame->OnCmdMsg(32771);
    CTeachDlg* pOther = m_pFrame->m_pTeachDlg;
    ClickControl(pTeach, CTeachDlg::IDC_MUSIC);
    ClickControl(pOther, CTeachDlg::IDC_MUSIC);
    ClickControl(pOther, CTeachDlg::IDC_MUSIC);
    QCOMPARE(LocationOf(pOther, CTeachDlg::IDC_MUSIC_PAGE), QString());
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_MUSIC_PAGE), Data("\\music\\古典.htm"));
    ClickControl(pTeach, CTeachDlg::IDC_MUSIC);
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_MUSIC_PAGE), QString());
    QCOMPARE(LocationOf(pTeach, CTeachDlg::IDC_MUSIC_SWF), Data("\\music\\NOmusic.swf"));
    QCOMPARE(LocationOf(pView, 1049), Data("\\music\\流行.htm"));
}

// The start dialog's, the lock's and the music corner's animations each name the still picture
// beside them, which stands in their area until the Flash player shows the first frame.
void TestShellWindows::animationsStandOnTheirStills() {
    QStringList shown;
    const auto note = [&](QWidget* pOwner) {
        for (CWebBrowser2* pBrowser : pOwner->findChildren<CWebBrowser2*>())
            if (pBrowser->LocationPath().endsWith(U(".swf")))
                shown << pBrowser->LocationPath() + U(" | ") + pBrowser->StillPath();
    };
    ModalScript script([&](QWidget* pModal) {
        note(pModal);
        if (auto* pLock = qobject_cast<CLockDlg*>(pModal))
            TypeIntoLock(pLock, U(kDefaultPassword));
        else if (auto* pDialog = qobject_cast<QDialog*>(pModal))
            pDialog->reject();
    });
    m_pFrame->OnCmdMsg(32794); // 启动向导
    m_pFrame->OnCmdMsg(32775); // 锁机
    CVEKView* pView = m_pFrame->GetActiveView();
    ClickControl(pView, 1044); // the music starts: the moving bars
    note(pView);
    ClickControl(pView, 1044); // and stops: the silent indicator
    note(pView);
    QVERIFY(!script.m_bTimedOut);
    QStringList expected;
    for (const char* pszName : {"\\image\\calquor", "\\image\\tarnwick", "\\image\\calquor",
                                "\\music\\music", "\\music\\NOmusic"})
        expected << Data(pszName) + U(".swf | ") + Data(pszName) + U(".png");
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
}

// The start dialog on a copy of the bundled animations, watched by the probe program with the
// web engine allowed: the program's own movies play as native animations, frame after frame,
// and the engine is never loaded for them. A movie put in the place of one of them is no longer
// played natively (it goes to the Flash player); the other one still is.
void TestShellWindows::startDialogPlaysOurAnimationsWithoutTheEngine_data() {
    QTest::addColumn<bool>("bReplaceBottom");
    QTest::newRow("as bundled") << false;
    QTest::newRow("the studio's movie replaced") << true;
}

void TestShellWindows::startDialogPlaysOurAnimationsWithoutTheEngine() {
    QFETCH(bool, bReplaceBottom);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(QDir(base.path()).mkpath(U("image")));
    const QString strSource = U(CALQUOR_CONTENT "/image/");
    for (const QString& strName : QDir(strSource).entryList(QDir::Files))
        QVERIFY(QFile::copy(strSource + strName, base.filePath(U("image/") + strName)));
    if (bReplaceBottom) {
        // The same movie on another background colour (the SetBackgroundColor tag's red byte):
        // a teacher's own movie in the same place.
        QFile movie(base.filePath(U("image/tarnwick.swf")));
        QVERIFY(movie.open(QIODevice::ReadWrite));
        QByteArray bytes = movie.readAll();
        const qsizetype nAt = bytes.indexOf(QByteArray::fromHex("4302"));
        QVERIFY(nAt > 0);
        bytes[nAt + 2] = char(bytes[nAt + 2] ^ 0x40);
        movie.seek(0);
        movie.write(bytes);
        movie.close();
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(U("CALQUOR_NO_WEBENGINE"));
    probe.setProcessEnvironment(env);
    probe.start(U(CALQUOR_START_PROBE), {QDir::toNativeSeparators(base.path())});
    QVERIFY(probe.waitForFinished(90000));
    QCOMPARE(probe.exitCode(), 0);
    QMap<QString, QString> report;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const qsizetype nSpace = line.indexOf(' ');
        if (nSpace > 0) report.insert(QString::fromUtf8(line.left(nSpace)), line.mid(nSpace + 1));
    }
    QCOMPARE(report.value(U("top-native")), U("1"));
    QVERIFY2(report.value(U("top-frames")).toInt() >= 5, qPrintable(report.value(U("top-frames"))));
    QCOMPARE(report.value(U("top-changed")), U("1"));
    if (bReplaceBottom) {
        QCOMPARE(report.value(U("bottom-native")), U("0"));
        QCOMPARE(report.value(U("bottom-frames")), U("0"));
        return;
    }
    QCOMPARE(report.value(U("bottom-native")), U("1"));
    QVERIFY2(report.value(U("bottom-frames")).toInt() >= 5,
             qPrintable(report.value(U("bottom-frames"))));
    QCOMPARE(report.value(U("bottom-changed")), U("1"));
    QCOMPARE(report.value(U("engine-tried")), U("0"));
    QCOMPARE(report.value(U("engine-mapped")), U("0"));
}

// "Music" reads the board's fields without refusing any, so a zoom typed but never confirmed
// must not reach the board: every pixel position divides by it.
void TestShellWindows::musicKeepsTheZoomInUse_data() {
    QTest::addColumn<QString>("strZoom");
    QTest::addColumn<double>("dZoom");
    QTest::newRow("zero") << "0" << 1.0;
    QTest::newRow("negative") << "-2" << 1.0;
    QTest::newRow("positive") << "2" << 2.0;
}

void TestShellWindows::musicKeepsTheZoomInUse() {
    QFETCH(QString, strZoom);
    QFETCH(double, dZoom);
    CVEKView* pView = m_pFrame->GetActiveView();
    QCOMPARE(pView->State().dZoom, 1.0);
    auto* pZoom = ControlOf<QLineEdit>(pView, 1056);
    QVERIFY(pZoom);
    pZoom->setText(strZoom);
    for (bool bByMenu : {false, true}) {
        if (bByMenu)
            m_pFrame->OnCmdMsg(1044);
        else
            ClickControl(pView, 1044);
        QCOMPARE(pView->State().dZoom, dZoom);
        QCOMPARE(pZoom->text().toDouble(), dZoom);
    }
    // The music went on and off again, and no message stood in its way.
    QCOMPARE(LocationOf(pView, 1047), Data("\\music\\NOmusic.swf"));
    QCOMPARE(g_messages, QStringList{});
}

// ---- help wizard --------------------------------------------------------------------------

void TestShellWindows::helpWizardPagesRefreshAndVideo() {
    CHelpWizardDlg& help = *m_pFrame->m_dlgHelp;
    QStringList pages;
    QString strRefreshed;
    QString strMissing;
    QString strOpened;
    const QString strElsewhere = QDir::currentPath();
    ModalScript script([&](QWidget* pModal) {
        auto* pHelp = qobject_cast<CHelpWizardDlg*>(pModal);
        if (!pHelp) return;
        pages << pHelp->m_wndBrowser->LocationPath();
        if (pages.size() == 1) {
            // A link followed inside the page; "刷新" goes back to the starting page.
            pHelp->m_wndBrowser->Navigate(U("/tmp/followed.htm"));
            ClickControl(pHelp, CHelpWizardDlg::IDC_REFRESH);
            strRefreshed = pHelp->m_wndBrowser->LocationPath();
            // The video is looked for in the base directory, wherever the current one is.
            ClickControl(pHelp, CHelpWizardDlg::IDC_CLOSE); // nothing open: nothing said
            QDir::setCurrent(QDir::tempPath());
            ClickControl(pHelp, CHelpWizardDlg::IDC_PLAY);
            strMissing = pHelp->VideoMessage();
            QFile video(platform::DataPath(U("\\Help.wmv")));
            QVERIFY(video.open(QIODevice::WriteOnly));
            video.close();
            ClickControl(pHelp, CHelpWizardDlg::IDC_PLAY);
            strOpened = pHelp->m_wndVideo->FileName();
            QFile::remove(video.fileName());
            QDir::setCurrent(strElsewhere);
        }
        pHelp->close();
    });
    for (int nId : {32773, 32782, 32773})
        m_pFrame->OnCmdMsg(nId);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(pages, (QStringList{Data("\\html\\BZXD.htm"), Data("\\课程表\\课程表.htm"),
                                 Data("\\html\\BZXD.htm")}));
    QCOMPARE(strRefreshed, Data("\\html\\BZXD.htm"));
    QCOMPARE(strMissing, U("找不到演示录像：%1").arg(Data("\\Help.wmv")));
    QCOMPARE(strOpened, Data("\\Help.wmv"));
    // Ending the window closes the video; it does not play on unseen.
    QVERIFY(!help.m_wndVideo->IsOpen());
    QVERIFY(g_messages.isEmpty());
}

// ---- screen lock --------------------------------------------------------------------------

void TestShellWindows::lockRefusesWrongEscapeAndCloseThenTakesUppercaseDefault() {
    CVEKView* pView = m_pFrame->GetActiveView();
    QString strTyped;
    QStringList fieldAfter;
    bool bStayedUp = false;
    ModalScript script([&](QWidget* pModal) {
        auto* pLock = qobject_cast<CLockDlg*>(pModal);
        if (!pLock) return;
        auto* pEdit = ControlOf<QLineEdit>(pLock, CLockDlg::IDC_PASSWORD);
        QCOMPARE(pEdit->echoMode(), QLineEdit::Password);
        TypeIntoLock(pLock, U("wrong"));
        fieldAfter << pEdit->text();
        TypeIntoLock(pLock, QString()); // an empty field is a wrong password too
        fieldAfter << pEdit->text();
        QTest::keyClick(pEdit, Qt::Key_Escape);
        pLock->close();
        bStayedUp = pLock->isVisible() && calquor::UnlockedFlag() != 1;
        pEdit->setFocus();
        QTest::keyClicks(pEdit, U("TULIP-OAK"));
        strTyped = pEdit->text();
        QTest::keyClick(pEdit, Qt::Key_Return);
        fieldAfter << pEdit->text();
    });
    m_pFrame->OnCmdMsg(32775);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(g_messages, (QStringList{U("密码不正确，请重新输入！"), U("密码不正确，请重新输入！"),
                                      U("请输入密码！")}));
    QCOMPARE(fieldAfter, (QStringList{QString(), QString(), QString()}));
    QVERIFY(bStayedUp);
    QCOMPARE(strTyped, U(kDefaultPassword));
    QCOMPARE(calquor::UnlockedFlag(), 1);
    QVERIFY(!m_pFrame->m_dlgLock->isVisible());
    QCOMPARE(pView->Tool(), 11);
    // Each check sounded the tone.
    QCOMPARE(platform::CountEvents(platform::Event::Beep), 3);
}

void TestShellWindows::lockPausesAfterRepeatedFailures() {
    std::int64_t nNow = 5000000;
    m_pFrame->m_dlgLock->m_pfnClock = [&] { return nNow; };
    QStringList pauses;
    bool bRefusedDuringPause = false;
    ModalScript script([&](QWidget* pModal) {
        auto* pLock = qobject_cast<CLockDlg*>(pModal);
        if (!pLock) return;
        for (int i = 0; i < 5; ++i) {
            pauses << pLock->PauseLabel()->text();
            TypeIntoLock(pLock, U("guess"));
        }
        pauses << pLock->PauseLabel()->text();
        // During the pause even the right password is not checked.
        TypeIntoLock(pLock, U(kDefaultPassword));
        bRefusedDuringPause = pLock->isVisible() && calquor::UnlockedFlag() != 1 &&
                              ControlOf<QLineEdit>(pLock, CLockDlg::IDC_PASSWORD)->text().isEmpty();
        nNow += 1000;
        TypeIntoLock(pLock, U("guess")); // the sixth wrong one: two seconds now
        pauses << pLock->PauseLabel()->text();
        nNow += 2000;
        TypeIntoLock(pLock, U(kDefaultPassword));
    });
    platform::ClearEvents();
    m_pFrame->OnCmdMsg(32775);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(pauses, (QStringList{QString(), QString(), QString(), QString(), QString(),
                                  U("密码错误次数过多，请等待 1 秒后再试。"),
                                  U("密码错误次数过多，请等待 2 秒后再试。")}));
    QVERIFY(bRefusedDuringPause);
    QCOMPARE(calquor::UnlockedFlag(), 1);
    // Six wrong checks and the right one sounded; the refused one did not.
    QCOMPARE(platform::CountEvents(platform::Event::Beep), 7);
}

void TestShellWindows::lockPasswordIsStoredOnlyAsHash() {
    QStringList attempts;
    ModalScript script([&](QWidget* pModal) {
        if (pModal->objectName() != U("CChangePasswordDlg")) return;
        const struct {
            const char* pszCurrent;
            const char* pszNew;
            const char* pszAgain;
        } tries[] = {{"not-it", "maple7", "maple7"},
                     {kDefaultPassword, "maple7", "maple8"},
                     {kDefaultPassword, "", ""},
                     {kDefaultPassword, "Maple7", "MAPLE7"}};
        for (const auto& attempt : tries) {
            const std::pair<int, const char*> fields[] = {
                {1201, attempt.pszCurrent}, {1202, attempt.pszNew}, {1203, attempt.pszAgain}};
            for (const auto& [nId, pszText] : fields) {
                auto* pEdit = ControlOf<QLineEdit>(pModal, nId);
                pEdit->setFocus();
                QTest::keyClicks(pEdit, U(pszText));
            }
            ClickControl(pModal, 1);
            attempts << ControlOf<QLineEdit>(pModal, 1201)->text() +
                            ControlOf<QLineEdit>(pModal, 1202)->text();
        }
    });
    m_pFrame->OnCmdMsg(32796);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(g_messages,
             (QStringList{U("当前密码不正确！"), U("两次输入的新密码不一致，请重新输入！"),
                          U("新密码不能为空！"), U("解锁密码已修改。")}));
    QCOMPARE(attempts, (QStringList{QString(), QString(), QString(), QString()}));

    // The setting holds a salted slow hash; neither password appears in the settings file.
    QSettings settings(U(shelltext::kRegistryKey), U(shelltext::kAppName));
    const QString strStored = settings.value(calquor::UnlockSettingKey()).toString();
    QVERIFY(strStored.startsWith(U("$argon2id$")));
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    QVERIFY(!contents.contains("maple7"));
    QVERIFY(!contents.contains(kDefaultPassword));
    QVERIFY(calquor::CheckUnlockPassword(U("maple7")));
    QVERIFY(!calquor::CheckUnlockPassword(U(kDefaultPassword)));
    QVERIFY(!calquor::CheckUnlockPassword(U("Maple7")));
    // Two hashes of one password differ: the salt is fresh each time.
    QVERIFY(calquor::HashPassword(U("maple7")) != strStored);
    settings.remove(calquor::UnlockSettingKey());
    settings.sync();
    QVERIFY(calquor::CheckUnlockPassword(U(kDefaultPassword)));
}

// One guess at the lock or at 修改解锁密码, each in a window of its own made for the guess: all
// they share is what the settings keep. Returns "right", "wrong" or "waiting" (not checked).
QString Guess(const QString& strWhere, const QString& strPassword, std::int64_t nNow) {
    g_messages.clear();
    if (strWhere == U("lock")) {
        calquor::SetLockEngaged();
        CLockDlg lock;
        lock.m_pfnClock = [nNow] { return nNow; };
        ControlOf<QLineEdit>(&lock, CLockDlg::IDC_PASSWORD)->setText(strPassword);
        lock.OnCheck();
        if (calquor::UnlockedFlag() == 1) return U("right");
        calquor::SetUnlocked();
        if (g_messages == QStringList{U("密码不正确，请重新输入！")}) return U("wrong");
        return g_messages.isEmpty() && !lock.PauseText().isEmpty() ? U("waiting")
                                                                   : g_messages.join('|');
    }
    CChangePasswordDlg change;
    change.m_pfnClock = [nNow] { return nNow; };
    change.show(); // showing empties the fields; they are filled after
    ControlOf<QLineEdit>(&change, CChangePasswordDlg::IDC_CURRENT)->setText(strPassword);
    // The new password is the old one again, so the rows go on with the same password.
    for (int nId : {int(CChangePasswordDlg::IDC_NEW), int(CChangePasswordDlg::IDC_AGAIN)})
        ControlOf<QLineEdit>(&change, nId)->setText(U(kDefaultPassword));
    ClickControl(&change, CChangePasswordDlg::IDC_OK);
    if (g_messages == QStringList{U("解锁密码已修改。")}) return U("right");
    if (g_messages == QStringList{U("当前密码不正确！")}) return U("wrong");
    if (g_messages.size() == 1 && g_messages[0].startsWith(U("密码错误次数过多，请等待 ")))
        return U("waiting");
    return g_messages.join('|');
}

void TestShellWindows::passwordPauseIsSharedAndKept_data() {
    // Each step: "lock" or "change", "+" a wrong password or "=" the right one, and the seconds
    // that pass before it; "restart" starts the program's state again from its settings.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("results");
    const QStringList fiveWrongAtLock{"lock + 0", "lock + 0", "lock + 0", "lock + 0", "lock + 0"};
    const QStringList fiveWrong{"wrong", "wrong", "wrong", "wrong", "wrong"};
    QTest::newRow("the lock's pause holds the change")
        << fiveWrongAtLock + QStringList{"change = 0", "change = 1"}
        << fiveWrong + QStringList{"waiting", "right"};
    QTest::newRow("the change's pause holds the lock")
        << QStringList{"change + 0", "change + 0", "change + 0", "change + 0",
                       "change + 0", "lock = 0",   "lock = 0.5", "lock = 0.5"}
        << fiveWrong + QStringList{"waiting", "waiting", "right"};
    QTest::newRow("wrong ones count together")
        << QStringList{"lock + 0", "change + 0", "lock + 0", "change + 0", "lock + 0", "change + 0"}
        << fiveWrong + QStringList{"waiting"};
    QTest::newRow("the pause outlives a restart")
        << fiveWrongAtLock +
               QStringList{"restart", "change = 0", "lock + 1", "change = 1", "change = 1"}
        << fiveWrong + QStringList{"restart", "waiting", "wrong", "waiting", "right"};
    QTest::newRow("the right password ends the count")
        << QStringList{"lock + 0", "lock + 0",   "change + 0", "change + 0", "change = 0",
                       "lock + 0", "change + 0", "lock + 0",   "lock + 0",   "lock + 0"}
        << QStringList{"wrong", "wrong", "wrong", "wrong", "right",
                       "wrong", "wrong", "wrong", "wrong", "wrong"};
}

// 修改解锁密码 pauses after wrong current passwords exactly as the lock does, and both count the
// same wrong passwords: five wrong ones anywhere make every check wait, and the count and the
// pause are kept in the settings, so a restart of the program does not end them.
void TestShellWindows::passwordPauseIsSharedAndKept() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, results);
    std::int64_t nNow = calquor::WallClockMs();
    QStringList seen;
    for (const QString& strStep : steps) {
        if (strStep == U("restart")) {
            // Everything that survives is in the settings file.
            QSettings settings(U(shelltext::kRegistryKey), U(shelltext::kAppName));
            settings.sync();
            QVERIFY(settings.value(calquor::UnlockFailuresKey()).toInt() >= 5);
            QVERIFY(settings.value(calquor::UnlockNextTryKey()).toLongLong() > nNow);
            seen << strStep;
            continue;
        }
        const QStringList parts = strStep.split(' ');
        nNow += std::int64_t(parts[2].toDouble() * 1000);
        seen << Guess(parts[0], parts[1] == U("=") ? U(kDefaultPassword) : U("guess"), nNow);
    }
    QCOMPARE(seen, results);
}

// While locked, an opaque backdrop covers every screen under the lock window; minimised by the
// window manager, the lock and the backdrop come back at once; the right password takes both.
void TestShellWindows::lockCoversEveryScreenAndComesBack() {
    QList<QPointer<QWidget>> backdrops;
    QList<QRect> covered;
    bool bOpaque = true;
    bool bLockBack = false;
    bool bBackdropBack = false;
    ModalScript script([&](QWidget* pModal) {
        auto* pLock = qobject_cast<CLockDlg*>(pModal);
        if (!pLock) return;
        for (QWidget* pBackdrop : pLock->Backdrops()) {
            backdrops << pBackdrop;
            if (pBackdrop->isVisible()) covered << pBackdrop->geometry();
            bOpaque = bOpaque && pBackdrop->autoFillBackground() &&
                      pBackdrop->palette().color(QPalette::Window).alpha() == 255 &&
                      !pBackdrop->testAttribute(Qt::WA_TranslucentBackground);
        }
        pLock->showMinimized();
        bLockBack = QTest::qWaitFor([&] { return pLock->isVisible() && !pLock->isMinimized(); });
        if (!backdrops.isEmpty() && backdrops[0]) {
            backdrops[0]->showMinimized();
            // Back means the screen is covered again: the backdrop restored, or made anew when
            // the lock came back (then the minimised one is gone).
            bBackdropBack = QTest::qWaitFor([&] {
                const QList<QWidget*> now = pLock->Backdrops();
                return !now.isEmpty() && std::all_of(now.begin(), now.end(), [](QWidget* p) {
                    return p->isVisible() && !p->isMinimized();
                });
            });
        }
        TypeIntoLock(pLock, U(kDefaultPassword));
    });
    m_pFrame->OnCmdMsg(32775);
    QVERIFY(!script.m_bTimedOut);
    QList<QRect> screens;
    for (const QScreen* pScreen : QGuiApplication::screens())
        screens << pScreen->geometry();
    QCOMPARE(covered, screens);
    QVERIFY(bOpaque);
    QVERIFY(bLockBack);
    QVERIFY(bBackdropBack);
    QCOMPARE(calquor::UnlockedFlag(), 1);
    QVERIFY(!m_pFrame->m_dlgLock->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& pBackdrop : backdrops)
        QVERIFY(!pBackdrop || !pBackdrop->isVisible());
}

void TestShellWindows::lockedProgramTakesNoClick() {
    m_pFrame->OnCmdMsg(32771);
    CTeachDlg* pTeach = m_pFrame->m_pTeachDlg;
    QVERIFY(QTest::qWaitForWindowExposed(pTeach));
    CVEKView* pView = m_pFrame->GetActiveView();
    const QString strBoardText = pTeach->m_strBoard;
    QString strTeachBoardWhileLocked;
    QString strMusicWhileLocked;
    bool bFrameStayed = false;
    ModalScript script([&](QWidget* pModal) {
        auto* pLock = qobject_cast<CLockDlg*>(pModal);
        if (!pLock) return;
        QVERIFY(pLock->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(pLock->windowModality(), Qt::ApplicationModal);
        // Clicks on the teaching window and on the board's own buttons do nothing.
        ClickControl(pTeach, CTeachDlg::IDC_CLEAR);
        ClickControl(pTeach, CTeachDlg::IDC_MUSIC);
        ClickControl(pView, 1044);
        strTeachBoardWhileLocked =
            ControlOf<QPlainTextEdit>(pTeach, CTeachDlg::IDC_BOARD)->toPlainText();
        strMusicWhileLocked =
            LocationOf(pTeach, CTeachDlg::IDC_MUSIC_PAGE) + LocationOf(pView, 1049);
        // Closing the main window does not end the lock.
        m_pFrame->close();
        bFrameStayed = m_pFrame->isVisible() && pLock->isVisible();
        TypeIntoLock(pLock, U(kDefaultPassword));
    });
    m_pFrame->OnCmdMsg(32775);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(strTeachBoardWhileLocked, strBoardText);
    QCOMPARE(strMusicWhileLocked, QString());
    QVERIFY(bFrameStayed);
    // Unlocked, the same click works.
    ClickControl(pTeach, CTeachDlg::IDC_CLEAR);
    QCOMPARE(ControlOf<QPlainTextEdit>(pTeach, CTeachDlg::IDC_BOARD)->toPlainText(), QString());
}

void TestShellWindows::lockComesBackWhenMouseMovesOverBoard() {
    CVEKView* pView = m_pFrame->GetActiveView();
    QWidget* pBoard = pView->Control(1000);
    QVERIFY(pBoard);
    int nShown = 0;
    ModalScript script([&](QWidget* pModal) {
        if (!qobject_cast<CLockDlg*>(pModal)) return;
        ++nShown;
        TypeIntoLock(pModal, U(kDefaultPassword));
    });
    auto moveOverBoard = [&] {
        const QPointF ptView = pBoard->geometry().center();
        QMouseEvent move(QEvent::MouseMove, ptView, pView->mapToGlobal(ptView), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pView, &move);
    };
    // Unlocked, or before start-up ends: a move is only a move.
    calquor::UnlockedFlag() = 0;
    moveOverBoard();
    QCOMPARE(nShown, 0);
    // Locked while the lock window is not up: the move brings it back.
    calquor::SetLockEngaged();
    moveOverBoard();
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(nShown, 1);
    QCOMPARE(calquor::UnlockedFlag(), 1);
    moveOverBoard();
    QCOMPARE(nShown, 1);
}

// ---- splash, credits, context help --------------------------------------------------------

void TestShellWindows::splashEndsOnFirstPressWhichDoesNothingElse() {
    platform::GetOptions().bNoWait = false; // the splash's second counts here
    CVEKView* pView = m_pFrame->GetActiveView();
    auto* pFormula = ControlOf<QLineEdit>(pView, 1138);
    QPushButton* pClear = ControlOf<QPushButton>(pView, 1140);
    QVERIFY(pFormula && pClear);

    CSplashWnd::EnableSplashScreen(true);
    // The logo button shows it; a click on a button ends it and does not press the button.
    ClickControl(pView, 1179);
    QVERIFY(CSplashWnd::Current());
    QVERIFY(CSplashWnd::Current()->isVisible());
    QCOMPARE(CSplashWnd::Current()->size(), QSize(521, 317));
    QTest::mouseClick(pClear, Qt::LeftButton);
    QVERIFY(!CSplashWnd::Current());
    QCOMPARE(pFormula->text(), U("x*x-2"));
    QTest::mouseClick(pClear, Qt::LeftButton);
    QCOMPARE(pFormula->text(), QString());

    // A key ends it and types nothing.
    CSplashWnd::ShowSplashScreen(m_pFrame.get());
    QVERIFY(CSplashWnd::Current());
    pFormula->setFocus();
    QTest::keyClick(pFormula, Qt::Key_A);
    QVERIFY(!CSplashWnd::Current());
    QCOMPARE(pFormula->text(), QString());
    QTest::keyClick(pFormula, Qt::Key_B);
    QCOMPARE(pFormula->text(), U("b"));

    // Unasked, it goes after its second by itself.
    CSplashWnd::ShowSplashScreen(m_pFrame.get());
    QVERIFY(CSplashWnd::Current());
    QTRY_VERIFY_WITH_TIMEOUT(!CSplashWnd::Current(), 3000);

    // Not enabled (embedded start), or no picture: no splash.
    CSplashWnd::EnableSplashScreen(false);
    ClickControl(pView, 1179);
    QVERIFY(!CSplashWnd::Current());
    CSplashWnd::EnableSplashScreen(true);
    const QString strPicture = CSplashWnd::PicturePath();
    CSplashWnd::PicturePath() = U(":/shell/no-such-picture.png");
    ClickControl(pView, 1179);
    QVERIFY(!CSplashWnd::Current());
    CSplashWnd::PicturePath() = strPicture;
    CSplashWnd::EnableSplashScreen(false);
    platform::GetOptions().bNoWait = true;
}

void TestShellWindows::creditsOpenWithTitleRowSelected() {
    QString strSelected;
    QString strThanks;
    int nRows = 0;
    ModalScript script([&](QWidget* pModal) {
        auto* pList = ControlOf<QListWidget>(pModal, 1126);
        QVERIFY(pList);
        nRows = pList->count();
        if (pList->currentItem()) strSelected = pList->currentItem()->text();
        strThanks = ControlOf<QPlainTextEdit>(pModal, 1139)->toPlainText();
        ClickControl(pModal, 1);
    });
    m_pFrame->OnCmdMsg(32783);
    QVERIFY(!script.m_bTimedOut);
    QCOMPARE(nRows, 5);
    QVERIFY(strSelected.startsWith(U("     Calquor 2.0")));
    QVERIFY(strSelected.contains(U("Copyright © 2026 Tarnwick")));
    QVERIFY(strThanks.startsWith(QString(8, QLatin1Char(' ')) + U("此软件是集体创作的结晶")));
}

void TestShellWindows::contextHelpShowsPrompts() {
    CVEKView* pView = m_pFrame->GetActiveView();
    // Each control and toolbar button carries its prompt for What's-This mode.
    QCOMPARE(ControlOf<QWidget>(pView, 1058)->whatsThis(), U("清空绘图区域"));
    QCOMPARE(ControlOf<QWidget>(pView, 1048)->whatsThis(), U("选择音乐曲目"));
    QCOMPARE(m_pFrame->CommandAction(32771)->whatsThis(), U("使用课件教学"));
    // Shift+F1 enters the mode; Escape leaves it.
    QTest::keyClick(pView->Control(1138), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
    m_pFrame->OnCmdMsg(57669);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
}

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    TestShellWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellwindows.moc"
