// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a classroom: every window readable on a projector, teaching windows that fill
// the screen, the help video in a window of its own, the keys of a text field, the file dialogs'
// folders, the teaching notes kept with the lesson, and every control reached by the keyboard.
// Two screens: the 800 x 600 one the windows were made for and a 1920 x 1080 projector.
#define QTEST_QPA_MOUSE_HANDLING
#include "board/CVEKView.h"
#include "document/CMyDoc.h"
#include "document/LessonState.h"
#include "document/VekArchive.h"
#include "document/VekFile.h"
#include "platform/AccessibleNames.h"
#include "platform/Cmci.h"
#include "platform/DataPaths.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "platform/WindowScale.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"
#include "shell/CHelpWizardDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/CStartDlg.h"
#include "shell/CTeachDlg.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

QString U(const char* psz) {
    return QString::fromUtf8(psz);
}

QScreen* ScreenNamed(const char* pszName) {
    for (QScreen* pScreen : QGuiApplication::screens())
        if (pScreen->name() == QLatin1String(pszName)) return pScreen;
    return nullptr;
}

// The height of a window's body text in pixels (the em of its font as drawn on the screen): the
// font of its first label or button with text, else the window's own.
int BodyTextHeight(QWidget* pWindow) {
    QFont font = pWindow->font();
    for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
        QString strText;
        if (auto* pLabel = qobject_cast<QLabel*>(pChild)) strText = pLabel->text();
        if (auto* pButton = qobject_cast<QAbstractButton*>(pChild)) strText = pButton->text();
        if (!strText.isEmpty()) {
            font = pChild->font();
            break;
        }
    }
    return QFontInfo(font).pixelSize();
}

} // namespace

class TestClassroom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsScaleWithTheProjector_data();
    void windowsScaleWithTheProjector();
    void projectorOffKeepsEveryWindowAtItsOwnSize();
    void teachingWindowsMaximiseAndGoFullScreen();
    void helpVideoPlaysInAWindowOfItsOwn();
    void copyKeysFollowTheFocus_data();
    void copyKeysFollowTheFocus();
    void fileDialogsStartInDocumentsOrTheLastFolder();
    void titleMarksUnsavedChanges();
    void notesStayWithTheLesson();
    void lessonNotesAreCheckedWhenRead_data();
    void lessonNotesAreCheckedWhenRead();
    void everyMenuItemHasAnAccessLetter();
    void tabReachesEveryControlInTheFormsOrder_data();
    void tabReachesEveryControlInTheFormsOrder();
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void boardCommandsReachableWithoutTheMouse();
    void toolChosenFromTheMenuIsCheckedAndLatched();
    void helpKeyTableListsEveryBoardShortcut();

private:
    std::unique_ptr<CMainFrame> m_pFrame;
    QTemporaryDir m_base;
};

void TestClassroom::initTestCase() {
    platform::SetTestMode(true);
    platform::SetMessageBoxHandler(
        [](QWidget*, const QString&, const QString&, unsigned) { return platform::IDOK; });
    QVERIFY(m_base.isValid());
    platform::SetBaseDir(QDir::toNativeSeparators(m_base.path()));
    QVERIFY(ScreenNamed("small") && ScreenNamed("projector"));
}

void TestClassroom::init() {
    calquor::SetUnlocked();
    CTeachDlg::SetLessonNotes({});
    platform::SetWindowScale(1.0);
    m_pFrame = std::make_unique<CMainFrame>();
    QVERIFY(m_pFrame->LoadFrame());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
    calquor::SetMainWindow(m_pFrame.get());
    calquor::UnlockedFlag() = 1;
}

void TestClassroom::cleanup() {
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        if (qobject_cast<CTeachDlg*>(pWindow)) delete pWindow;
    m_pFrame.reset();
}

// ---- projector scale ----------------------------------------------------------------------

using ShowWindow = std::function<QWidget*(CMainFrame&)>;
Q_DECLARE_METATYPE(ShowWindow)

void TestClassroom::windowsScaleWithTheProjector_data() {
    QTest::addColumn<ShowWindow>("show");
    QTest::addColumn<bool>("bFixedSize");
    const auto dialog = [](QWidget* pWindow) {
        pWindow->show();
        return pWindow;
    };
    QTest::newRow("start dialog") << ShowWindow([=](CMainFrame& frame) {
        return dialog(&*frame.m_dlgStart);
    }) << true;
    QTest::newRow("calculator") << ShowWindow([=](CMainFrame& frame) {
        return dialog(&*frame.m_dlgCalc);
    }) << true;
    QTest::newRow("help wizard") << ShowWindow([=](CMainFrame& frame) {
        return dialog(&*frame.m_dlgHelp);
    }) << true;
    QTest::newRow("teaching window") << ShowWindow([](CMainFrame& frame) {
        frame.OnCmdMsg(ID_TEACH);
        return static_cast<QWidget*>(frame.m_pTeachDlg.data());
    }) << false;
    QTest::newRow("message box") << ShowWindow([](CMainFrame& frame) {
        auto* pBox = new QMessageBox(QMessageBox::Information, platform::AppTitle(),
                                     U("请键入一个数。"), QMessageBox::Ok, &frame);
        pBox->setAttribute(Qt::WA_DeleteOnClose);
        pBox->show();
        return static_cast<QWidget*>(pBox);
    }) << false;
    QTest::newRow("menu") << ShowWindow([](CMainFrame& frame) {
        QMenu* pMenu = frame.menuBar()->actions().first()->menu();
        pMenu->popup(frame.mapToGlobal(QPoint(0, 0)));
        return static_cast<QWidget*>(pMenu);
    }) << false;
    QTest::newRow("menu bar") << ShowWindow([](CMainFrame& frame) {
        return static_cast<QWidget*>(frame.menuBar());
    }) << false;
    QTest::newRow("status bar") << ShowWindow([](CMainFrame& frame) {
        return static_cast<QWidget*>(frame.statusBar());
    }) << false;
}

// At 1920 x 1080 a window's text is as large against the screen as at 800 x 600: 1.8 times
// the height (within a tenth), and a dialog laid out by the program grows by as much.
void TestClassroom::windowsScaleWithTheProjector() {
    QFETCH(ShowWindow, show);
    QFETCH(bool, bFixedSize);
    struct Measure {
        int nText;
        QSize size;
    };
    std::vector<Measure> measures;
    for (const char* pszScreen : {"small", "projector"}) {
        platform::SetWindowScale(platform::ProjectorScale(ScreenNamed(pszScreen)));
        QPointer<QWidget> pWindow = show(*m_pFrame);
        QVERIFY(pWindow);
        QTRY_VERIFY(pWindow->isVisible());
        measures.push_back({BodyTextHeight(pWindow), pWindow->size()});
        if (pWindow->isWindow()) pWindow->close();
        if (auto* pTeach = qobject_cast<CTeachDlg*>(pWindow.data())) delete pTeach;
    }
    const double dScreenRatio = 1080.0 / 600.0;
    const double dTextRatio = double(measures[1].nText) / measures[0].nText;
    qInfo("body text %d px at 800 x 600, %d px at 1920 x 1080 (%.2fx)", measures[0].nText,
          measures[1].nText, dTextRatio);
    QVERIFY2(std::abs(dTextRatio / dScreenRatio - 1) <= 0.1,
             qPrintable(QStringLiteral("text %1 px at 800 x 600, %2 px at 1920 x 1080")
                            .arg(measures[0].nText)
                            .arg(measures[1].nText)));
    if (bFixedSize) {
        const double dWidthRatio = double(measures[1].size.width()) / measures[0].size.width();
        QVERIFY2(std::abs(dWidthRatio / dScreenRatio - 1) <= 0.05,
                 qPrintable(QString::number(dWidthRatio)));
    }
}

// "放大显示" off: every window at its own size; on again: scaled, with the toolbar's icons.
void TestClassroom::projectorOffKeepsEveryWindowAtItsOwnSize() {
    m_pFrame->setGeometry(ScreenNamed("projector")->geometry());
    m_pFrame->ApplyWindowScale();
    const bool bOnAtStart = m_pFrame->GetActiveView()->IsProjectorMode();
    if (!bOnAtStart) m_pFrame->OnViewProjector();
    QCOMPARE(platform::WindowScale(), 1.8);
    QCOMPARE(m_pFrame->ToolBar()->iconSize(), QSize(29, 29));
    m_pFrame->m_dlgCalc->show();
    const QSize sizeScaled = m_pFrame->m_dlgCalc->size();
    m_pFrame->m_dlgCalc->hide();

    m_pFrame->OnViewProjector();
    QCOMPARE(platform::WindowScale(), 1.0);
    QCOMPARE(m_pFrame->ToolBar()->iconSize(), QSize(16, 16));
    QCOMPARE(QApplication::font().pointSize(), 9);
    m_pFrame->m_dlgCalc->show();
    QCOMPARE(m_pFrame->m_dlgCalc->size(), QSize(702, 536));
    QCOMPARE(m_pFrame->m_dlgCalc->size() * 1.8, sizeScaled);
    m_pFrame->m_dlgCalc->hide();
    if (bOnAtStart) m_pFrame->OnViewProjector();
}

// ---- teaching windows ---------------------------------------------------------------------

void TestClassroom::teachingWindowsMaximiseAndGoFullScreen() {
    m_pFrame->setGeometry(ScreenNamed("projector")->availableGeometry());
    m_pFrame->ApplyWindowScale();
    m_pFrame->OnCmdMsg(ID_TEACH);
    QPointer<CTeachDlg> pFirst = m_pFrame->m_pTeachDlg;
    m_pFrame->OnCmdMsg(ID_TEACH);
    QPointer<CTeachDlg> pSecond = m_pFrame->m_pTeachDlg;
    QVERIFY(pFirst && pSecond && pFirst != pSecond);

    // Below the main window's menu bar and toolbar; the second a step down and right.
    const int nBarsBottom = m_pFrame->centralWidget()->mapToGlobal(QPoint()).y();
    QVERIFY(pFirst->geometry().top() >= nBarsBottom);
    QVERIFY(pSecond->pos().x() > pFirst->pos().x() && pSecond->pos().y() > pFirst->pos().y());
    // At the windows' scale, as large as the screen leaves room for.
    QVERIFY(pFirst->width() > 1300);

    // Resizable and maximisable; maximised, the courseware takes the room the controls leave.
    QVERIFY(pFirst->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(pFirst->minimumSize() != pFirst->maximumSize());
    pFirst->showMaximized();
    QTRY_VERIFY(pFirst->isMaximized());
    auto* pCourse = pFirst->findChild<QWidget*>(QString::number(CTeachDlg::IDC_COURSE));
    QTRY_VERIFY(pCourse->width() > pFirst->width() * 9 / 10);
    QVERIFY(pCourse->height() > pFirst->height() * 7 / 10);

    // F11: the courseware alone on the whole screen, with the keys; Escape comes back,
    // maximised as before, and the window stays.
    QApplication::setActiveWindow(pFirst);
    QVERIFY(QTest::qWaitForWindowActive(pFirst));
    QTest::keyClick(pFirst->findChild<QWidget*>(QString::number(CTeachDlg::IDC_PATH)), Qt::Key_F11);
    QVERIFY(pFirst->IsShowingFullScreen());
    QTRY_VERIFY(pFirst->isFullScreen());
    QTRY_COMPARE(pCourse->geometry(), pFirst->rect());
    QVERIFY(!pFirst->findChild<QWidget*>(QString::number(CTeachDlg::IDC_PATH))->isVisible());
    QVERIFY(pCourse->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget() == pCourse);
    QTest::keyClick(pFirst, Qt::Key_Escape);
    QVERIFY(pFirst);
    QVERIFY(!pFirst->IsShowingFullScreen());
    QTRY_VERIFY(pFirst->isMaximized());
    QVERIFY(pFirst->findChild<QWidget*>(QString::number(CTeachDlg::IDC_PATH))->isVisible());
    // The button does the same.
    QTest::mouseClick(pFirst->findChild<QPushButton*>(QString::number(CTeachDlg::IDC_FULL_SCREEN)),
                      Qt::LeftButton);
    QVERIFY(pFirst->IsShowingFullScreen());
    QTest::keyClick(pFirst, Qt::Key_Escape);
    QVERIFY(!pFirst->IsShowingFullScreen());
    QVERIFY(pFirst->isVisible());
}

// ---- help video ---------------------------------------------------------------------------

void TestClassroom::helpVideoPlaysInAWindowOfItsOwn() {
    const QString strVideo = platform::DataPath(U("\\Help.wmv"));
    QFile::remove(strVideo);
    QVERIFY(QFile::copy(QStringLiteral(CALQUOR_CONTENT "/Help.wmv"), strVideo));
    CHelpWizardDlg& help = *m_pFrame->m_dlgHelp;
    help.show();
    QTest::mouseClick(help.findChild<QPushButton*>(QString::number(CHelpWizardDlg::IDC_PLAY)),
                      Qt::LeftButton);
    QWidget* pWindow = help.m_pVideoWindow;
    QVERIFY(pWindow->isWindow() && pWindow->isVisible());
    QCOMPARE(help.m_wndVideo->window(), pWindow);
    QVERIFY(help.VideoMessage().isEmpty());

    // At the video's own size, playing, with play/pause and the position.
    QTRY_VERIFY_WITH_TIMEOUT(help.m_wndVideo->VideoSize().isValid(), 30000);
    const QSize sizeVideo = help.m_wndVideo->VideoSize();
    QTRY_COMPARE(help.m_wndVideo->ShownSize(), sizeVideo);
    QTRY_VERIFY(help.m_wndVideo->IsPlaying());
    QWidget* pPlayPause = help.m_wndVideo->PlayPauseButton();
    QVERIFY(pPlayPause && pPlayPause->isVisible());
    QVERIFY(pWindow->findChild<QSlider*>() && pWindow->findChild<QSlider*>()->isVisible());
    QTest::mouseClick(pPlayPause, Qt::LeftButton);
    QTRY_VERIFY(!help.m_wndVideo->IsPlaying());

    // Full screen and back; Escape then closes the window and the video.
    QTest::mouseClick(
        pWindow->findChild<QPushButton*>(QString::number(CHelpWizardDlg::IDC_VIDEO_FULL_SCREEN)),
        Qt::LeftButton);
    QTRY_VERIFY(pWindow->isFullScreen());
    QTest::keyClick(pWindow, Qt::Key_Escape);
    QTRY_VERIFY(!pWindow->isFullScreen());
    QVERIFY(pWindow->isVisible());
    QTest::keyClick(pWindow, Qt::Key_Escape);
    QTRY_VERIFY(!pWindow->isVisible());
    QVERIFY(!help.m_wndVideo->IsOpen());
    help.close();
    QFile::remove(strVideo);
}

// ---- copy keys ----------------------------------------------------------------------------

void TestClassroom::copyKeysFollowTheFocus_data() {
    QTest::addColumn<bool>("bOnBoard");
    QTest::addColumn<int>("nKey");
    QTest::addColumn<int>("nModifiers");
    QTest::addColumn<QString>("strClipboardAfter"); // "" for the board's picture
    QTest::addColumn<QString>("strFieldAfter");
    const int kCtrl = int(Qt::ControlModifier);
    const int kShift = int(Qt::ShiftModifier);
    // The formula field holds "x*x-2", all of it selected; the clipboard holds "sin(x)".
    QTest::newRow("Ctrl+C in the field")
        << false << int(Qt::Key_C) << kCtrl << U("x*x-2") << U("x*x-2");
    QTest::newRow("Ctrl+Insert in the field")
        << false << int(Qt::Key_Insert) << kCtrl << U("x*x-2") << U("x*x-2");
    QTest::newRow("Ctrl+V in the field")
        << false << int(Qt::Key_V) << kCtrl << U("sin(x)") << U("sin(x)");
    QTest::newRow("Shift+Insert in the field")
        << false << int(Qt::Key_Insert) << kShift << U("sin(x)") << U("sin(x)");
    QTest::newRow("Ctrl+C on the board")
        << true << int(Qt::Key_C) << kCtrl << QString() << U("x*x-2");
    QTest::newRow("Ctrl+Insert on the board")
        << true << int(Qt::Key_Insert) << kCtrl << QString() << U("x*x-2");
}

// Copy and paste keys in a text field act on its text; on the board they capture it.
void TestClassroom::copyKeysFollowTheFocus() {
    QFETCH(bool, bOnBoard);
    QFETCH(int, nKey);
    QFETCH(int, nModifiers);
    QFETCH(QString, strClipboardAfter);
    QFETCH(QString, strFieldAfter);
    CVEKView* pView = m_pFrame->GetActiveView();
    auto* pFormula = pView->findChild<QLineEdit*>(QString::number(calquor::ids::view::IDC_FORMULA));
    QVERIFY(pFormula);
    pFormula->setText(U("x*x-2"));
    pFormula->selectAll();
    QGuiApplication::clipboard()->setText(U("sin(x)"));
    QWidget* pFocus =
        bOnBoard ? pView->findChild<QWidget*>(QString::number(calquor::ids::view::IDC_BOARD))
                 : pFormula;
    QVERIFY(pFocus);
    QApplication::setActiveWindow(m_pFrame.get());
    pFocus->setFocus();
    QTest::keyClick(pFocus, Qt::Key(nKey), Qt::KeyboardModifiers(nModifiers));
    if (strClipboardAfter.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(706, 442));
    } else {
        QCOMPARE(QGuiApplication::clipboard()->text(), strClipboardAfter);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }
    QCOMPARE(pFormula->text(), strFieldAfter);
    // The menu's 复制 captures the board wherever the focus is.
    if (!bOnBoard) {
        m_pFrame->CommandAction(57634)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(706, 442));
    }
}

// ---- files --------------------------------------------------------------------------------

// The real dialogs start in the documents folder, then in the folder of the last file chosen
// with a dialog of that kind; never in the data folder the program runs in.
void TestClassroom::fileDialogsStartInDocumentsOrTheLastFolder() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    QVERIFY(QDir(home.path()).mkpath(U("Documents")));
    QVERIFY(QDir(home.path()).mkpath(U("lessons")));
    const QString strDocuments =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QDir(strDocuments).absolutePath(), QDir(home.filePath(U("Documents"))).absolutePath());
    const QString strWasCurrent = QDir::currentPath();
    QDir::setCurrent(m_base.path()); // the data folder, where the program runs
    const auto startOf = [this](platform::FileDialogKind kind) {
        QString strStart;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                strStart = pDialog->directory().absolutePath();
                pDialog->reject();
            }
        });
        poll.start(10);
        platform::GetFileName(m_pFrame.get(), kind, QString(), QString());
        return strStart;
    };
    const auto choose = [](platform::FileDialogKind kind, const QString& strPath) {
        platform::SetFileDialogHandler([strPath](QWidget*, platform::FileDialogKind, const QString&,
                                                 const QString&) { return strPath; });
        platform::GetFileName(nullptr, kind, QString(), QString());
        platform::SetFileDialogHandler(nullptr);
    };
    using Kind = platform::FileDialogKind;
    QCOMPARE(startOf(Kind::Open), strDocuments);
    QCOMPARE(startOf(Kind::Save), strDocuments);
    choose(Kind::Open, home.filePath(U("lessons/a.vek")));
    QCOMPARE(startOf(Kind::Open), QDir(home.filePath(U("lessons"))).absolutePath());
    QCOMPARE(startOf(Kind::Save), strDocuments);
    // A picture saved into the data folder: the next save starts in the documents again.
    choose(Kind::Save, QDir(m_base.path()).filePath(U("board.png")));
    QCOMPARE(startOf(Kind::Save), strDocuments);
    QDir::setCurrent(strWasCurrent);
    qputenv("HOME", oldHome);
}

// The title starts with "*" from the first change until the lesson is saved.
void TestClassroom::titleMarksUnsavedChanges() {
    CMyDoc doc(m_pFrame.get(), m_pFrame->GetActiveView());
    m_pFrame->SetModifiedTest([&doc] { return doc.IsModified(); });
    QCOMPARE(m_pFrame->windowTitle(), U("无标题 - Calquor"));
    auto* pFormula = m_pFrame->GetActiveView()->findChild<QLineEdit*>(
        QString::number(calquor::ids::view::IDC_FORMULA));
    pFormula->setText(U("x*x-1"));
    m_pFrame->CommandAction(1055)->trigger(); // 绘函数图象
    QCOMPARE(m_pFrame->windowTitle(), U("*无标题 - Calquor"));
    QTemporaryDir dir;
    const QString strLesson = dir.filePath(U("课.vek"));
    QVERIFY(doc.DoSave(strLesson));
    QTRY_COMPARE(m_pFrame->windowTitle(), U("课.vek - Calquor"));
    pFormula->setText(U("x"));
    m_pFrame->CommandAction(1055)->trigger();
    QCOMPARE(m_pFrame->windowTitle(), U("*课.vek - Calquor"));
    m_pFrame->SetModifiedTest(nullptr);
}

// ---- notes --------------------------------------------------------------------------------

// A closed window's notes come back in the next 教学; the lesson file keeps every window's
// notes and gives them back when it is read.
void TestClassroom::notesStayWithTheLesson() {
    const auto notesOf = [](CTeachDlg* pTeach) {
        return pTeach->findChild<QPlainTextEdit*>(QString::number(CTeachDlg::IDC_BOARD));
    };
    m_pFrame->OnCmdMsg(ID_TEACH);
    QPointer<CTeachDlg> pFirst = m_pFrame->m_pTeachDlg;
    notesOf(pFirst)->setPlainText(U("二次函数 y=ax²+bx+c\n顶点 (-b/2a, …)"));
    pFirst->close();
    QTRY_VERIFY(pFirst.isNull());
    m_pFrame->OnCmdMsg(ID_TEACH);
    QPointer<CTeachDlg> pAgain = m_pFrame->m_pTeachDlg;
    QCOMPARE(notesOf(pAgain)->toPlainText(), U("二次函数 y=ax²+bx+c\n顶点 (-b/2a, …)"));
    // A window left with its greeting keeps nothing; a third window greets.
    m_pFrame->OnCmdMsg(ID_TEACH);
    QPointer<CTeachDlg> pThird = m_pFrame->m_pTeachDlg;
    QVERIFY(notesOf(pThird)->toPlainText().startsWith(U(" 欢迎使用")));
    notesOf(pThird)->setPlainText(U("第二块板书"));

    // Saved with the lesson (保存) and given back when it is opened (打开); 新建 clears them.
    namespace doc = calquor::document;
    CMyDoc lessonDoc(m_pFrame.get(), m_pFrame->GetActiveView());
    lessonDoc.SetNotesHandlers(&CTeachDlg::LessonNotes, &CTeachDlg::SetLessonNotes);
    const std::vector<std::string> notes = CTeachDlg::LessonNotes();
    QCOMPARE(notes.size(), size_t(2));
    QTemporaryDir dir;
    const QString strLesson = dir.filePath(U("notes.vek"));
    QVERIFY(lessonDoc.DoSave(strLesson));
    doc::LessonState read;
    QVERIFY(doc::LoadLessonFile(strLesson, read).Ok());
    QCOMPARE(read.teachNotes, notes);
    for (CTeachDlg* pTeach : {pAgain.data(), pThird.data()})
        delete pTeach;
    lessonDoc.OnCmdMsg(ID_FILE_NEW);
    QVERIFY(CTeachDlg::LessonNotes().empty());
    QVERIFY(lessonDoc.OpenDocumentFile(strLesson));
    QCOMPARE(CTeachDlg::LessonNotes(), notes);
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        m_pFrame->OnCmdMsg(ID_TEACH);
        shown << notesOf(m_pFrame->m_pTeachDlg)->toPlainText();
    }
    std::sort(shown.begin(), shown.end());
    QStringList expected{U("二次函数 y=ax²+bx+c\n顶点 (-b/2a, …)"), U("第二块板书")};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
}

void TestClassroom::lessonNotesAreCheckedWhenRead_data() {
    QTest::addColumn<QByteArray>("notesJson");
    QTest::addColumn<bool>("bOk");
    QTest::newRow("none") << QByteArray() << true;
    QTest::newRow("two") << QByteArray(R"(["a", "板书"])") << true;
    QTest::newRow("not a list") << QByteArray(R"("板书")") << false;
    QTest::newRow("a number") << QByteArray(R"(["a", 3])") << false;
    QTest::newRow("too many") << ("[" + QByteArray("\"n\",").repeated(64) + "\"n\"]") << false;
    QTest::newRow("too long") << ("[\"" + QByteArray((1 << 20) + 1, 'x') + "\"]") << false;
}

// A lesson file whose notes are not a short list of texts is refused by name.
void TestClassroom::lessonNotesAreCheckedWhenRead() {
    QFETCH(QByteArray, notesJson);
    QFETCH(bool, bOk);
    namespace doc = calquor::document;
    QTemporaryDir dir;
    const QString strLesson = dir.filePath(U("l.vek"));
    QCOMPARE(doc::SaveLessonFile(strLesson, doc::LessonState{}), doc::FileStatus::Ok);
    // The notes put into the saved description, the archive written again.
    QFile file(strLesson);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    std::vector<doc::ArchiveEntry> entries;
    QCOMPARE(doc::ReadArchive(std::string_view(bytes.constData(), size_t(bytes.size())),
                              doc::ArchiveLimits{}, entries),
             doc::ArchiveStatus::Ok);
    for (doc::ArchiveEntry& entry : entries) {
        if (entry.strName != "lesson.json" || notesJson.isEmpty()) continue;
        const size_t nBoard = entry.data.find("\"board\": {");
        QVERIFY(nBoard != std::string::npos);
        entry.data.insert(nBoard + 10, "\"teachNotes\": " + notesJson.toStdString() + ",");
    }
    std::string out;
    QVERIFY(doc::WriteArchive(entries, out));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(out.data(), qint64(out.size()));
    file.close();
    doc::LessonState read;
    const doc::LoadResult result = doc::LoadLessonFile(strLesson, read);
    QCOMPARE(result.Ok(), bOk);
    if (!bOk) QCOMPARE(result.strDetail, U("teachNotes"));
    if (bOk && !notesJson.isEmpty()) QCOMPARE(read.teachNotes.size(), size_t(2));
}

// ---- keyboard -----------------------------------------------------------------------------

// Every menu of the bar and every item in it has an access letter of its own in its menu, and
// every command of the board's buttons is in a menu.
void TestClassroom::everyMenuItemHasAnAccessLetter() {
    const auto letterOf = [](const QString& strText) {
        const qsizetype n = strText.indexOf(QLatin1Char('&'));
        return n >= 0 && n + 1 < strText.size() ? strText.at(n + 1).toUpper() : QChar();
    };
    QSet<QChar> bar;
    std::set<int> menuCommands;
    for (QAction* pTop : m_pFrame->menuBar()->actions()) {
        const QChar chTop = letterOf(pTop->text());
        QVERIFY2(!chTop.isNull() && !bar.contains(chTop), qPrintable(pTop->text()));
        bar.insert(chTop);
        QSet<QChar> letters;
        for (QAction* pItem : pTop->menu()->actions()) {
            if (pItem->isSeparator() || !pItem->isVisible()) continue;
            // The recent lessons are numbered; with none, their grayed placeholder shows.
            if (pItem->data().toInt() == ID_FILE_MRU_FILE1) continue;
            if (pItem->data().isValid()) menuCommands.insert(pItem->data().toInt());
            const QChar ch = letterOf(pItem->text());
            QVERIFY2(!ch.isNull() && !letters.contains(ch),
                     qPrintable(pTop->text() + U(" / ") + pItem->text()));
            letters.insert(ch);
        }
    }
    int nButtons = 0;
    QStringList missing;
    for (QPushButton* pButton : m_pFrame->GetActiveView()->findChildren<QPushButton*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        bool bId = false;
        const int nId = pButton->objectName().toInt(&bId);
        if (!bId || !pButton->isEnabled()) continue;
        ++nButtons;
        if (!menuCommands.count(nId)) missing << pButton->objectName() + pButton->accessibleName();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(U(" "))));
    QVERIFY(nButtons > 20);
    qInfo("%d board buttons, each with a menu item", nButtons);
}

void TestClassroom::tabReachesEveryControlInTheFormsOrder_data() {
    QTest::addColumn<ShowWindow>("open");
    QTest::addColumn<QStringList>("stops"); // the buttons' texts, "#id" for other controls
    const auto show = [](QWidget* pWindow) {
        pWindow->show();
        return pWindow;
    };
    QTest::newRow("start dialog") << ShowWindow([=](CMainFrame& frame) {
        return show(&*frame.m_dlgStart);
    }) << QStringList{U("绘图"), U("教学"), U("计算"), U("帮助向导")};
    QTest::newRow("teaching window") << ShowWindow([](CMainFrame& frame) {
        frame.OnCmdMsg(ID_TEACH);
        return static_cast<QWidget*>(frame.m_pTeachDlg.data());
    }) << QStringList{U("绘图"), U("计算"),  U("向导"), U("教学"),  U("#1008"), U("打开"),
                      U("全屏"), U("#1025"), U("清空"), U("#1046"), U("Music")};
    QTest::newRow("help wizard") << ShowWindow([=](CMainFrame& frame) {
        return show(&*frame.m_dlgHelp);
    }) << QStringList{U("Play"), U("Close"), U("刷新")};
}

// Tab goes through every control of the window in the form's order and comes round again;
// Shift+Tab goes back the same way. The focused control shows it.
void TestClassroom::tabReachesEveryControlInTheFormsOrder() {
    QFETCH(ShowWindow, open);
    QFETCH(QStringList, stops);
    QPointer<QWidget> pWindow = open(*m_pFrame);
    QVERIFY(pWindow);
    QApplication::setActiveWindow(pWindow);
    QVERIFY(QTest::qWaitForWindowActive(pWindow));
    const auto nameOf = [](QWidget* pWidget) {
        while (pWidget && pWidget->objectName().isEmpty())
            pWidget = pWidget->parentWidget();
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) return pButton->text();
        return pWidget ? U("#") + pWidget->objectName() : QString();
    };
    // From the first stop, Tab visits each stop once and comes back to the first.
    QWidget* pFirst = nullptr;
    for (QWidget* pChild : pWindow->findChildren<QWidget*>())
        if (nameOf(pChild) == stops.first() && (pChild->focusPolicy() & Qt::TabFocus))
            pFirst = pChild;
    QVERIFY(pFirst);
    pFirst->setFocus(Qt::TabFocusReason);
    QStringList forward{nameOf(QApplication::focusWidget())};
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << nameOf(QApplication::focusWidget());
    }
    QCOMPARE(forward, stops + QStringList{stops.first()});
    QStringList backward{nameOf(QApplication::focusWidget())};
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << nameOf(QApplication::focusWidget());
    }
    QStringList reversed = stops;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(backward, QStringList{stops.first()} + reversed);
    if (auto* pTeach = qobject_cast<CTeachDlg*>(pWindow.data()))
        delete pTeach;
    else
        pWindow->close();
}

// ---- screen readers -----------------------------------------------------------------------

void TestClassroom::everyFocusableControlHasAName_data() {
    tabReachesEveryControlInTheFormsOrder_data();
    QTest::newRow("calculator") << ShowWindow([](CMainFrame& frame) {
        frame.m_dlgCalc->show();
        return static_cast<QWidget*>(&*frame.m_dlgCalc);
    }) << QStringList();
    QTest::newRow("password") << ShowWindow([](CMainFrame& frame) {
        frame.m_dlgPassword->show();
        return static_cast<QWidget*>(&*frame.m_dlgPassword);
    }) << QStringList();
    QTest::newRow("credits") << ShowWindow([](CMainFrame& frame) {
        frame.m_dlgCredits->show();
        return static_cast<QWidget*>(&*frame.m_dlgCredits);
    }) << QStringList();
    QTest::newRow("main window") << ShowWindow([](CMainFrame& frame) {
        return static_cast<QWidget*>(&frame);
    }) << QStringList();
}

// Every control that Tab reaches is read out by a name, the board's own controls included.
void TestClassroom::everyFocusableControlHasAName() {
    QFETCH(ShowWindow, open);
    QPointer<QWidget> pWindow = open(*m_pFrame);
    QVERIFY(pWindow);
    if (pWindow == m_pFrame.get()) platform::NameControls(pWindow);
    QStringList unnamed;
    int nControls = 0;
    for (QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        if (!(pWidget->focusPolicy() & Qt::TabFocus) || !pWidget->isVisibleTo(pWindow) ||
            pWidget->window() != pWindow)
            continue;
        ++nControls;
        if (platform::AccessibleName(pWidget).isEmpty())
            unnamed << QString::fromLatin1(pWidget->metaObject()->className()) + U("#") +
                           pWidget->objectName();
    }
    QVERIFY(nControls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(U(", "))));
    if (pWindow == m_pFrame.get()) return;
    if (auto* pTeach = qobject_cast<CTeachDlg*>(pWindow.data()))
        delete pTeach;
    else
        pWindow->close();
}

// ---- the board without the mouse -------------------------------------------------------------

// Every command of the board (its buttons and the menu items it handles) can be given without
// the mouse: from a menu (every menu and item has its letter), a shortcut, or a button that Tab
// reaches.
void TestClassroom::boardCommandsReachableWithoutTheMouse() {
    CVEKView* pView = m_pFrame->GetActiveView();
    std::set<int> commands, fromMenus, fromKeys, fromTab;
    for (QPushButton* pButton :
         pView->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool bId = false;
        const int nId = pButton->objectName().toInt(&bId);
        if (!bId || !pButton->isEnabled()) continue;
        commands.insert(nId);
        if ((pButton->focusPolicy() & Qt::TabFocus) && pButton->isVisibleTo(pView))
            fromTab.insert(nId);
    }
    for (QAction* pTop : m_pFrame->menuBar()->actions()) {
        QList<QMenu*> menus{pTop->menu()};
        menus += pTop->menu()->findChildren<QMenu*>();
        for (QMenu* pMenu : menus)
            for (QAction* pItem : pMenu->actions()) {
                if (!pItem->data().isValid()) continue;
                const int nId = pItem->data().toInt();
                if (!pView->HasCommandHandler(nId)) continue;
                commands.insert(nId);
                if (pItem->text().contains(QLatin1Char('&'))) fromMenus.insert(nId);
            }
    }
    for (const Accelerator& accel : LoadAccelerators(IDR_MAINFRAME_MENU))
        if (pView->HasCommandHandler(accel.nCommand)) fromKeys.insert(accel.nCommand);
    QStringList unreachable;
    int nReachable = 0;
    for (int nId : commands) {
        if (fromMenus.count(nId) || fromKeys.count(nId) || fromTab.count(nId))
            ++nReachable;
        else
            unreachable << QString::number(nId);
    }
    qInfo("board commands reachable without the mouse: %d of %d (menus %d, shortcuts %d, Tab %d)",
          nReachable, int(commands.size()), int(fromMenus.size()), int(fromKeys.size()),
          int(fromTab.size()));
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(U(" "))));
    QVERIFY(commands.size() > 30);
}

// Alt+D opens "绘图工具", C chooses "画圆": the tool is chosen, its item checked and its button
// latched; "清屏" from the keyboard ends it and clears both.
void TestClassroom::toolChosenFromTheMenuIsCheckedAndLatched() {
    CVEKView* pView = m_pFrame->GetActiveView();
    QApplication::setActiveWindow(m_pFrame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_pFrame.get()));
    QMenu* pTools = nullptr;
    for (QAction* pTop : m_pFrame->menuBar()->actions())
        if (pTop->text().contains(U("(&D)"))) pTools = pTop->menu();
    QVERIFY(pTools);
    QAction* pCircle = nullptr;
    QAction* pLine = nullptr;
    for (QAction* pItem : pTools->actions()) {
        if (pItem->data().toInt() == 1097) pCircle = pItem;
        if (pItem->data().toInt() == 1095) pLine = pItem;
    }
    QVERIFY(pCircle && pLine && pCircle->isCheckable());
    QVERIFY(!pCircle->isChecked());
    QTest::keyClick(m_pFrame.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(pTools->isVisible());
    QTest::keyClick(pTools, Qt::Key_C);
    QTRY_VERIFY(!pTools->isVisible());
    QTRY_COMPARE(pView->Tool(), 3);
    QVERIFY(pCircle->isChecked());
    QVERIFY(!pLine->isChecked());
    auto* pButton = qobject_cast<QPushButton*>(pView->Control(1097));
    QVERIFY(pButton && pButton->isChecked());
    // The button and the menu show the same tool, whichever chose it.
    pView->OnCmdMsg(1095);
    QVERIFY(pLine->isChecked());
    QVERIFY(!pCircle->isChecked());
    QVERIFY(!pButton->isChecked());
    m_pFrame->OnCmdMsg(1058);
    QCOMPARE(pView->Tool(), 0);
    QVERIFY(!pLine->isChecked());
    QVERIFY(!qobject_cast<QPushButton*>(pView->Control(1095))->isChecked());
}

// The help page's key table names every shortcut of a board command, as the keys are written
// on the page ("Ctrl+M", "回车").
void TestClassroom::helpKeyTableListsEveryBoardShortcut() {
    QFile file(QStringLiteral(CALQUOR_CONTENT "/html/BZXD.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString strPage = QString::fromUtf8(file.readAll());
    const qsizetype nTable = strPage.indexOf(U("<th>按键</th>"));
    QVERIFY(nTable > 0);
    QString strTable = strPage.mid(nTable, strPage.indexOf(U("</table>"), nTable) - nTable);
    strTable.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    const auto keyText = [](const Accelerator& accel) {
        QString str;
        if (accel.modifiers & Qt::ControlModifier) str += U("Ctrl+");
        if (accel.modifiers & Qt::ShiftModifier) str += U("Shift+");
        if (accel.modifiers & Qt::AltModifier) str += U("Alt+");
        switch (accel.eKey) {
        case Qt::Key_Return:
            return str + U("回车");
        case Qt::Key_Insert:
            return str + U("Insert");
        case Qt::Key_Delete:
            return str + U("Delete");
        case Qt::Key_Backspace:
            return str + U("Backspace");
        default:
            return str + QKeySequence(int(accel.eKey)).toString(QKeySequence::PortableText);
        }
    };
    CVEKView* pView = m_pFrame->GetActiveView();
    QStringList missing;
    int nBoardKeys = 0;
    for (const Accelerator& accel : LoadAccelerators(IDR_MAINFRAME_MENU)) {
        if (!pView->HasCommandHandler(accel.nCommand)) continue;
        ++nBoardKeys;
        if (!strTable.contains(keyText(accel))) missing << keyText(accel);
    }
    qInfo("%d board shortcuts in the help page's key table", nBoardKeys);
    QVERIFY(nBoardKeys >= 8);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(U(", "))));
}

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    const QString strConfig = dir.filePath(QStringLiteral("screens.json"));
    QFile file(strConfig);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [
        {"name": "projector", "x": 0, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "small", "x": 1920, "y": 0, "width": 800, "height": 600,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + strConfig).toUtf8());
    QApplication app(argc, argv);
    // The program's face and size, as the application sets them.
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPointSize(9);
    QApplication::setFont(font);
    TestClassroom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_classroom.moc"
