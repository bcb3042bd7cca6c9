// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing sheet as the main window offers it: the menu items of the tools and captures are
// live, Ctrl+C and Ctrl+Insert copy the board, and a right-click followed by "文字" in the
// board's context menu places the text at the right-clicked point.
#include "ModalAnswers.h"
#include "board/CVEKView.h"
#include "platform/Platform.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"

#include <QClipboard>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QtTest>
#include <memory>

namespace {

QString U(const char* psz) {
    return QString::fromUtf8(psz);
}

} // namespace

class ToolsFrameTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMyApp> m_pApp;
    QStringList m_messages;

    CMainFrame* Frame() { return m_pApp->m_pMainWnd; }
    CVEKView* View() { return Frame()->GetActiveView(); }

private slots:
    void initTestCase() {
        platform::SetTestMode(true);
        platform::SetMessageBoxHandler(
            [this](QWidget*, const QString& strText, const QString&, unsigned) {
                m_messages << strText;
                return platform::IDOK;
            });
        QSettings settings(U("Local AppWizard-Generated Applications"), U("Calquor"));
        settings.setValue(U("Settings/NoResolutionAdvice"), 1);
        settings.sync();
    }

    void init() {
        m_messages.clear();
        // Whatever the start shows modally is closed, as a user would.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* pModal = QApplication::activeModalWidget()) pModal->close();
        });
        closer.start(20);
        m_pApp = std::make_unique<CMyApp>();
        QVERIFY(m_pApp->InitInstance(QStringList{U("calquor")}));
        QVERIFY(Frame());
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    }

    void cleanup() {
        if (Frame()) Frame()->close();
        m_pApp.reset();
    }

    // Every item of the tools, the precise figures, the text and the captures can be chosen.
    void menuItemsAreLive() {
        for (int nId : {1100, 1102, 1103, 1095, 1104, 1096, 1097,  1099,  1098,  1114, 1115,
                        1116, 1117, 1118, 1119, 1107, 1108, 32784, 32787, 32785, 57634}) {
            QAction* pAction = Frame()->CommandAction(nId);
            QVERIFY2(pAction, qPrintable(QString::number(nId)));
            QVERIFY2(pAction->isEnabled(), qPrintable(QString::number(nId)));
        }
        Frame()->CommandAction(1097)->trigger();
        QCOMPARE(View()->Tool(), 3);
    }

    // Ctrl+C and Ctrl+Insert copy the whole board with its banner, as "全屏截图" does.
    void copyKeys() {
        for (Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
            QGuiApplication::clipboard()->clear();
            m_messages.clear();
            QTest::keyClick(View(), key, Qt::ControlModifier);
            const QImage copied = QGuiApplication::clipboard()->image();
            QCOMPARE(copied.size(), QSize(706, 442));
            // The board with the banner written into the copy only, at (510, 424).
            QImage picture = copied.convertToFormat(QImage::Format_RGB32);
            QImage board = View()->BoardImage();
            const QRect rcBanner(510, 424, 196, 18);
            QVERIFY(picture.copy(rcBanner) != board.copy(rcBanner));
            for (QImage* pImg : {&picture, &board})
                QPainter(pImg).fillRect(rcBanner, Qt::black);
            QCOMPARE(picture, board);
            QCOMPARE(m_messages, QStringList{U("已经把全屏的图象复制到剪贴板上了！")});
        }
    }

    // A right-click on the board, then "文字" in the context menu: the dialog opens with the
    // world point of the right-click.
    void contextMenuTextAtTheRightClick() {
        CVEKView* pView = View();
        // World (1, 1) at zoom 1 is form point (444, 203); the form may be scaled to fill the
        // window.
        const QPoint ptView =
            (pView->FormOffset() + QPointF(444, 203) * pView->FormScale()).toPoint();
        ModalAnswers answers;
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, [&] {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pMenu) return;
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->text() != U("文字")) continue;
                chooser.stop();
                QTest::mouseClick(pMenu, Qt::LeftButton, {},
                                  pMenu->actionGeometry(pAction).center());
                return;
            }
        });
        chooser.start(20);
        answers.Expect<QFontDialog>([](QWidget* pDlg) { qobject_cast<QDialog*>(pDlg)->reject(); });
        QString strX, strY;
        answers.Expect<CTextDlg>([&](QWidget* pDlg) {
            strX = pDlg->findChild<QLineEdit*>(U("1102"))->text();
            strY = pDlg->findChild<QLineEdit*>(U("1103"))->text();
            qobject_cast<QDialog*>(pDlg)->reject();
        });
        // Through the window system, so the frame's context menu follows the press.
        QWindow* pWindow = pView->window()->windowHandle();
        const QPoint ptWindow = pView->mapTo(pView->window(), ptView);
        QTest::mousePress(pWindow, Qt::RightButton, {}, ptWindow);
        QTest::mouseRelease(pWindow, Qt::RightButton, {}, ptWindow);
        QTRY_VERIFY_WITH_TIMEOUT(answers.AllAnswered(), 10000);
        QCOMPARE(answers.m_opened, (QStringList{U("QFontDialog"), U("CTextDlg")}));
        QCOMPARE(strX, U("1"));
        QCOMPARE(strY, U("1"));
        QCOMPARE(int(View()->HasRightClickPoint()), 1);
    }
};

QTEST_MAIN(ToolsFrameTest)
#include "tools_frame_test.moc"
